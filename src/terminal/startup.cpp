#include "terminal/startup.h"

#include <cstdio>
#include <iostream>

#include "core/calendar.h"
#include "core/configuration.h"
#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/ini_file.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "core/software_clock.h"
#include "terminal/court_lights_wiring.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

void ClearInUseMarks(Terminal& t) {
  for (int n = 1; n <= kMaxMember; ++n) {
    t.marks.MemberInUse[n] = false;
    t.marks.MemberInUseOwner[n] = kOwnerThisBoard;
  }
}

// Where the configuration was looked for: the file, or the folder that is missing.
std::string MissingIniPlace(const std::string& folder) {
  if (!FolderExists(folder)) return MissingFolderText(folder);
  return folder + kIniFileName;
}

// Client mode: connection, the server's clock and the first board position.
bool StartFromServer(Terminal& t) {
  for (int n = 1; n <= kMaxMember; ++n) t.marks.MemberFetched[n] = false;
  ClearInUseMarks(t);
  if (!t.link().Connect(t)) return false;
  t.linkState.ServerTimedOut = false;
  AdvanceClock(t);
  if (t.linkState.ServerTimedOut) {
    t.link().CloseConnection(t);
    return false;
  }
  if (t.linkState.ServerVersionLetter != 'v') {
    ShowMessage(t, "Gelieve een nieuwe client software te downloaden");
    t.link().CloseConnection(t);
    return false;
  }
  BoardState& b = t.board;
  b.BoardDate = t.clock.ClockDate;
  int slot = 2 * ClockHour(t) - 2;
  b.BoardSlot = static_cast<int16>(slot < 0 ? 0 : slot);
  b.HalfHourRows = false;
  int day = DayOfYear(b.BoardDate).day;
  b.InSeason = t.linkState.SeasonBeginDay <= day && day < t.linkState.SeasonEndDay;
  if (b.BoardSlot > 36) b.BoardSlot = 36;
  if (AlignBoardSlot(b.BoardSlot, b.BoardDate, t.linkState.SeasonBeginDay, t.linkState.SeasonEndDay) == 2 &&
      b.BoardSlot == 0) {
    b.BoardSlot = 2;
  }
  return true;
}

// Local mode: the computer's date and hour; the clock starts with the board.
void StartFromComputerClock(Terminal& t) {
  DateTimeParts now = t.computerClock().Now();
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
  BoardState& b = t.board;
  b.BoardDate = date;
  int slot = 2 * now.hour - 2;
  int limit = b.HalfHourRows ? 42 : 36;
  b.BoardSlot = static_cast<int16>(slot < 0 ? 0 : slot > limit ? limit : slot);
}

}  // namespace

bool PrepareTerminal(Terminal& t) {
  // Copies a kill left between a temporary file and its rename.
  RemoveStaleTemporaryFiles(t.settings.DataDirectory);
  // Saves a kill or a power cut left committed but perhaps not in place,
  // before anything reads the files.
  std::string problem;
  ReplayJournal(t.settings.DataDirectory, problem, t.files());
  if (!problem.empty()) t.ReportProblem(problem);
  if (!ReadConfiguration(t.settings)) {
    // A technician starting it by hand or from a unit reads standard error.
    const std::string place = MissingIniPlace(t.settings.DataDirectory);
    std::cerr << "quorim: Kan Quorim.ini file niet vinden: " << place << '\n';
    ShowMessage(t, TwoLines("Kan Quorim.ini file niet vinden", place));
    return false;
  }
  // Made now, in the data folder: the first change costs one sync, as all do.
  if (!PrepareJournal(t.settings.DataDirectory, problem, t.files())) t.ReportProblem(problem);
  for (const std::string& warning : t.settings.ConfigurationWarnings)
    std::cerr << "quorim: " << warning << '\n';
  // Never the plain link in place of a key that was meant to secure it.
  if (LinkKeyTooShort(t.settings)) {
    ShowMessage(t, TwoLines(kLinkKeyTooShortFirst, kLinkKeyTooShortSecond));
    return false;
  }
  t.board.HalfHourRows = true;
  t.linkState.BoardRefreshPending = false;
  t.clock.ClockStarted = false;
  t.board.NavigationUnit = kUnitHour;
  if (t.settings.ClientMode) {
    if (!StartFromServer(t)) return false;
  } else {
    StartFromComputerClock(t);
  }
  t.board.WeeksAhead = 4;
  t.board.WeeksBack = 1;
  t.admin.BackupState = 0;
  if (!t.settings.ClientMode) RemoveStaleTemporaryFiles(t.settings.BackupDirectory);
  LoadMembers(t);
  // The board is shown, but nobody logs in and nothing is written on a table
  // that is not the club's.
  if (!t.MemberFileProblem.empty()) ShowMessage(t, MemberFileMessage(t.MemberFileProblem));
  ClearInUseMarks(t);
  StartCourtLights(t);
  return true;
}

}  // namespace quorim
