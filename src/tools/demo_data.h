#pragma once
// A demonstration data directory for a local-mode terminal: "quorim.ini", a
// member file with members of every kind, enrolled touch keys and the touch
// sound. Extend the member list here.
#include <string>
#include <vector>

#include "core/types.h"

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
enum class DemoWrite {
  New,    // refused when the folder holds a terminal's data
  Reset,  // also over a folder that holds only demo data (or the untouched sample quorim.ini)
};

// Writes the demo into `directory` (created when missing), with the season of
// the year of `now` and the bookings beside `now` (demo_bookings.h), and sets
// `listing` to a readable list of the members and bookings (UTF-8). Refuses
// (AlreadyThere) when the folder already holds a "quorim.ini", a "leden.dat"
// or a week file, unless a reset finds only demo members there; a reset
// removes the week files and the save journal first.
DemoResult WriteDemoData(const std::string& directory, const DateTimeParts& now, DemoWrite mode,
                         std::string& listing, std::string& error);

}  // namespace quorim
