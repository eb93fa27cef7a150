#pragma once
// The JSON of a day as /api/day/YYYY-MM-DD gives it.
#include <string>
#include <vector>

#include "web/day_view.h"

namespace quorim {

struct DayPage {
  std::string date;      // YYYY-MM-DD
  std::string title;     // the board's date header, UTF-8
  std::string today;     // YYYY-MM-DD
  std::string previous;  // the day before, empty when the board cannot go there
  std::string next;      // the day after, the same
  bool names = false;
  std::vector<SlotView> slots;
};

std::string DayJson(const DayPage& page);
// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& utf8);
// "hh:mm" of the start of a slot 0..48 (48 is 00:00 of the next day).
std::string SlotTime(int slot);

}  // namespace quorim
