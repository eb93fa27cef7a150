#pragma once
// A demonstration data directory for a local-mode terminal: "quorim.ini", a
// member file with members of every kind, enrolled touch keys and the touch
// sound. Extend the member list here.
#include <string>
#include <vector>

namespace quorim {

struct DemoMember {
  int number;
  std::string name;  // Windows-1252
  int kind;
  std::string code;
  std::string touchId;  // six identity bytes, or empty for no key
  int turnLimit = -1;
  int fixedDay = 0;
  int fixedSlot = 0;
};

std::vector<DemoMember> DemoMembers();

enum class DemoResult { Written, AlreadyThere, Failed };

// Writes the demo into `directory` (created when missing), with the season of
// `year`, and sets `listing` to a readable list of the members (UTF-8). Refuses
// when the folder already holds a "quorim.ini", a "leden.dat" or a week file.
DemoResult WriteDemoData(const std::string& directory, int year, std::string& listing,
                         std::string& error);

}  // namespace quorim
