// Days kept in memory as their week files hold them: read once, reused until
// this program writes the file, and never older than the file after a write,
// a failed write or a write that filled the end of a short file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/calendar.h"
#include "core/day_board.h"
#include "support/bytes.h"
#include "support/counting_files.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::CountingFiles;
using testing::FaultyFiles;
using testing::PutInt16;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

constexpr const char* kWednesday = "04-10-2013";  // day 3 of week1315.dat
constexpr const char* kThursday = "04-11-2013";   // day 4 of the same file
constexpr const char* kWeekFile = "week1315.dat";
constexpr std::size_t kDay = 48 * kWeekSlotRecordSize;

// A week file whose Wednesday slot 20 court 0 holds a booking of `member`.
std::string WeekWith(int16 member, std::size_t size = 336 * kWeekSlotRecordSize) {
  std::string bytes(size, '\0');
  const std::size_t slot20 = 3 * kDay + 20 * kWeekSlotRecordSize;
  if (slot20 + kWeekSlotRecordSize <= size) {
    PutInt16(bytes, slot20 + 34, 4);
    PutInt16(bytes, slot20, member);
  }
  return bytes;
}

struct Kept : ::testing::Test {
  CountingFiles files;
  TestTerminal tt;
  Kept() {
    Services s;
    s.files = &files;
    tt.UseServices(s);
  }
  Terminal& t() { return tt.t(); }
  int16 HolderAt20() const { return tt.terminal->Day[20].Players[0]; }
};

TEST_F(Kept, ADayIsReadFromItsFileOnceAndThenReusedWhole) {
  WriteFileBytes(tt.dir.File(kWeekFile), WeekWith(17));
  LoadDay(t(), kWednesday);
  EXPECT_EQ(HolderAt20(), 17);
  t().Day[20].Players[0] = 99;  // changed in memory, never saved
  t().Day[48].Players[0] = 42;
  LoadDay(t(), kThursday);
  LoadDay(t(), kWednesday);
  EXPECT_EQ(HolderAt20(), 17);             // the kept copy is what the file holds
  EXPECT_EQ(t().Day[48].Players[0], 42);   // element 48 is never loaded
  EXPECT_EQ(files.ReadsOf(kWeekFile), 2);  // Wednesday and Thursday, once each
}

TEST_F(Kept, AMissingFileIsReadOnceAsAFreeDayAndNotCreated) {
  LoadDay(t(), kWednesday);
  LoadDay(t(), kWednesday);
  EXPECT_EQ(t().Day[20].Status[0], 0);
  EXPECT_EQ(t().Day[20].Texts[0][0], ' ');
  EXPECT_EQ(files.ReadsOf(kWeekFile), 1);
  EXPECT_TRUE(ReadFileBytes(tt.dir.File(kWeekFile)).empty());
}

// What a save does to the kept days, each case checked against the file.
struct WriteCase {
  const char* name;
  std::string fileBefore;
  const char* savedDate;  // the day changed and saved
  bool fails;
};

class KeptAfterAWrite : public ::testing::TestWithParam<WriteCase> {};

std::string WriteCaseName(const ::testing::TestParamInfo<WriteCase>& c) { return c.param.name; }
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

TEST_P(KeptAfterAWrite, EveryKeptDayStillEqualsItsFile) {
  const WriteCase& c = GetParam();
  FaultyFiles faulty(c.fails ? 1 : 0);
  TestTerminal tt;
  Services s;
  s.files = &faulty;
  tt.UseServices(s);
  Terminal& t = tt.t();
  WriteFileBytes(tt.dir.File(kWeekFile), c.fileBefore);
  // Both days of the file are kept before the save.
  LoadDay(t, kThursday);
  LoadDay(t, kWednesday);
  LoadDay(t, c.savedDate);
  t.Day[30].Status[2] = 5;
  t.Day[30].Players[8] = 23;
  EXPECT_EQ(SaveDay(t, c.savedDate), !c.fails) << c.name;
  for (const char* date : {kWednesday, kThursday}) {
    DayBoard onDisk;
    std::string error;
    ASSERT_TRUE(ReadDayFromDirectory(tt.dir.path(), date, onDisk, error));
    LoadDay(t, date);
    for (int slot = 0; slot < 48; ++slot)
      EXPECT_TRUE(t.Day[slot] == onDisk[slot]) << c.name << ", " << date << " slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptAfterAWrite,
    ::testing::Values(WriteCase{"SavingADayKeepsWhatWasWritten", WeekWith(17), kWednesday, false},
                      WriteCase{"SavingAnotherDayLeavesTheKeptDayAsItWas", WeekWith(17), kThursday, false},
                      WriteCase{"AFailedSaveDropsTheKeptCopy", WeekWith(17), kWednesday, true},
                      // Thursday lay past the end of the file and read free with blank
                      // texts; the save of a later day fills the gap with zero bytes.
                      WriteCase{"AWriteBeyondAShortFileDropsTheDaysReadPastItsEnd",
                                WeekWith(17, 3 * kDay + 21 * 316), "04-13-2013", false}),
    WriteCaseName);

TEST_F(Kept, SavingWhatTheFileHoldsWritesNothing) {
  WriteFileBytes(tt.dir.File(kWeekFile), WeekWith(17));
  LoadDay(t(), kWednesday);
  files.Reset();
  EXPECT_TRUE(SaveDay(t(), kWednesday));
  EXPECT_EQ(files.writeSteps, 0);
  t().Day[20].Players[1] = 5;
  EXPECT_TRUE(SaveDay(t(), kWednesday));
  EXPECT_GT(files.writeSteps, 0);
  const int steps = files.writeSteps;
  EXPECT_TRUE(SaveDay(t(), kWednesday));  // the same bytes again
  EXPECT_EQ(files.writeSteps, steps);
}

TEST_F(Kept, ADayReadPastTheEndOfItsFileIsWrittenEvenWhenFree) {
  // Nothing is stored for a day past the end: saving it free still writes it.
  LoadDay(t(), kWednesday);
  files.Reset();
  EXPECT_TRUE(SaveDay(t(), kWednesday));
  EXPECT_GT(files.writeSteps, 0);
  EXPECT_EQ(ReadFileBytes(tt.dir.File(kWeekFile)).size(), 4 * kDay);
}

TEST_F(Kept, StoredDayHandsOutTheKeptCopyWithoutTouchingTheDayBoard) {
  WriteFileBytes(tt.dir.File(kWeekFile), WeekWith(17));
  t().Day[20].Players[0] = 99;
  std::string error;
  const DayBoard* day = StoredDay(t(), kWednesday, error);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ((*day)[20].Players[0], 17);
  EXPECT_EQ(HolderAt20(), 99);
  EXPECT_EQ(StoredDay(t(), kWednesday, error), day);
  EXPECT_EQ(files.ReadsOf(kWeekFile), 1);
}

TEST_F(Kept, AFileThatCannotBeReadIsNotKept) {
  std::filesystem::create_directory(tt.dir.File(kWeekFile));  // a folder in its place
  std::string error;
  EXPECT_EQ(StoredDay(t(), kWednesday, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(StoredDay(t(), kWednesday, error), nullptr);
  EXPECT_EQ(files.ReadsOf(kWeekFile), 2);
}

TEST_F(Kept, OnlyAFewDaysAreKeptTheOldestGoesFirst) {
  const DayOfYearResult start = DayOfYear(kWednesday);
  for (int i = 0; i < 40; ++i) LoadDay(t(), DateFromDayOfYear(start.day + i, start.year));
  EXPECT_LE(t().keptDays.size(), KeptDays::kCapacity);
  files.Reset();
  LoadDay(t(), DateFromDayOfYear(start.day + 39, start.year));
  EXPECT_EQ(files.AllReads(), 0);
  LoadDay(t(), kWednesday);
  EXPECT_EQ(files.ReadsOf(kWeekFile), 1);
}

TEST(KeptInClientMode, DaysComeFromTheServerAndNothingIsKept) {
  TestTerminal tt;
  tt.t().settings.ClientMode = true;
  LoadDay(tt.t(), kWednesday);
  SaveDay(tt.t(), kWednesday);  // the play changes still write the file
  EXPECT_EQ(tt.t().keptDays.size(), 0u);
  EXPECT_EQ(ReadFileBytes(tt.dir.File(kWeekFile)).size(), 4 * kDay);
}

}  // namespace
}  // namespace quorim
