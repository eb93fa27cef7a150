// The restore of the member table from a backup, one member per Timer3 tick,
// putting the reservations still to come back onto their days.
#include <cctype>
#include <string>

#include "admin/admin_terminal.h"
#include "admin/backup.h"
#include "admin/backup_files.h"
#include "core/calendar.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/ini_file.h"
#include "core/member_record.h"
#include "core/numbers.h"
#include "core/save_transaction.h"
#include "reservation/board_render.h"
#include "reservation/reservation_rules.h"
#include "reservation/undo_on_failure.h"

namespace quorim {

namespace {

constexpr std::size_t kDayEntryLength = 4;
constexpr int kLastSlot = 47;
constexpr int kCourts = 4;

void EndRestore(AdminTerminal& t) {
  t.admin.restoreFile.Close();
  HideRecordCounter(t);
  t.ui().SetTimer(TimerId::Restore, false);
  t.admin.RestoreState = 0;
}

void FailRestore(AdminTerminal& t) {
  EndRestore(t);
  LogRunEvent(t, "Restore FAILED");
}

bool AllDigits(const std::string& text, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// A day-first dd-mm-yyyy date that exists; a backup may hold anything.
bool IsCalendarDate(const std::string& dayFirst) {
  if (dayFirst.size() != 10 || dayFirst[2] != '-' || dayFirst[5] != '-') return false;
  if (!AllDigits(dayFirst, 0, 2) || !AllDigits(dayFirst, 3, 2) || !AllDigits(dayFirst, 6, 4))
    return false;
  const int day = std::stoi(dayFirst.substr(0, 2));
  const int month = std::stoi(dayFirst.substr(3, 2));
  const int year = std::stoi(dayFirst.substr(6, 4));
  static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1]) return false;
  return month != 2 || day < 29 || IsLeapYear(year);
}

// The same codes an ordinary booking gets; the turn card wins.
int16 OrdinaryBookingKind(const MemberRecord& m) {
  int16 kind = 4;
  if (m.Kind == kYouth || m.Kind == kDayMember) kind = 1;
  if (m.TurnLimit >= 0) kind = 2;
  return kind;
}

// Stages the member's reservation on its day, when it is still to come, or
// drops it. `changedDay`: the day staged.
void PutBackOrDropReservation(AdminTerminal& t, int p, std::string& changedDay) {
  MemberRecord& m = t.Members[p];
  if (m.Kind == kFree || m.HasReservation == 0) return;
  const std::string dayFirst = TrimRight(m.ReservationDate);
  // A reservation that names no real day, court or slot cannot stand on any
  // board; keeping the flag would only block the member's next booking.
  if (!IsCalendarDate(dayFirst) || m.ReservationCourt < 1 || m.ReservationCourt > kCourts ||
      m.ReservationSlot < 0 || m.ReservationSlot > kLastSlot) {
    m.HasReservation = 0;
    return;
  }
  const std::string monthFirst = SwapDayMonth(dayFirst);
  const int daysAgo = DaysBetween(monthFirst, t.clock.ClockDate);
  // Today's booking is over once its hour has passed, as everywhere else.
  const bool over = daysAgo >= 1 || (daysAgo == 0 && CurrentSlot(t) - m.ReservationSlot >= 2);
  if (over) {
    m.HasReservation = 0;
    return;
  }
  LoadDay(t, monthFirst);
  WeekSlotRecord& slot = t.Day[m.ReservationSlot];
  const int court = m.ReservationCourt - 1;
  slot.Status[court] = OrdinaryBookingKind(m);
  slot.Players[court * 4] = static_cast<int16>(p);
  SaveDay(t, monthFirst);
  changedDay = monthFirst;
}

void RestoreNextMember(AdminTerminal& t) {
  AdminState& a = t.admin;
  if (t.session.BoardClickMode == kClickNone) {
    const int p = a.RestorePosition;
    unsigned char bytes[kMemberRecordSize];
    if (p < 1 || p > kMaxMember || !a.restoreFile.ReadRecord(p, bytes, kMemberRecordSize)) {
      FailRestore(t);
      return;
    }
    const MemberRecord before = t.Members[p];
    t.Members[p] = UnpackMemberRecord(bytes);
    // The member and the day of its reservation are one change: when it
    // does not reach the data files, memory stays as it was, and the
    // restore stops there.
    SaveTransaction change(t);
    std::string changedDay;
    PutBackOrDropReservation(t, p, changedDay);
    const int slot = t.Members[p].ReservationSlot, court = t.Members[p].ReservationCourt - 1;
    const bool saved = SaveMemberOrUndo(t, p, before);
    if (!changedDay.empty()) {
      // The board's day as the files hold it now, with the booking or without.
      LoadDay(t, t.board.BoardDate);
      // A booking of the day on the board shows at once (rows not shown draw nothing).
      if (saved && changedDay == t.board.BoardDate) RenderCourtButton(t, slot, court);
    }
    if (!saved) {
      FailRestore(t);
      ShowMessage(t, NotSavedText(t));
      return;
    }
    a.RestorePosition = static_cast<int16>(p + 1);
    ShowRecordCounter(t, a.RestorePosition);
  }
  if (a.RestorePosition <= kMaxMember) return;
  EndRestore(t);
  LogRunEvent(t, "Restore OK");
}

void MessageThenMenu(AdminTerminal& t, const std::string& text) {
  if (ShowMessage(t, text)) t.ui().ShowModal(Dialog::Menu);
}

// Only whole records are a backup: a file cut short or not made by a backup
// would replace members with pieces of records.
bool HoldsWholeRecords(AdminTerminal& t, HeldRecordFile& file, const std::string& name) {
  const long long size = file.Size();
  if (size > 0 && size % kMemberRecordSize == 0) return true;
  t.ReportProblem(name + " is geen backup: " + std::to_string(size) +
                  " bytes, geen geheel aantal records van " + std::to_string(kMemberRecordSize));
  file.Close();
  return false;
}

void StartRestore(AdminTerminal& t) {
  if (!AskKeypad(t, "Welke dag(1-7):", kKeypadDigits)) return;
  std::string entry = t.dialogs.KeypadEntry;
  if (entry.size() > kDayEntryLength) entry.resize(kDayEntryLength);
  const long long day = LeadingWhole(entry);
  if (day < 1 || day > 7) {
    MessageThenMenu(t, "Ongeldige dag");
    return;
  }
  AdminState& a = t.admin;
  a.RestoreFile = RestoreFileName(t, static_cast<int>(day));
  if (!FileExists(a.RestoreFile) || !a.restoreFile.OpenForReading(a.RestoreFile, t.files()) ||
      !HoldsWholeRecords(t, a.restoreFile, a.RestoreFile)) {
    MessageThenMenu(t, "dag niet op floppy");
    return;
  }
  a.RestorePosition = 1;
  a.RestoreState = 1;
  ShowRecordCounter(t, 1);
  t.ui().SetTimer(TimerId::Restore, true);
  t.ui().ShowModal(Dialog::Menu);
}

}  // namespace

void RestoreStep(AdminTerminal& t) {
  AdminState& a = t.admin;
  if (a.RestoreStepBusy) return;
  if (a.RestoreState != 0 && a.RestoreState != 1) a.RestoreState = 0;
  if (a.RestoreState == 0) {
    StartRestore(t);  // its dialogs run the ticks of the restore it starts
    return;
  }
  a.RestoreStepBusy = true;
  RestoreNextMember(t);
  a.RestoreStepBusy = false;
}

}  // namespace quorim
