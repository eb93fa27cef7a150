// A day save and a member save against a disk that fails at every possible
// step, the journal's included: a save that was not committed is reported and
// leaves the old bytes; one whose in-place write failed after the commit is
// done, and a reader and the next start see the new bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "core/day_board.h"
#include "core/event_log.h"
#include "core/member_record.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::FaultyFiles;
using testing::MediumErrors;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

std::string Pattern(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) % 251);
  return bytes;
}

std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

// What a reader of the file sees: the file with the journal laid over it.
std::string ReaderView(const std::string& path) {
  std::string bytes, error;
  EXPECT_NE(ReadFileAt(path, 0, 1 << 20, bytes, error), ReadOutcome::Failed) << error;
  return bytes;
}

// The start's replay, with the real calls.
void Restart(const std::string& dir) {
  std::string problem;
  EXPECT_TRUE(ReplayJournal(dir, problem, PosixFiles())) << problem;
}

// One save: the file holds `before`, `earlier` (when set) has saved something
// else through the journal, `save` changes the terminal and saves.
struct SaveCase {
  const char* name;
  const char* file;
  std::string before;
  bool (*save)(Terminal&);
  bool (*earlier)(Terminal&) = nullptr;
};

bool SaveThursday(Terminal& t) {
  for (int s = 0; s < 48; ++s) t.Day[s] = WeekSlotRecord::Free();
  t.Day[20].Status[1] = 4;
  t.Day[20].Players[4] = 17;
  t.Day[47].Status[3] = 128 + 6;
  return SaveDay(t, "04-11-2013");
}

bool SaveMemberSeven(Terminal& t) {
  SetField(t.Members[7].Name, "Nieuwe Naam");
  t.Members[7].Kind = kMember;
  t.Members[7].TurnLimit = 12;
  return SaveMember(t, 7);
}

bool SaveMemberTwo(Terminal& t) {
  SetField(t.Members[2].Name, "Eerder");
  return SaveMember(t, 2);
}

bool SaveSaturday(Terminal& t) {
  for (int s = 0; s < 48; ++s) t.Day[s] = WeekSlotRecord::Free();
  t.Day[9].Status[0] = 2;
  return SaveDay(t, "04-13-2013");
}

void Prepare(const SaveCase& c, TestTerminal& tt) {
  WriteFileBytes(tt.dir.File(c.file), c.before);
  if (c.earlier) {
    TestTerminal plain;
    plain.t().settings.DataDirectory = tt.dir.path();
    ASSERT_TRUE(c.earlier(plain.t()));
  }
}

// The file when nothing fails, and before the save that fails.
std::pair<std::string, std::string> CleanResults(const SaveCase& c) {
  TestTerminal tt;
  Prepare(c, tt);
  const std::string before = ReadFileBytes(tt.dir.File(c.file));
  EXPECT_TRUE(c.save(tt.t()));
  EXPECT_EQ(ReaderView(tt.dir.File(c.file)), ReadFileBytes(tt.dir.File(c.file)));
  return {before, ReadFileBytes(tt.dir.File(c.file))};
}

class SaveFaults : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFaults, EveryFailingStepIsReportedAndLeavesTheOldOrTheNewFile) {
  const SaveCase& c = GetParam();
  const auto [before, after] = CleanResults(c);
  ASSERT_NE(after, before);
  int committedFailures = 0, refused = 0;
  for (int error : MediumErrors()) {
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << c.name << ": the save never ends";
      FaultyFiles files(n, error);
      TestTerminal tt;
      Services services;
      services.files = &files;
      tt.UseServices(services);
      Prepare(c, tt);
      const bool saved = c.save(tt.t());
      const std::string seen = ReaderView(tt.dir.File(c.file));
      if (!files.Failed()) {
        EXPECT_TRUE(saved) << c.name;
        EXPECT_EQ(ReadFileBytes(tt.dir.File(c.file)), after) << c.name;
        EXPECT_EQ(seen, after) << c.name;
        EXPECT_GE(n, 3) << c.name;  // at least a write, a sync and the step that failed
        break;
      }
      const std::string where =
          std::string(c.name) + ", step " + std::to_string(n) + ", " + std::strerror(error);
      // Committed is done: nothing on the screen, the next start puts it in place.
      (saved ? committedFailures : refused)++;
      EXPECT_EQ(tt.ui.problems.size(), saved ? 0u : 1u) << where;
      if (!saved && !tt.ui.problems.empty()) {
        EXPECT_NE(tt.ui.problems[0].find(c.file), std::string::npos) << where;
      }
      EXPECT_EQ(seen, saved ? after : before) << where << ": what a reader sees";
      Restart(tt.dir.path());
      EXPECT_EQ(ReadFileBytes(tt.dir.File(c.file)), saved ? after : before) << where << ": after a start";
      std::set<std::string> names = FileNames(tt.dir.path());
      names.erase(kJournalFileName);
      EXPECT_EQ(names, std::set<std::string>{c.file}) << where;
    }
  }
  EXPECT_GT(committedFailures, 0) << c.name << ": no in-place write failed after its commit";
  EXPECT_GT(refused, 0) << c.name;
}

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// A close that reports a lost write comes after the commit: the change is
// done; a close of a file written in place leaves it to the next start, and
// says so in the log.
TEST_P(SaveFaults, AFailingCloseNeverUndoesACommittedSave) {
  const SaveCase& c = GetParam();
  const std::string after = CleanResults(c).second;
  int deferred = 0;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 100) << c.name << ": the save never ends";
    FaultyFiles files = FaultyFiles::FailingClose(n);
    TestTerminal tt;
    Services services;
    services.files = &files;
    tt.UseServices(services);
    tt.t().settings.LogLevel = 1;
    Prepare(c, tt);
    const bool saved = c.save(tt.t());
    if (!files.Failed()) break;
    const std::string where = std::string(c.name) + ", close " + std::to_string(n);
    EXPECT_TRUE(saved) << where;
    EXPECT_TRUE(tt.ui.problems.empty()) << where;
    if (ReadFileBytes(tt.dir.File(kLogFileName)).find("Schrijven uitgesteld") != std::string::npos)
      ++deferred;
    EXPECT_EQ(ReaderView(tt.dir.File(c.file)), after) << where;
    Restart(tt.dir.path());
    EXPECT_EQ(ReadFileBytes(tt.dir.File(c.file)), after) << where << ": after a start";
  }
  EXPECT_GT(deferred, 0) << c.name << ": the close of the file written in place was not noticed";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveFaults,
    ::testing::Values(SaveCase{"a day into a full week file", "week1315.dat",
                               Pattern(336 * kWeekSlotRecordSize, 3), SaveThursday},
                      SaveCase{"a day into a week file ending before it", "week1315.dat",
                               Pattern(50 * kWeekSlotRecordSize, 5), SaveThursday},
                      SaveCase{"a member into the member file", "leden.dat",
                               Pattern(20 * kMemberRecordSize, 9), SaveMemberSeven},
                      SaveCase{"a day after another day of the week in the journal", "week1315.dat",
                               Pattern(336 * kWeekSlotRecordSize, 7), SaveThursday, SaveSaturday},
                      SaveCase{"a member after another member in the journal", "leden.dat",
                               Pattern(20 * kMemberRecordSize, 11), SaveMemberSeven, SaveMemberTwo}));

}  // namespace
}  // namespace quorim
