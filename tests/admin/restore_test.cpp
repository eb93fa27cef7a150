// The restore: the day asked, the member file rebuilt from a backup, the
// reservations still to come put back on their days, and the failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "admin/backup.h"
#include "admin/backup_fixtures.h"
#include "core/member_record.h"
#include "reservation/board_render.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::Booking;
using testing::GetInt16;
using testing::kRecord;
using testing::MemberWithBooking;
using testing::PatternedMemberFile;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

constexpr int kSlotRecord = 316;

// Byte offset of a court's status / holder in a week file (day 0 = Sunday).
std::size_t StatusAt(int day, int slot, int court) {
  return static_cast<std::size_t>(day * 48 + slot) * kSlotRecord + 34 + 2 * court;
}
std::size_t HolderAt(int day, int slot, int court) {
  return static_cast<std::size_t>(day * 48 + slot) * kSlotRecord + 8 * court;
}
int Int16At(const std::string& file, std::size_t offset) {
  return offset + 2 <= file.size() ? GetInt16(file, offset) : 0;  // beyond the end: free
}

// Patterned records of free numbers (Kind 0): restored byte for byte.
std::string PatternedFree(int records) {
  std::string bytes = PatternedMemberFile(records);
  for (int n = 0; n < records; ++n) testing::PutInt16(bytes, n * kRecord + 60, 0);
  return bytes;
}

class Restore : public ::testing::Test {
 protected:
  void SetUp() override {
    tt.StartClock();  // Wednesday 10 April 2013, 09:05: slot 18 with half-hour rows
    usb = tt.dir.File("usb/");
    ASSERT_EQ(mkdir(usb.c_str(), 0755), 0);
    t().settings.BackupDirectory = usb;
    t().settings.LogLevel = 2;
    t().board.BoardDate = "04-10-2013";
  }
  Terminal& t() { return tt.t(); }
  // Starts with the day typed, then ticks until the run ends.
  void RunRestore(const std::string& day) {
    tt.ui.keypadEntries = {day};
    RestoreStep(t());
    for (int ticks = 0; t().admin.RestoreState == 1 && ticks < 5000; ++ticks) RestoreStep(t());
  }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
  bool TimerOn() { return tt.ui.timers.count(TimerId::Restore) && tt.ui.timers[TimerId::Restore]; }

  TestTerminal tt;
  std::string usb;
};

TEST_F(Restore, DayIsAskedAndCheckedBeforeAnythingHappens) {
  WriteFileBytes(usb + "back2.dat", PatternedMemberFile(kMaxMember));
  struct Case { std::optional<std::string> entry; bool ok; const char* message; bool menu; };
  const Case cases[] = {
      {"8", true, "Ongeldige dag", true},
      {"0", true, "Ongeldige dag", true},
      {"", true, "Ongeldige dag", true},
      {"00002", true, "Ongeldige dag", true},  // cut to 0000
      {"3", true, "dag niet op floppy", true},
      {"1", true, "dag niet op floppy", true},  // both ends are days
      {"7", true, "dag niet op floppy", true},
      {"3", false, "dag niet op floppy", false},  // message not closed with OK
      {std::nullopt, true, nullptr, false},       // keypad not confirmed
  };
  for (const Case& c : cases) {
    tt.ui.shown.clear();
    tt.ui.messages.clear();
    tt.ui.keypadEntries = {c.entry};
    tt.ui.infoAnswers = {c.ok};
    RestoreStep(t());
    EXPECT_EQ(tt.ui.keypadPrompts.back(), "Welke dag(1-7):");
    EXPECT_EQ(t().dialogs.KeypadDisplay, "");
    if (c.message) {
      ASSERT_EQ(tt.ui.messages.size(), 1u);
      EXPECT_EQ(tt.ui.messages[0], c.message);
    } else {
      EXPECT_TRUE(tt.ui.messages.empty());
    }
    EXPECT_EQ(tt.ui.Count(Dialog::Menu), c.menu ? 1 : 0) << tt.ui.messages.size();
    EXPECT_EQ(t().admin.RestoreState, 0);
    EXPECT_FALSE(TimerOn());
  }
  tt.ui.infoAnswers.clear();
}

// Only whole records are a backup: a file cut short or not ours is refused
// before one member or day is touched.
TEST_F(Restore, BackupOfNoWholeNumberOfRecordsIsRefusedBeforeAnythingIsTouched) {
  const std::string members(12 * kRecord, '\x22');
  for (std::size_t size : {std::size_t{0}, std::size_t{kRecord - 1}, std::size_t{kRecord + 1},
                           std::size_t{kMaxMember * kRecord + 50}}) {
    WriteFileBytes(tt.dir.File("leden.dat"), members);
    WriteFileBytes(usb + "back3.dat", PatternedFree(kMaxMember + 1).substr(0, size));
    tt.ui.messages.clear();
    tt.ui.problems.clear();
    tt.ui.infoAnswers = {true};
    RunRestore("3");
    ASSERT_EQ(tt.ui.messages.size(), 1u) << size;
    EXPECT_EQ(tt.ui.messages[0], "dag niet op floppy") << size;
    ASSERT_EQ(tt.ui.problems.size(), 1u) << size;
    EXPECT_NE(tt.ui.problems[0].find("back3.dat"), std::string::npos) << size;
    EXPECT_EQ(t().admin.RestoreState, 0) << size;
    EXPECT_FALSE(t().admin.restoreFile.IsOpen()) << size;
    EXPECT_TRUE(ReadFileBytes(tt.dir.File("leden.dat")) == members) << size;
    EXPECT_EQ(Log(), "") << size;
  }
  tt.ui.infoAnswers.clear();
}

// A backup with bookings of every sort: (member number, booking).
struct Entry { int member; Booking booking; };
const std::vector<Entry> kBackup = {
    {1, {3, -1, 1, "11-04-2013", 20, 2}},   // tomorrow: ordinary code 4
    {2, {1, -1, 1, "10-04-2013", 30, 1}},   // youth, today 15:00: code 1
    {3, {3, 5, 1, "17-04-2013", 40, 4}},    // turn card, next week: code 2
    {4, {4, 0, 1, "10-04-2013", 17, 3}},    // day member on a card, 08:30 still on: code 2
    {5, {3, -1, 1, "09-04-2013", 40, 1}},   // yesterday: dropped
    {6, {3, -1, 1, "10-04-2013", 16, 2}},   // today 08:00, its hour past: dropped
    {7, {3, -1, 1, "garbage", -5, 77}},      // dropped
    {8, {3, -1, 1, "11-04-2013", 10, 77}},  // no such court: dropped
    {9, {3, -1, 1, "11-04-2013", -5, 1}},   // no such slot: dropped
    {10, {3, -1, 1, "11-04-2013", 48, 1}},  // dropped
    {11, {3, -1, 1, "31-02-2013", 10, 1}},  // no such day: dropped
    {12, {0, -1, 1, "11-04-2013", 10, 1}},  // free number: left as it is
    {13, {4, -1, 1, "11-04-2013 ", 22, 3}}, // trailing blank ignored; day member: code 1
    {14, {3, -1, 0, "11-04-2013", 24, 1}},  // holds nothing
    {15, {3, -1, 1, "29-02-2014", 10, 1}},  // no 29 February in 2014: dropped
    {16, {3, -1, 1, "29-02-2016", 10, 1}},  // a leap day: put back
};

TEST_F(Restore, PutsFutureReservationsBackAndDropsThePastOnes) {
  std::string backup(kMaxMember * kRecord, '\0');
  std::string expected = backup;
  for (const Entry& e : kBackup) {
    const std::string record = MemberWithBooking("Lid " + std::to_string(e.member), e.booking);
    backup.replace((e.member - 1) * kRecord, kRecord, record);
    expected.replace((e.member - 1) * kRecord, kRecord, record);
  }
  for (int dropped : {5, 6, 7, 8, 9, 10, 11, 15}) testing::PutInt16(expected, (dropped - 1) * kRecord + 62, 0);
  WriteFileBytes(usb + "back2.dat", backup);
  // Tomorrow's slot 20 on court 2 held a lesson of member 99: overwritten.
  std::string week15(5 * 48 * kSlotRecord, '\0');
  testing::PutInt16(week15, StatusAt(4, 20, 1), 6);
  testing::PutInt16(week15, HolderAt(4, 20, 1), 99);
  WriteFileBytes(tt.dir.File("week1315.dat"), week15);
  SetField(t().Members[kSpareMember].Name, "Spare");

  tt.ui.whileShown[Dialog::Menu].push_back([&] {
    EXPECT_EQ(t().admin.RestoreState, 1);
    EXPECT_TRUE(TimerOn());
    EXPECT_EQ(t().board.face.LblRec.text, "1");
    EXPECT_TRUE(t().board.face.LblRec.visible);
  });
  RunRestore("2");
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), 1);

  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")), expected);
  const std::string thisWeek = ReadFileBytes(tt.dir.File("week1315.dat"));
  const std::string nextWeek = ReadFileBytes(tt.dir.File("week1316.dat"));
  const std::string leapWeek = ReadFileBytes(tt.dir.File("week1610.dat"));
  struct Slot { const std::string& file; int day, slot, court, status, holder; };
  const Slot slots[] = {
      {thisWeek, 4, 20, 1, 4, 1},   {thisWeek, 3, 30, 0, 1, 2},  {nextWeek, 3, 40, 3, 2, 3},
      {thisWeek, 3, 17, 2, 2, 4},   {thisWeek, 4, 22, 2, 1, 13}, {thisWeek, 2, 40, 0, 0, 0},
      {thisWeek, 3, 16, 1, 0, 0},   {thisWeek, 4, 10, 0, 0, 0},  {thisWeek, 4, 24, 0, 0, 0},
      {leapWeek, 1, 10, 0, 4, 16},
  };
  for (const Slot& s : slots) {
    EXPECT_EQ(Int16At(s.file, StatusAt(s.day, s.slot, s.court)), s.status) << s.day << "/" << s.slot;
    EXPECT_EQ(Int16At(s.file, HolderAt(s.day, s.slot, s.court)), s.holder) << s.day << "/" << s.slot;
  }

  EXPECT_EQ(t().Day[30].Status[0], 1);  // the board's own day is loaded again
  EXPECT_EQ(t().Day[30].Players[0], 2);
  EXPECT_EQ(t().Members[kSpareMember].Name, FitText("Spare", 16));
  EXPECT_EQ(t().admin.RestoreState, 0);
  EXPECT_FALSE(TimerOn());
  EXPECT_FALSE(t().board.face.LblRec.visible);
  std::string ok = "Restore OK";
  ok.resize(30, ' ');
  EXPECT_NE(Log().find("001 1 10-04-2013 09:05 " + ok + "\r\n"), std::string::npos) << Log();
}

TEST_F(Restore, BookingPutBackOnTheShownRowsIsDrawnAtOnce) {
  std::string backup(kMaxMember * kRecord, '\0');
  backup.replace(kRecord, kRecord, MemberWithBooking("Lid 2", {1, -1, 1, "10-04-2013", 30, 1}));
  WriteFileBytes(usb + "back2.dat", backup);
  t().board.BoardSlot = 28;  // half-hour rows from 14:00: slot 30 is row 2
  RunRestore("2");
  const ButtonFace& court1 = t().board.face.CmdTerrein[2 * 4 + 0];
  EXPECT_EQ(court1.caption, "Lid 2");
  EXPECT_EQ(court1.colour, (Colour{220, 130, 100}));
}

TEST_F(Restore, BookingPutBackShowsAtTheNextRedrawOfItsDay) {
  // The board's day is drawn, and so kept, before the restore writes it.
  t().board.HalfHourRows = false;
  t().board.BoardSlot = 26;  // hour rows from 13:00: slot 30 is row 2
  RedrawBoard(t());
  ASSERT_EQ(t().board.face.CmdTerrein[2 * 4 + 0].caption, "");
  std::string backup(kMaxMember * kRecord, '\0');
  backup.replace(kRecord, kRecord, MemberWithBooking("Lid 2", {1, -1, 1, "10-04-2013", 30, 1}));
  WriteFileBytes(usb + "back2.dat", backup);
  RunRestore("2");
  t().board.face.CmdTerrein[2 * 4 + 0].caption.clear();
  RedrawBoard(t());
  EXPECT_EQ(t().board.face.CmdTerrein[2 * 4 + 0].caption, "Lid 2");
}

TEST_F(Restore, RecordsOfAnyBytesAreRestoredWithoutHarm) {
  const std::string noise = PatternedMemberFile(kMaxMember);  // kinds, dates, courts: anything
  WriteFileBytes(usb + "back6.dat", noise);
  RunRestore("6");
  EXPECT_EQ(t().admin.RestoreState, 0);
  EXPECT_NE(Log().find("Restore OK"), std::string::npos);
  const std::string restored = ReadFileBytes(tt.dir.File("leden.dat"));
  ASSERT_EQ(restored.size(), noise.size());
  EXPECT_EQ(restored.substr(0, 60), noise.substr(0, 60));
}

TEST_F(Restore, ShortFileFailsAtItsEndAndKeepsWhatWasRestored) {
  const std::string ten = PatternedFree(10);
  WriteFileBytes(usb + "back5.dat", ten);
  SetField(t().Members[11].Name, "Keep");

  RunRestore("5");

  EXPECT_EQ(t().admin.RestoreState, 0);
  EXPECT_FALSE(TimerOn());
  EXPECT_FALSE(t().admin.restoreFile.IsOpen());
  EXPECT_FALSE(t().board.face.LblRec.visible);
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")), ten);
  EXPECT_EQ(t().Members[11].Name, FitText("Keep", 16));
  std::string failed = "Restore FAILED";
  failed.resize(30, ' ');
  EXPECT_EQ(Log(), "001 1 10-04-2013 09:05 " + failed + "\r\n");
}

TEST_F(Restore, MemberFileThatCannotBeWrittenFailsTheRun) {
  WriteFileBytes(usb + "back1.dat", PatternedMemberFile(kMaxMember));
  ASSERT_EQ(mkdir(tt.dir.File("leden.dat").c_str(), 0755), 0);  // no file can go there

  RunRestore("1");

  EXPECT_EQ(t().admin.RestoreState, 0);
  EXPECT_FALSE(tt.ui.problems.empty());
  EXPECT_NE(Log().find("Restore FAILED"), std::string::npos);
  EXPECT_EQ(Log().find("Restore OK"), std::string::npos);
}

TEST_F(Restore, StandsStillWhileSomebodyUsesTheTerminal) {
  WriteFileBytes(usb + "back1.dat", PatternedFree(kMaxMember));
  tt.ui.keypadEntries = {std::string("1")};
  RestoreStep(t());
  RestoreStep(t());
  ASSERT_EQ(t().admin.RestorePosition, 2);
  t().session.BoardClickMode = 5;
  RestoreStep(t());
  RestoreStep(t());
  EXPECT_EQ(t().admin.RestorePosition, 2);
  EXPECT_EQ(t().board.face.LblRec.text, "2");
  t().session.BoardClickMode = 0;
  RestoreStep(t());
  EXPECT_EQ(t().admin.RestorePosition, 3);
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")), PatternedFree(2));
}

}  // namespace
}  // namespace quorim
