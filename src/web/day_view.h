#pragma once
// What of a day may leave the program: per slot and court the kind, the
// confirmation and, only when names are shown, the players' names as the
// board shows them. Nothing else of a member is ever handed to this filter:
// it sees a name per number and no record.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/day_board.h"

namespace quorim {

struct CourtView {
  int kind = 0;
  bool confirmed = false;
  // UTF-8; the holder first, in capitals once confirmed; a lesson names
  // only its coach (the board adds "Quorimles"). Empty when names are hidden.
  std::vector<std::string> players;
  friend bool operator==(const CourtView&, const CourtView&) = default;
};

struct SlotView {
  int slot = 0;
  std::array<CourtView, 4> courts;
};

// A member's name as the board shows it: Windows-1252, no trailing blanks.
using DisplayName = std::function<std::string(int member)>;

// Only the slots where at least one court is booked or holds a player.
std::vector<SlotView> ViewOfDay(const DayBoard& day, const DisplayName& name, bool showNames);

}  // namespace quorim
