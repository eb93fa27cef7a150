/*
 * Checks the binary week files that hold a club's days, both through LoadDay and SaveDay and by
 * looking at the raw bytes. A date, month first, selects a file and a block of 48 records in it,
 * which travel to and from elements 0 to 47 of the terminal's Day. Missing or cut-off records read
 * as free slots, and real read or write failures are reported to the user interface. In client
 * mode LoadDay asks the link for the day.
 */
#include "core/day_board.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/bytes.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::GetInt16;
using testing::PutInt16;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

// A record has 17 two-byte player numbers at byte 0, 5 two-byte status values at byte 34 and 17
// texts of 16 bytes at byte 44: 34 + 10 + 272 = 316. Court c, position p is player element 4 * c +
// p.
constexpr std::size_t kRecord = 316;

// Record numbers start at 1. Day 3, slot 20 is record 3 * 48 + 21 = 165 and starts at byte 164 *
// 316 = 51824.
std::size_t RecordOffset(int record) { return static_cast<std::size_t>(record - 1) * kRecord; }

// A full week file whose every byte tells where it is, so stray writes show.
std::string PatternFile() {
  std::string bytes(336 * kRecord, '\0');
  // The pattern repeats after 251 bytes, not after 316, so neighbouring records differ too: byte 0
  // holds 3 and byte 316 holds 2215 % 251 = 207.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
  return bytes;
}

TEST(WeekFile, NamesAndRecordNumbers) {
  EXPECT_EQ(WeekFileBaseName("04-10-2013"), "week1315.dat");
  EXPECT_EQ(WeekFileBaseName("12-31-2012"), "week1254.dat");
  EXPECT_EQ(WeekFileBaseName("01-01-2013"), "week1301.dat");
  EXPECT_EQ(WeekFileBaseName("01-05-2009"), "week0902.dat");
  // The day's place in the file follows the weekday, Sunday being 0, even when the year turns in
  // mid-week. So Tuesday 1 January opens week1301.dat but still starts at record 97.
  EXPECT_EQ(FirstRecordOfDay("12-31-2012"), 1 * 48 + 1);  // Monday
  EXPECT_EQ(FirstRecordOfDay("01-01-2013"), 2 * 48 + 1);  // Tuesday
  EXPECT_EQ(FirstRecordOfDay("04-14-2013"), 1);           // Sunday
  EXPECT_EQ(FirstRecordOfDay("04-13-2013") + 47, 336);    // Saturday slot 47
  TestTerminal tt;
  EXPECT_EQ(WeekFileName(tt.t(), "04-10-2013"), tt.dir.File("week1315.dat"));
}

TEST(WeekFile, LoadReadsTheLayout) {
  TestTerminal tt;
  std::string bytes(336 * kRecord, '\0');
  // Wednesday 10 April 2013 is day 3 of its file; slot 20 is record 3*48+21.
  const std::size_t r = RecordOffset(3 * 48 + 21);
  // 132 is 128 + 4: the 128 marks the booking as confirmed and the remainder is its kind.
  PutInt16(bytes, r + 34 + 2 * 2, 132);     // court 2 status: kind 4, confirmed
  PutInt16(bytes, r + 8 * 2 + 2 * 0, 513);  // court 2 holder
  PutInt16(bytes, r + 8 * 2 + 2 * 3, -2);   // court 2 position 3
  PutInt16(bytes, r + 32, 77);              // element 16
  PutInt16(bytes, r + 34 + 8, 9);           // status element 4
  bytes.replace(r + 44 + 16 * 5, 16, "sixteen chars ok");
  bytes[r + 44 + 16 * 16 + 15] = '\xE9';
  WriteFileBytes(tt.dir.File("week1315.dat"), bytes);

  LoadDay(tt.t(), "04-10-2013");
  const WeekSlotRecord& s = tt.t().Day[20];
  EXPECT_EQ(s.Status[2], 132);
  EXPECT_EQ(BookingKind(s.Status[2]), 4);
  EXPECT_TRUE(IsConfirmed(s.Status[2]));
  EXPECT_EQ(s.Players[8], 513);
  EXPECT_EQ(s.Players[11], -2);
  EXPECT_EQ(s.Players[16], 77);
  EXPECT_EQ(s.Status[4], 9);
  EXPECT_EQ(std::string(s.Texts[5].data(), 16), "sixteen chars ok");
  EXPECT_EQ(s.Texts[16][15], '\xE9');
  EXPECT_EQ(tt.t().Day[19].Status[2], 0);
  EXPECT_EQ(tt.t().Day[21].Players[8], 0);
}

TEST(WeekFile, SaveWritesOnlyItsDayAsLaidOut) {
  TestTerminal tt;
  const std::string original = PatternFile();
  WriteFileBytes(tt.dir.File("week1315.dat"), original);
  // Thursday 11 April 2013: day 4 of the file.
  for (int s = 0; s < 48; ++s) tt.t().Day[s] = WeekSlotRecord::Free();
  tt.t().Day[0].Status[0] = 5;
  tt.t().Day[47].Status[3] = 128 + 6;
  tt.t().Day[47].Players[3 * 4 + 2] = 1000;
  tt.t().Day[47].Texts[0][0] = 'Q';
  ASSERT_TRUE(SaveDay(tt.t(), "04-11-2013"));

  std::string after = ReadFileBytes(tt.dir.File("week1315.dat"));
  ASSERT_EQ(after.size(), original.size());
  const std::size_t first = RecordOffset(4 * 48 + 1);
  const std::size_t end = first + 48 * kRecord;
  EXPECT_EQ(after.substr(0, first), original.substr(0, first));
  EXPECT_EQ(after.substr(end), original.substr(end));
  EXPECT_EQ(GetInt16(after, first + 34), 5);
  const std::size_t last = first + 47 * kRecord;
  EXPECT_EQ(GetInt16(after, last + 34 + 6), 134);
  EXPECT_EQ(GetInt16(after, last + 8 * 3 + 2 * 2), 1000);
  EXPECT_EQ(after[last + 44], 'Q');
  // A free slot has blanks in its texts and zeros in its numbers. The Q takes one of the 272 text
  // bytes, which leaves 271 blanks.
  EXPECT_EQ(after.substr(last + 45, 271), std::string(271, ' '));
  EXPECT_EQ(after.substr(first + kRecord, 44), std::string(44, '\0'));
}

TEST(WeekFile, NewYearWeekSplitsIntoTwoFiles) {
  TestTerminal tt;
  for (int s = 0; s < 48; ++s) tt.t().Day[s] = WeekSlotRecord::Free();
  tt.t().Day[10].Status[1] = 4;
  ASSERT_TRUE(SaveDay(tt.t(), "12-31-2012"));
  tt.t().Day[10].Status[1] = 2;
  ASSERT_TRUE(SaveDay(tt.t(), "01-01-2013"));

  std::string old = ReadFileBytes(tt.dir.File("week1254.dat"));
  std::string next = ReadFileBytes(tt.dir.File("week1301.dat"));
  // A new file ends right after the day that was saved and is not filled up to 336 records: Monday
  // gives 96 records, Tuesday 144. The days before it take up their room.
  ASSERT_EQ(old.size(), RecordOffset(2 * 48 + 1));
  ASSERT_EQ(next.size(), RecordOffset(3 * 48 + 1));
  EXPECT_EQ(GetInt16(old, RecordOffset(1 * 48 + 10 + 1) + 36), 4);
  EXPECT_EQ(GetInt16(next, RecordOffset(2 * 48 + 10 + 1) + 36), 2);

  LoadDay(tt.t(), "12-31-2012");
  EXPECT_EQ(tt.t().Day[10].Status[1], 4);
  LoadDay(tt.t(), "01-01-2013");
  EXPECT_EQ(tt.t().Day[10].Status[1], 2);
}

TEST(WeekFile, MissingAndShortFilesReadFree) {
  TestTerminal tt;
  tt.t().Day[5].Status[0] = 7;
  tt.t().Day[48].Status[1] = 3;
  tt.t().Day[48].Players[0] = 42;
  LoadDay(tt.t(), "04-10-2013");
  EXPECT_EQ(tt.t().Day[5].Status[0], 0);
  EXPECT_EQ(tt.t().Day[5].Texts[3][7], ' ');
  EXPECT_EQ(tt.t().Day[48].Status[1], 3);  // element 48 is never loaded
  EXPECT_EQ(tt.t().Day[48].Players[0], 42);
  struct stat st {};
  EXPECT_NE(stat(tt.dir.File("week1315.dat").c_str(), &st), 0);  // not created
  EXPECT_TRUE(tt.ui.problems.empty());

  // The file ends in the middle of Wednesday's slot 10.
  std::string bytes(RecordOffset(3 * 48 + 11) + 100, '\0');
  PutInt16(bytes, RecordOffset(3 * 48 + 10) + 34, 4);  // slot 9
  // This status lies within the 100 bytes that exist of slot 10, yet it must not be used: a record
  // that is not whole reads as free.
  PutInt16(bytes, RecordOffset(3 * 48 + 11) + 34, 4);  // slot 10, cut off
  WriteFileBytes(tt.dir.File("week1315.dat"), bytes);
  // Written behind the program's back: only a new start reads it.
  tt.UseServices({});
  tt.t().Day[10].Status[0] = 1;
  LoadDay(tt.t(), "04-10-2013");
  EXPECT_EQ(tt.t().Day[9].Status[0], 4);
  EXPECT_EQ(tt.t().Day[10].Status[0], 0);
  EXPECT_EQ(tt.t().Day[10].Texts[0][0], ' ');
  EXPECT_EQ(tt.t().Day[47].Status[0], 0);
}

TEST(WeekFile, SaveOnAMissingFolderIsReported) {
  TestTerminal tt;
  tt.t().settings.DataDirectory = tt.dir.File("no-such-folder/");
  EXPECT_FALSE(SaveDay(tt.t(), "04-10-2013"));
  ASSERT_EQ(tt.ui.problems.size(), 1u);
  EXPECT_NE(tt.ui.problems[0].find("week1315.dat"), std::string::npos);
}

TEST(WeekFile, UnreadableFileIsReportedAndReadsFree) {
  TestTerminal tt;
  // Opening or reading a folder as a file fails, which is not the same as a missing file: it is
  // reported, but the day still reads as free.
  mkdir(tt.dir.File("week1315.dat").c_str(), 0755);  // a folder where the file should be
  tt.t().Day[3].Status[0] = 4;
  LoadDay(tt.t(), "04-10-2013");
  EXPECT_EQ(tt.t().Day[3].Status[0], 0);
  EXPECT_EQ(tt.ui.problems.size(), 1u);
  DayBoard day;
  std::string error;
  EXPECT_FALSE(ReadDayFromDirectory(tt.dir.path(), "04-10-2013", day, error));
  EXPECT_FALSE(error.empty());
}

class CountingLink : public LinkClient {
 public:
  std::vector<std::string> days;
  void RequestDay(LinkTerminal&, const std::string& monthFirst) override { days.push_back(monthFirst); }
};

TEST(WeekFile, ClientModeRequestsOnlyANewDayOfTheYear) {
  CountingLink link;
  Services services;
  services.link = &link;
  Terminal t(services);
  t.settings.ClientMode = true;
  // LoadDay compares the day of the year with LastRequestedDay. Day 100 twice sends one request;
  // 101 and then 100 again send two more, since only the last day is remembered.
  LoadDay(t, "04-10-2013");
  LoadDay(t, "04-10-2013");
  EXPECT_EQ(link.days.size(), 1u);
  LoadDay(t, "04-11-2013");
  LoadDay(t, "04-10-2013");
  EXPECT_EQ(link.days.size(), 3u);
  LoadDay(t, "04-10-2014");  // day 100 again, another year
  EXPECT_EQ(link.days.size(), 3u);
  EXPECT_EQ(t.linkState.LastRequestedDay, 100);
}

}  // namespace
}  // namespace quorim
