#pragma once
// Every key of "quorim.ini" the programs read, with its default and what it
// does: the one list the sample file is made from. A key read anywhere must
// stand here (a test holds ReadConfiguration to it).
#include <span>
#include <string>

namespace quorim {

struct SettingEntry {
  const char* section;
  const char* key;
  const char* value;    // the default, as the sample writes it
  const char* comment;  // lines joined by '\n'
};

std::span<const SettingEntry> SettingList();
// A commented quorim.ini with every setting at its default.
std::string SampleIniText();

}  // namespace quorim
