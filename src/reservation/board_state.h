#pragma once
// Board and timer state of the board screen.
#include <array>
#include <string>

#include "core/board_face.h"
#include "core/types.h"

namespace quorim {

enum NavigationUnitKind : int16 { kUnitHour = 0, kUnitDay = 1, kUnitWeek = 2 };

struct BoardState {
  std::string BoardDate;  // month-first
  int16 BoardSlot = 0;
  bool HalfHourRows = true;
  bool InSeason = false;
  int16 NavigationUnit = kUnitHour;
  bool BoardFollowsClock = false;
  int16 WeeksAhead = 4;
  int16 WeeksBack = 1;

  int32 TickCount = 0;
  int32 ReturnMark = 0, LogoutMark = 0, HourMark = 0;
  int16 LastMinuteSeen = 0;
  // No minute handled yet: a first job check that falls in minute 0 (a start
  // in the minute before 01:00) still runs the hour's jobs.
  int16 LastClockMinute = -1;
  int16 BlinkMinute = 5, BlinkCheckMinute = 0;
  int16 LastMidnightHour = 0, LastBackupHour = 0;
  std::array<bool, 8> CourtBlinking{};
  std::array<bool, 2> BlinkPhase{};
  std::array<Colour, 8> CourtColour{};
  bool SoundAvailable = false;

  BoardFace face;
};

}  // namespace quorim
