// A day save and a member save against a disk that fails at every possible
// step: the failure is reported and the file is the old or the new one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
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

// One save: the file holds `before`, `save` changes the terminal and saves.
struct SaveCase {
  const char* name;
  const char* file;
  std::string before;
  bool (*save)(Terminal&);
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

// What the save writes when nothing fails.
std::string CleanResult(const SaveCase& c) {
  TestTerminal tt;
  WriteFileBytes(tt.dir.File(c.file), c.before);
  EXPECT_TRUE(c.save(tt.t()));
  return ReadFileBytes(tt.dir.File(c.file));
}

class SaveFaults : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFaults, EveryFailingStepIsReportedAndLeavesTheOldOrTheNewFile) {
  const SaveCase& c = GetParam();
  const std::string after = CleanResult(c);
  ASSERT_NE(after, c.before);
  for (int error : MediumErrors()) {
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << c.name << ": the save never ends";
      FaultyFiles files(n, error);
      TestTerminal tt;
      Services services;
      services.files = &files;
      tt.UseServices(services);
      WriteFileBytes(tt.dir.File(c.file), c.before);
      const bool saved = c.save(tt.t());
      const std::string on = ReadFileBytes(tt.dir.File(c.file));
      if (!files.Failed()) {
        EXPECT_TRUE(saved) << c.name;
        EXPECT_EQ(on, after) << c.name;
        EXPECT_GE(n, 3) << c.name;  // at least a write, a sync and the step that failed
        break;
      }
      const std::string where = std::string(c.name) + ", step " + std::to_string(n) + ", " +
                                std::strerror(error);
      EXPECT_FALSE(saved) << where;
      ASSERT_EQ(tt.ui.problems.size(), 1u) << where;
      EXPECT_NE(tt.ui.problems[0].find(c.file), std::string::npos) << where;
      EXPECT_TRUE(on == c.before || on == after) << where << ": torn file";
      EXPECT_EQ(FileNames(tt.dir.path()), std::set<std::string>{c.file}) << where;
    }
  }
}

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Files, SaveFaults,
    ::testing::Values(SaveCase{"a day into a full week file", "week1315.dat",
                               Pattern(336 * kWeekSlotRecordSize, 3), SaveThursday},
                      SaveCase{"a day into a week file ending before it", "week1315.dat",
                               Pattern(50 * kWeekSlotRecordSize, 5), SaveThursday},
                      SaveCase{"a member into the member file", "leden.dat",
                               Pattern(20 * kMemberRecordSize, 9), SaveMemberSeven}));

}  // namespace
}  // namespace quorim
