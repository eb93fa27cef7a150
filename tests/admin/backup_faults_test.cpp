// Backup and restore against a medium that fails at every possible step: the
// run ends as failed, the previous backup of the weekday stays as it was, and
// the member file and week file hold whole records, old or new.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "admin/backup.h"
#include "admin/backup_fixtures.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::FaultyFiles;
using testing::kRecord;
using testing::MediumErrors;
using testing::PatternedMemberFile;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

// A terminal on a Wednesday whose file calls may fail, with a stick folder.
struct StickTerminal {
  explicit StickTerminal(FaultyFiles& files) {
    Services services;
    services.files = &files;
    tt.UseServices(services);
    tt.StartClock();  // Wednesday 10 April 2013, 09:05
    usb = tt.dir.File("usb/");
    mkdir(usb.c_str(), 0755);
    t().settings.BackupDirectory = usb;
    t().settings.LogLevel = 2;
    t().board.BoardDate = "04-10-2013";
  }
  Terminal& t() { return tt.t(); }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
  TestTerminal tt;
  std::string usb;
};

TEST(BackupFaults, EveryFailingStepKeepsThePreviousBackupOfThatWeekday) {
  const std::string members = PatternedMemberFile(kMaxMember);
  const std::string previous(kMaxMember * kRecord, '\x11');
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 1100) << "the backup never ends";
    const int error = MediumErrors()[static_cast<std::size_t>(n) % MediumErrors().size()];
    FaultyFiles files(n, error);
    StickTerminal st(files);
    WriteFileBytes(st.tt.dir.File("leden.dat"), members);
    LoadMembers(st.t());
    WriteFileBytes(st.usb + "back4.dat", previous);
    for (int ticks = 0; ticks < 2000 && (ticks == 0 || st.t().admin.BackupState == 1); ++ticks) {
      BackupStep(st.t());
    }
    ASSERT_EQ(st.t().admin.BackupState, 0) << "step " << n;
    const std::string backup = ReadFileBytes(st.usb + "back4.dat");
    if (!files.Failed()) {
      EXPECT_EQ(backup, members);
      EXPECT_NE(st.Log().find("Backup OK"), std::string::npos);
      break;
    }
    const std::string where = "step " + std::to_string(n) + ", " + std::strerror(error);
    EXPECT_NE(st.Log().find("Backup FAILURE"), std::string::npos) << where;
    EXPECT_EQ(st.Log().find("Backup OK"), std::string::npos) << where;
    EXPECT_TRUE(backup == previous || backup == members) << where << ": torn backup";
    EXPECT_EQ(FileNames(st.usb), std::set<std::string>{"back4.dat"}) << where;
  }
}

TEST(RestoreFaults, EveryFailingStepFailsTheRunAndLeavesWholeRecords) {
  // Ten records, member 3 with a booking of tomorrow that goes back on its day.
  std::string backup = PatternedMemberFile(10);
  for (int n = 0; n < 10; ++n) testing::PutInt16(backup, n * kRecord + 60, 0);
  backup.replace(2 * kRecord, kRecord,
                 testing::MemberWithBooking("Lid 3", {3, -1, 1, "11-04-2013", 20, 2}));
  const std::string oldMembers(12 * kRecord, '\x22');
  const std::string oldWeek(5 * 48 * 316, '\x33');

  std::string cleanWeek;
  for (int n = 0;; ++n) {  // 0: nothing fails, for the week file a whole run leaves
    ASSERT_LT(n, 200) << "the restore never ends";
    const int error = MediumErrors()[static_cast<std::size_t>(n) % MediumErrors().size()];
    FaultyFiles files(n, error);
    StickTerminal st(files);
    WriteFileBytes(st.usb + "back2.dat", backup);
    WriteFileBytes(st.tt.dir.File("leden.dat"), oldMembers);
    WriteFileBytes(st.tt.dir.File("week1315.dat"), oldWeek);
    st.tt.ui.keypadEntries = {std::string("2")};
    RestoreStep(st.t());
    for (int ticks = 0; st.t().admin.RestoreState == 1 && ticks < 100; ++ticks) RestoreStep(st.t());
    ASSERT_EQ(st.t().admin.RestoreState, 0) << "step " << n;
    // A backup of ten records fails at its end in any case.
    EXPECT_NE(st.Log().find("Restore FAILED"), std::string::npos) << "step " << n;
    // The files as the next start leaves them, the journal written in place.
    std::string problem;
    EXPECT_TRUE(ReplayJournal(st.tt.dir.path(), problem, PosixFiles())) << problem;
    const std::string memberFile = ReadFileBytes(st.tt.dir.File("leden.dat"));
    const std::string week = ReadFileBytes(st.tt.dir.File("week1315.dat"));
    if (n == 0) {
      EXPECT_EQ(memberFile.substr(0, 10 * kRecord), backup);
      ASSERT_NE(week, oldWeek);
      cleanWeek = week;
      continue;
    }
    if (!files.Failed()) break;
    const std::string where = "step " + std::to_string(n) + ", " + std::strerror(error);
    // Told, unless only a write in place failed after the commit: then done,
    // and only the log says the next start writes it.
    EXPECT_TRUE(!st.tt.ui.problems.empty() || st.Log().find("Schrijven uitgesteld") != std::string::npos)
        << where;
    ASSERT_EQ(memberFile.size(), oldMembers.size()) << where;
    for (int r = 0; r < 12; ++r) {
      const std::string record = memberFile.substr(r * kRecord, kRecord);
      const bool old = record == oldMembers.substr(r * kRecord, kRecord);
      const bool restored = r < 10 && record == backup.substr(r * kRecord, kRecord);
      EXPECT_TRUE(old || restored) << where << ": record " << r + 1 << " torn";
    }
    EXPECT_TRUE(week == oldWeek || week == cleanWeek) << where << ": torn week file";
    // Member 3 and the day its booking went back on are one change.
    EXPECT_EQ(memberFile.substr(2 * kRecord, kRecord) == backup.substr(2 * kRecord, kRecord),
              week == cleanWeek)
        << where;
    std::set<std::string> names = FileNames(st.tt.dir.path());
    names.erase(kJournalFileName);
    EXPECT_EQ(names, (std::set<std::string>{"Quorim.log", "leden.dat", "usb", "week1315.dat"})) << where;
  }
}

}  // namespace
}  // namespace quorim
