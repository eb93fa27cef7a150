// The backup: file names, one member per tick, the record counter, the log
// lines, and the ways a run fails.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "admin/backup.h"
#include "admin/backup_fixtures.h"
#include "core/member_record.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::kRecord;
using testing::PatternedMemberFile;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

// The message field is exactly 30 wide: "Backup OK" gets 21 blanks before the line end. The fixed
// 09:05 only matches runs on the time StartClock sets.
std::string LogLine(const std::string& date, const std::string& message) {
  std::string text = message;
  text.resize(30, ' ');
  return "001 1 " + date + " 09:05 " + text + "\r\n";
}

// Each test gets its own terminal, with a folder standing in for the stick and all thousand
// members loaded. Tests move the run on by calling BackupStep themselves; the timer is only looked
// at, through TimerOn.
class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    tt.StartClock();  // Wednesday 10 April 2013, 09:05
    // The slash at the end matters: tests build paths by putting the file name straight after usb.
    usb = tt.dir.File("usb/");
    ASSERT_EQ(mkdir(usb.c_str(), 0755), 0);
    t().settings.BackupDirectory = usb;
    t().settings.LogLevel = 2;
    memberFile = PatternedMemberFile(kMaxMember);
    // Written before LoadMembers, so the records in memory and memberFile hold the same bytes and
    // a finished backup can be compared with memberFile.
    WriteFileBytes(tt.dir.File("leden.dat"), memberFile);
    LoadMembers(t());
  }
  Terminal& t() { return tt.t(); }
  // Ticks after the start until the run ends.
  int RunToEnd() {
    // The starting step opens the run without copying a member and is not counted. A run already
    // under way is simply carried on.
    if (t().admin.BackupState == 0) BackupStep(t());
    int ticks = 0;
    // The limit turns a run that never ends into a failed expectation instead of a hanging test.
    while (t().admin.BackupState == 1 && ticks < 5000) {
      BackupStep(t());
      ++ticks;
    }
    return ticks;
  }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
  // Looking with count first keeps operator[] from adding an entry for a timer that was never set.
  bool TimerOn() { return tt.ui.timers.count(TimerId::Backup) && tt.ui.timers[TimerId::Backup]; }

  TestTerminal tt;
  std::string usb, memberFile;
};

TEST_F(Backup, RunOnAWednesdayCopiesTheMemberFileIntoBack4) {
  BackupStep(t());
  EXPECT_EQ(t().admin.BackupState, 1);
  EXPECT_TRUE(TimerOn());
  EXPECT_TRUE(t().board.face.LblRec.visible);
  EXPECT_EQ(t().board.face.LblRec.text, "1");
  EXPECT_EQ(t().admin.BackupFile, usb + "back4.dat");

  // The start left the counter at 1; this step copies record 1 and moves on to 2.
  BackupStep(t());
  EXPECT_EQ(t().board.face.LblRec.text, "2");
  EXPECT_GT(tt.ui.refreshes[Surface::Board], 0);

  // One copying step was done above, so RunToEnd counts 998 here. That makes 999 copying steps for
  // 1000 records, as the last step writes two.
  EXPECT_EQ(RunToEnd() + 1, 999);  // records 1..999 by ticks, 1000 with the last
  EXPECT_EQ(ReadFileBytes(usb + "back4.dat"), memberFile);
  EXPECT_EQ(t().admin.BackupState, 0);
  EXPECT_FALSE(TimerOn());
  EXPECT_FALSE(t().board.face.LblRec.visible);
  EXPECT_NE(Log().find(LogLine("10-04-2013", "Backup OK")), std::string::npos) << Log();
}

// A backup is exactly the thousand records, so that a restore can tell a
// whole one by its size; what an older file held beyond them goes.
TEST_F(Backup, OlderLongerFileIsReplacedByTheThousandRecords) {
  // The old file is 133000 + 50 bytes, so writing over its start alone would leave the tail and
  // fail the comparison.
  const std::string tail(50, '\xEE');
  WriteFileBytes(usb + "back4.dat", std::string(kMaxMember * kRecord, '\x11') + tail);
  RunToEnd();
  EXPECT_TRUE(ReadFileBytes(usb + "back4.dat") == memberFile);
}

TEST_F(Backup, CounterStandsStillWhileSomebodyUsesTheTerminal) {
  BackupStep(t());
  BackupStep(t());
  // Position names the next record to copy: the start gives 1, one copying step gives 2.
  ASSERT_EQ(t().admin.BackupPosition, 2);
  t().session.BoardClickMode = 5;
  // With a click mode other than 0 a step returns without copying, yet the run stays on and
  // resumes at the same record.
  for (int i = 0; i < 3; ++i) BackupStep(t());
  EXPECT_EQ(t().admin.BackupPosition, 2);
  EXPECT_EQ(t().board.face.LblRec.text, "2");
  EXPECT_EQ(t().admin.BackupState, 1);
  t().session.BoardClickMode = 0;
  BackupStep(t());
  EXPECT_EQ(t().admin.BackupPosition, 3);
}

TEST_F(Backup, PressingBackupWhileRunningCopiesOneMoreMember) {
  BackupStep(t());
  BackupStep(t());
  BackupStep(t());  // "Backup Data" pressed again
  EXPECT_EQ(t().admin.BackupState, 1);
  EXPECT_EQ(t().admin.BackupPosition, 3);
  // The run writes beside back4.dat until it is whole.
  EXPECT_FALSE(std::filesystem::exists(usb + "back4.dat"));
  std::vector<std::string> running;
  for (const auto& e : std::filesystem::directory_iterator(usb)) running.push_back(e.path());
  ASSERT_EQ(running.size(), 1u);
  // The name under way is "back4.dat." plus a suffix; 10 is the length of that beginning, with its
  // second dot.
  EXPECT_EQ(running[0].substr(0, usb.size() + 10), usb + "back4.dat.");
  // Read while the run still has the file open, so each record must have reached the file by the
  // end of its step: 2 * 133 = 266 bytes.
  EXPECT_TRUE(ReadFileBytes(running[0]) == memberFile.substr(0, 2 * kRecord));
}

TEST_F(Backup, UnknownStateIsResetAndStartsARun) {
  // 7 is neither idle (0) nor running (1). A step must not get stuck on it but begin afresh at
  // record 1.
  t().admin.BackupState = 7;
  BackupStep(t());
  EXPECT_EQ(t().admin.BackupState, 1);
  EXPECT_EQ(t().admin.BackupPosition, 1);
}

TEST_F(Backup, MissingOrFullStickEndsTheRunWithFailure) {
  struct Case { const char* name; int ticks; };
  // ticks is the number of steps after the start at which the run fails: a missing folder fails on
  // opening, a full stick only at the first record. Each case has a new terminal, so its log
  // starts empty.
  for (const Case c : {Case{"missing folder", 0}, Case{"full stick", 1}}) {
    TestTerminal run;
    testing::FaultyFiles full(2, ENOSPC);  // the first record does not fit
    if (c.ticks != 0) {
      Services services;
      services.files = &full;
      run.UseServices(services);
    }
    run.StartClock();
    run.t().settings.LogLevel = 2;
    if (c.ticks == 0) {
      run.t().settings.BackupDirectory = run.dir.File("nostick/");
    } else {
      run.t().settings.BackupDirectory = run.dir.path();
    }
    for (int i = 0; i <= c.ticks; ++i) BackupStep(run.t());

    EXPECT_EQ(run.t().admin.BackupState, 0) << c.name;
    EXPECT_FALSE(run.t().admin.backupFile.IsOpen()) << c.name;
    // The entry must exist before it is read, or operator[] would add a false one and the next
    // check would pass for a timer nobody switched off.
    ASSERT_TRUE(run.ui.timers.count(TimerId::Backup)) << c.name;
    EXPECT_FALSE(run.ui.timers[TimerId::Backup]) << c.name;
    EXPECT_FALSE(run.t().board.face.LblRec.visible) << c.name;
    // The whole log is compared, not searched, so a second entry for the same failure would show.
    EXPECT_EQ(ReadFileBytes(run.dir.File("Quorim.log")), LogLine("10-04-2013", "Backup FAILURE"))
        << c.name;
  }
}

// The club server of a client-mode terminal: members arrive on request, some
// of them in use elsewhere for a number of requests.
class ScriptedLink : public LinkClient {
 public:
  // Answers at once, within the call. The mark is set before the count goes down, so busy[2] = 2
  // gives two answers in use and a free one at the third request. Members without an entry count
  // as 0, free.
  void RequestMember(LinkTerminal& t, int16 n) override {
    requested.push_back(n);
    SetField(t.Members[n].Name, "Fetched " + std::to_string(n));
    t.marks.MemberInUse[n] = busy[n] > 0;
    if (busy[n] > 0) --busy[n];
  }
  void SendEventReport(LinkTerminal&, int16, int16, const std::string&, const std::string&,
                       const std::string& message, const std::string&) override {
    reports.push_back(message);
  }
  std::map<int, int> busy;
  std::vector<int> requested;
  std::vector<std::string> reports;
};

TEST(ClientBackup, DatedFileWaitsForMembersInUseAndFetchesAllButTheLast) {
  TestTerminal tt;
  ScriptedLink link;
  Services services;
  services.link = &link;
  tt.UseServices(services);
  Terminal& t = tt.t();
  t.settings.ClientMode = true;
  t.settings.BackupDirectory = tt.dir.File("nostick/");  // not used in client mode
  // Month-first, while the file name puts the day first with a two-digit year: 08-15-2004 becomes
  // bck150804.dat.
  t.clock.ClockDate = "08-15-2004";
  t.clock.ClockTime = "01:00:00";
  t.clock.ClockStarted = true;
  // The last member is not requested, so this name can only reach the file from memory.
  SetField(t.Members[kMaxMember].Name, "Cached 1000");
  link.busy[2] = 2;

  BackupStep(t);
  EXPECT_EQ(t.admin.BackupFile, tt.dir.File("bck150804.dat"));
  for (int i = 0; i < 4; ++i) BackupStep(t);
  // The start requests nobody. Of the four steps after it, one fetches member 1 and three ask for
  // member 2, which is free at the third; position then stands at 3.
  EXPECT_EQ(link.requested, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(t.admin.BackupPosition, 3);

  while (t.admin.BackupState == 1) BackupStep(t);
  const std::string file = ReadFileBytes(tt.dir.File("bck150804.dat"));
  ASSERT_EQ(file.size(), static_cast<std::size_t>(kMaxMember * kRecord));
  // Member n starts at (n - 1) * 133 and its name fills the first 16 bytes, padded with blanks.
  EXPECT_EQ(file.substr(kRecord, 16), "Fetched 2       ");
  EXPECT_EQ(file.substr(998 * kRecord, 16), "Fetched 999     ");
  EXPECT_EQ(file.substr(999 * kRecord, 16), "Cached 1000     ");
  EXPECT_EQ(link.requested.back(), 999);
  EXPECT_TRUE(link.reports.empty());  // no success entry in client mode
}

}  // namespace
}  // namespace quorim
