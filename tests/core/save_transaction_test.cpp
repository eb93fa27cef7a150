// A change of several saves: nothing reaches a file before its one commit,
// the terminal's own reads see what it staged, the notice of a changed day
// follows the commit once per day, and a change that does not commit leaves
// neither its files nor the copies of what they hold changed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "core/save_transaction.h"
#include "support/counting_files.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::CountingFiles;
using testing::FaultyFiles;
using testing::ReadFileBytes;
using testing::TestTerminal;

constexpr const char* kWednesday = "04-10-2013";
constexpr const char* kThursday = "04-11-2013";

struct Bench {
  explicit Bench(FileOps& files) {
    Services s;
    s.files = &files;
    tt.UseServices(s);
    t().dayChanges.Listen([this](const std::string& day) { heard.push_back(day); });
    std::string problem;
    PrepareJournal(tt.dir.path(), problem, t().files());  // as the start does
    LoadDay(t(), kWednesday);
  }
  Terminal& t() { return tt.t(); }
  bool Exists(const char* name) { return std::filesystem::exists(tt.dir.File(name)); }
  // A booking of member 7 at slot 20 of the day in t.Day.
  void Book(const std::string& day) {
    t().Day[20].Status[1] = 4;
    t().Day[20].Players[4] = 7;
    t().Members[7].HasReservation = 1;
    ASSERT_TRUE(SaveDay(t(), day));
    ASSERT_TRUE(SaveMember(t(), 7));
  }
  TestTerminal tt;
  std::vector<std::string> heard;
};

TEST(SaveTransaction, SavesReachTheFilesOnlyWithTheOneCommitAndTheDayIsToldOnce) {
  CountingFiles files;
  Bench b(files);
  files.Reset();
  SaveTransaction change(b.t());
  b.Book(kWednesday);
  b.t().Day[21].Status[0] = 4;  // the same day again: still one entry and one notice
  ASSERT_TRUE(SaveDay(b.t(), kWednesday));
  EXPECT_FALSE(b.Exists("week1315.dat"));
  EXPECT_FALSE(b.Exists("leden.dat"));
  EXPECT_EQ(files.dataSyncs, 0);
  EXPECT_TRUE(b.heard.empty());
  // The change's own reads see the day it staged.
  LoadDay(b.t(), kThursday);
  LoadDay(b.t(), kWednesday);
  EXPECT_EQ(b.t().Day[21].Status[0], 4);

  EXPECT_TRUE(change.Commit());
  EXPECT_EQ(files.dataSyncs, 1);
  EXPECT_EQ(b.heard, std::vector<std::string>{kWednesday});
  DayBoard day;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(b.tt.dir.path(), kWednesday, day, error)) << error;
  EXPECT_EQ(day[20].Players[4], 7);
  EXPECT_EQ(day[21].Status[0], 4);
  MemberTable members;
  ASSERT_TRUE(ReadMemberFile(b.tt.dir.File("leden.dat"), members, error)) << error;
  EXPECT_EQ(members[7].HasReservation, 1);
  // Committed is known: saving the same again writes nothing.
  files.Reset();
  EXPECT_TRUE(SaveDay(b.t(), kWednesday));
  EXPECT_TRUE(SaveMember(b.t(), 7));
  EXPECT_EQ(files.writeSteps, 0);
}

TEST(SaveTransaction, APartOpenedInsideTheChangeCommitsAllOfIt) {
  CountingFiles files;
  Bench b(files);
  files.Reset();
  SaveTransaction booking(b.t());
  b.t().Members[7].PlayState = 2;
  ASSERT_TRUE(SaveMember(b.t(), 7));  // the play record, on the way
  {
    SaveTransaction last(b.t());
    b.t().Day[20].Status[1] = 4;
    ASSERT_TRUE(SaveDay(b.t(), kWednesday));
    EXPECT_TRUE(last.Commit());
  }
  EXPECT_EQ(files.dataSyncs, 1);
  EXPECT_TRUE(booking.Commit()) << "committed by its last part";
  EXPECT_EQ(files.dataSyncs, 1);
  MemberTable members;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(b.tt.dir.File("leden.dat"), members, error)) << error;
  EXPECT_EQ(members[7].PlayState, 2);
}

// What is left after a change that did not commit: its files as they were,
// and reads of the day from them again.
void ExpectNothingLeft(Bench& b) {
  EXPECT_FALSE(b.Exists("week1315.dat"));
  EXPECT_FALSE(b.Exists("leden.dat"));
  EXPECT_TRUE(b.heard.empty());
  LoadDay(b.t(), kWednesday);
  EXPECT_EQ(b.t().Day[20].Status[1], 0);
}

TEST(SaveTransaction, AChangeLeftUncommittedIsDropped) {
  CountingFiles files;
  Bench b(files);
  files.Reset();
  {
    SaveTransaction change(b.t());
    b.Book(kWednesday);
  }
  ExpectNothingLeft(b);
  EXPECT_EQ(files.dataSyncs, 0);
}

TEST(SaveTransaction, ASaveRefusedOnTheWayFailsTheWholeChange) {
  CountingFiles files;
  Bench b(files);
  files.Reset();
  b.t().MemberFileProblem = "Kan leden.dat niet lezen: Input/output error";
  SaveTransaction change(b.t());
  b.t().Day[20].Status[1] = 4;
  ASSERT_TRUE(SaveDay(b.t(), kWednesday));
  EXPECT_FALSE(SaveMember(b.t(), 7));
  EXPECT_FALSE(change.Commit());
  ExpectNothingLeft(b);
  EXPECT_EQ(b.tt.ui.problems.size(), 1u) << "told once, by the save that was refused";
}

// Whether the day and the member file, as a reader sees them, hold the booking.
std::pair<bool, bool> BookingSeen(const std::string& dir) {
  DayBoard day;
  MemberTable members;
  std::string error;
  EXPECT_TRUE(ReadDayFromDirectory(dir, kWednesday, day, error)) << error;
  EXPECT_TRUE(ReadMemberFile(dir + "leden.dat", members, error)) << error;
  return {day[20].Players[4] == 7, members[7].HasReservation == 1};
}

// A disk that fails at any one step of the change, wherever it falls (in
// the day's file, the member file or the journal): both files get the
// booking or neither does, and the terminal says which.
TEST(SaveTransaction, AFailureAnywhereInATwoFileChangeLeavesBothFilesOrNeither) {
  for (int error : testing::MediumErrors()) {
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << "the change never ends";
      FaultyFiles files(n, error);
      Bench b(files);
      SaveTransaction change(b.t());
      b.Book(kWednesday);
      const bool saved = change.Commit();
      const std::string where = "step " + std::to_string(n) + ", " + std::strerror(error);
      if (!files.Failed()) {
        EXPECT_TRUE(saved) << where;
        break;
      }
      EXPECT_EQ(BookingSeen(b.tt.dir.path()), std::make_pair(saved, saved)) << where;
      EXPECT_EQ(b.heard.size(), saved ? 1u : 0u) << where;
      EXPECT_EQ(b.tt.ui.problems.size(), saved ? 0u : 1u) << where;
      std::string problem;
      ASSERT_TRUE(ReplayJournal(b.tt.dir.path(), problem, PosixFiles())) << where << ": " << problem;
      EXPECT_EQ(BookingSeen(b.tt.dir.path()), std::make_pair(saved, saved)) << where << ", after a start";
    }
  }
}

}  // namespace
}  // namespace quorim
