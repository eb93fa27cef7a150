// The save journal: its byte layout, the replay at start of what a crash left
// (torn, damaged and foreign entries included), the checkpoint that keeps it
// small, and readers that see committed saves before they are in place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/crc32.h"
#include "core/day_board.h"
#include "core/journal_format.h"
#include "core/member_record.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "support/faulty_files.h"
#include "support/journal_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::CommittedEntries;
using testing::FaultyFiles;
using testing::JournalBytes;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::TestTerminal;
using testing::UsedSlots;
using testing::WriteFileBytes;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(Crc32, GivesTheCheckValueOfTheZipPolynomial) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  // Past the eight-byte steps: the same as byte by byte.
  const std::string text = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(Crc32(text.data(), text.size()), 0x414FA339u);
}

TEST(JournalLayout, HeaderAsLaidOut) {
  const std::string prefix =
      std::string("QJOURNAL") + Bytes({1, 0, 0, 0, 0, 0x10, 0, 0}) + Bytes({7, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(EncodeJournalHeader(7), prefix + Le32(Crc32(prefix.data(), prefix.size())));
  std::uint64_t epoch = 0;
  ASSERT_TRUE(DecodeJournalHeader(EncodeJournalHeader(7), epoch));
  EXPECT_EQ(epoch, 7u);
  std::string torn = EncodeJournalHeader(7);
  torn[16] = 8;
  EXPECT_FALSE(DecodeJournalHeader(torn, epoch));
}

TEST(JournalLayout, EntryOfOnePieceAsLaidOut) {
  const JournalEntry e{"leden.dat", 133, "AB", true};
  const std::string head = std::string("QJPC") + Bytes({5, 0, 0, 0, 0, 0, 0, 0}) +  // epoch
                           Bytes({2, 0, 0, 0}) +                                    // first slot
                           Bytes({0, 0, 1, 0}) +                                    // piece 0 of 1
                           Bytes({1, 0}) +                                          // creates the file
                           std::string("leden.dat\0\0\0\0\0\0\0", 16) + Bytes({0, 0}) +
                           Bytes({133, 0, 0, 0}) + Bytes({2, 0, 0, 0}) + "AB";
  EXPECT_EQ(EncodeJournalEntry(5, 2, e), head + Le32(Crc32(head.data(), head.size())) + "QJOK");
  EXPECT_EQ(FirstCommitMarkAt(e), head.size() + 4);
}

TEST(JournalLayout, ADaySaveTakesFourSlotsEachPieceStartingOnItsPage) {
  const std::string day(48 * kWeekSlotRecordSize, 'd');
  const std::string encoded = EncodeJournalEntry(3, 10, JournalEntry{"week1315.dat", 45504, day, false});
  EXPECT_EQ(SlotsOf(day.size()), 4u);
  ASSERT_EQ(encoded.size(), 3 * kJournalPage + kPieceHeaderSize + (day.size() - 3 * kPieceBytesMax) + 8);
  for (std::size_t piece = 0; piece < 4; ++piece) {
    const std::string at = encoded.substr(piece * kJournalPage, kPieceHeaderSize);
    EXPECT_EQ(at.substr(0, 4), "QJPC") << piece;
    EXPECT_EQ(at.substr(12, 4), Bytes({10, 0, 0, 0})) << piece;
    EXPECT_EQ(at.substr(16, 4), Bytes({static_cast<int>(piece), 0, 4, 0})) << piece;
    EXPECT_EQ(at.substr(40, 4), Le32(static_cast<std::uint32_t>(45504 + piece * kPieceBytesMax))) << piece;
  }
  const std::vector<JournalEntry> back =
      ScanJournal(std::string(10 * kJournalPage, '\0') + encoded, 3).entries;
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].bytes, day);
  EXPECT_EQ(back[0].offset, 45504);
}

TEST(SaveJournal, ASaveCommitsOneEntryAndWritesItInPlace) {
  TestTerminal tt;
  tt.t().Members[7].Kind = kMember;
  ASSERT_TRUE(SaveMember(tt.t(), 7));
  const std::string journal = ReadFileBytes(tt.dir.File(kJournalFileName));
  EXPECT_EQ(journal.size(), 257 * kJournalPage);  // preallocated: commits write no metadata
  const std::vector<JournalEntry> entries = CommittedEntries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "leden.dat");
  EXPECT_EQ(entries[0].offset, 6 * kMemberRecordSize);
  EXPECT_TRUE(entries[0].createsFile);
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")).substr(6 * kMemberRecordSize), entries[0].bytes);
}

TEST(SaveJournal, OnlyRecordFilesOfTheFolderAreWritten) {
  TempDir dir;
  for (const char* name : {"quorim.ini", "week13.dat", "notes.txt"}) {
    std::string error;
    EXPECT_FALSE(WriteFileAt(dir.File(name), 0, "x", error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << name;
  }
  std::string error;
  EXPECT_FALSE(WriteFileAt(dir.File("leden.dat"), 1001 * kMemberRecordSize - 1, "xy", error));
  EXPECT_FALSE(WriteFileAt(dir.File("week1315.dat"), -1, "x", error));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A journal a crash or a hand left, what the folder held beside it, and what
// the start makes of them.
struct ReplayCase {
  const char* name;
  std::vector<JournalEntry> entries;
  std::function<void(std::string&)> damage;  // on the journal's bytes
  std::map<std::string, std::string> before;
  std::map<std::string, std::optional<std::string>> after;  // nullopt: no such file
  const char* problem;                                      // a text the report holds; empty: no report
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint64_t kEpoch = 41;
const std::string kDay(48 * kWeekSlotRecordSize, 'N');
// The byte of the journal at `at` within slot `slot`.
std::size_t InSlot(std::size_t slot, std::size_t at) { return (slot + 1) * kJournalPage + at; }

std::vector<ReplayCase> ReplayCases() {
  const std::string oldMembers(3 * kMemberRecordSize, 'o');
  const std::string member(kMemberRecordSize, 'M');
  const JournalEntry second{"leden.dat", kMemberRecordSize, member, false};
  const JournalEntry day{"week1315.dat", 3 * static_cast<long long>(kDay.size()), kDay, true};
  auto withMember = [&](std::size_t n, char c) {
    std::string s = oldMembers;
    s.replace((n - 1) * kMemberRecordSize, kMemberRecordSize, std::string(kMemberRecordSize, c));
    return s;
  };
  const std::string weekWithDay = std::string(3 * kDay.size(), '\0') + kDay;
  return {
      {"whole entries are written in place, a new file made",
       {second, day},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"week1315.dat", weekWithDay}},
       ""},
      {"a torn last entry is ignored and the ones before it are written",
       {second, day},
       [](std::string& j) { std::fill(j.begin() + InSlot(3, 0), j.end(), '\0'); },  // its last piece
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"week1315.dat", std::nullopt}},
       ""},
      {"an entry with a wrong checksum is ignored",
       {second, day},
       [](std::string& j) { j[InSlot(0, kPieceHeaderSize + 5)] ^= 1; },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}, {"week1315.dat", weekWithDay}},
       ""},
      {"an entry whose commit was voided is ignored",
       {second},
       [](std::string& j) {
         std::memset(&j[InSlot(0, FirstCommitMarkAt({"", 0, std::string(133, ' ')}))], 0, 4);
       },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}},
       ""},
      {"an entry of an earlier epoch is ignored",
       {second},
       [](std::string& j) {
         const std::string next = EncodeJournalHeader(kEpoch + 1);
         j.replace(0, next.size(), next);
       },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}},
       ""},
      {"an entry naming ../x is refused",
       {{"../x", 0, "escaped", true}, second},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"../x", std::nullopt}},
       "\"../x\""},
      {"an entry naming quorim.ini is refused",
       {{"quorim.ini", 0, "[Settings]\r\nCLIENT=TRUE", false}},
       nullptr,
       {{"quorim.ini", "[Settings]\r\n"}},
       {{"quorim.ini", "[Settings]\r\n"}},
       "\"quorim.ini\""},
      {"an entry reaching past the member file's size is refused",
       {{"leden.dat", 1001 * kMemberRecordSize - 1, "xy", false}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}},
       "\"leden.dat\""},
      {"a later entry wins over an earlier one of the same bytes",
       {second, {"leden.dat", kMemberRecordSize, std::string(kMemberRecordSize, 'L'), false}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'L')}},
       ""},
  };
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, WritesWhatWasCommittedAndNothingElseAndASecondReplayChangesNothing) {
  const ReplayCase& c = GetParam();
  TempDir outer;
  const std::string dir = outer.File("data/");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  for (const auto& [name, bytes] : c.before) WriteFileBytes(dir + name, bytes);
  std::string journal = JournalBytes(kEpoch, c.entries);
  journal.resize(257 * kJournalPage, '\0');
  if (c.damage) c.damage(journal);
  WriteFileBytes(dir + kJournalFileName, journal);

  std::string problem;
  ASSERT_TRUE(ReplayJournal(dir, problem, PosixFiles())) << problem;
  if (*c.problem) {
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  } else {
    EXPECT_EQ(problem, "");
  }
  std::map<std::string, std::string> first;
  for (const auto& [name, want] : c.after) {
    EXPECT_EQ(std::filesystem::exists(dir + name), want.has_value()) << name;
    if (want) {
      EXPECT_EQ(ReadFileBytes(dir + name), *want) << name;
    }
    first[name] = ReadFileBytes(dir + name);
  }
  EXPECT_FALSE(std::filesystem::exists(outer.File("x")));
  EXPECT_EQ(UsedSlots(ReadFileBytes(dir + kJournalFileName)), "") << "the journal is emptied";

  ASSERT_TRUE(ReplayJournal(dir, problem, PosixFiles())) << problem;
  EXPECT_EQ(problem, "");
  for (const auto& [name, bytes] : first) EXPECT_EQ(ReadFileBytes(dir + name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Journals, Replay, ::testing::ValuesIn(ReplayCases()));

TEST(Replay, WithoutAJournalOrWithATornHeaderThereIsNothingToWrite) {
  TempDir dir;
  WriteFileBytes(dir.File("leden.dat"), "old");
  std::string problem;
  EXPECT_TRUE(ReplayJournal(dir.path(), problem, PosixFiles()));
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFileName)));
  std::string journal = JournalBytes(kEpoch, {{"leden.dat", 0, "new", false}});
  journal[3] = 'X';  // a header is written only after the files were synced
  WriteFileBytes(dir.File(kJournalFileName), journal);
  EXPECT_TRUE(ReplayJournal(dir.path(), problem, PosixFiles()));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), "old");
}

// A failing disk during the replay: reported, and the next start writes
// everything (the journal stays unless the files were synced already).
TEST(Replay, EveryFailingStepKeepsTheJournalForTheNextTry) {
  const std::vector<JournalEntry> entries = {{"leden.dat", 0, std::string(133, 'A'), false},
                                             {"week1315.dat", 45504, kDay, true}};
  for (int error : testing::MediumErrors()) {
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 50) << "the replay never ends";
      TempDir dir;
      WriteFileBytes(dir.File("leden.dat"), std::string(266, 'o'));
      WriteFileBytes(dir.File(kJournalFileName), JournalBytes(kEpoch, entries));
      FaultyFiles files(n, error);
      std::string problem;
      const bool replayed = ReplayJournal(dir.path(), problem, files);
      if (!files.Failed()) {
        EXPECT_TRUE(replayed);
        break;
      }
      const std::string where = "step " + std::to_string(n) + ", " + std::strerror(error);
      EXPECT_FALSE(replayed) << where;
      EXPECT_NE(problem.find(std::strerror(error)), std::string::npos) << where << ": " << problem;
      ASSERT_TRUE(ReplayJournal(dir.path(), problem, PosixFiles())) << where << ": " << problem;
      EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), std::string(133, 'A') + std::string(133, 'o')) << where;
      EXPECT_EQ(ReadFileBytes(dir.File("week1315.dat")).substr(45504), kDay) << where;
    }
  }
}

// What quorim-data, the serving side and the terminal's own loads see when a
// save is committed but not (or only half) in place: the journal's bytes,
// without anything being written.
TEST(JournalReaders, SeeCommittedSavesThatAreNotInPlaceYet) {
  TestTerminal tt;
  const std::string oldMembers(10 * kMemberRecordSize, '\0');
  WriteFileBytes(tt.dir.File("leden.dat"), oldMembers);
  MemberRecord m;
  SetField(m.Name, "Uit het journaal");
  m.Kind = kCoach;
  std::string record(kMemberRecordSize, '\0');
  PackMemberRecord(m, reinterpret_cast<unsigned char*>(record.data()));
  DayBoard saved;
  for (int s = 0; s < 49; ++s) saved[s] = WeekSlotRecord::Free();
  saved[20].Status[2] = 6;
  saved[20].Players[8] = 5;
  std::string day(48 * kWeekSlotRecordSize, '\0');
  for (int s = 0; s < 48; ++s) {
    PackWeekSlotRecord(saved[s], reinterpret_cast<unsigned char*>(day.data()) + s * kWeekSlotRecordSize);
  }
  // Member 12 lies past the file's end; Wednesday's week file is missing.
  const std::string journal =
      JournalBytes(kEpoch, {{"leden.dat", 11 * kMemberRecordSize, record, false},
                            {"week1315.dat", 3 * static_cast<long long>(day.size()), day, true}});
  WriteFileBytes(tt.dir.File(kJournalFileName), journal);

  MemberTable members;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), members, error)) << error;
  EXPECT_EQ(members[12], m);
  EXPECT_EQ(members[11], MemberRecord{});
  DayBoard read;
  ASSERT_TRUE(ReadDayFromDirectory(tt.dir.path(), "04-10-2013", read, error)) << error;
  EXPECT_EQ(read[20].Status, saved[20].Status);
  EXPECT_EQ(read[20].Players, saved[20].Players);
  LoadDay(tt.t(), "04-09-2013");  // Tuesday of the same file: not in the journal
  EXPECT_EQ(tt.t().Day[20].Status[2], 0);

  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")), oldMembers);
  EXPECT_FALSE(std::filesystem::exists(tt.dir.File("week1315.dat")));
  EXPECT_EQ(ReadFileBytes(tt.dir.File(kJournalFileName)), journal);
}

TEST(JournalReaders, AnUnreadableJournalFailsTheRead) {
  TempDir dir;
  WriteFileBytes(dir.File("leden.dat"), std::string(133, 'a'));
  ASSERT_EQ(mkdir(dir.File(kJournalFileName).c_str(), 0755), 0);
  MemberTable members;
  std::string error;
  EXPECT_FALSE(ReadMemberFile(dir.File("leden.dat"), members, error));
  EXPECT_NE(error.find(kJournalFileName), std::string::npos) << error;
}

// Bookings far past the checkpoint size: the journal keeps its preallocated
// size, holds only the saves since the last checkpoint, and the files hold
// every save in place.
TEST(SaveJournal, ACheckpointEmptiesTheJournalBeforeItOutgrowsItsSize) {
  TestTerminal tt;
  constexpr int kBookings = 100;  // 500 slots without a checkpoint
  for (int i = 1; i <= kBookings; ++i) {
    for (int s = 0; s < 48; ++s) tt.t().Day[s] = WeekSlotRecord::Free();
    tt.t().Day[20].Players[0] = static_cast<int16>(i);
    const int n = 1 + i % 10;
    tt.t().Members[n].TurnsUsed = static_cast<int16>(i);
    ASSERT_TRUE(SaveDay(tt.t(), "04-10-2013")) << i;
    ASSERT_TRUE(SaveMember(tt.t(), n)) << i;
  }
  const std::string journal = ReadFileBytes(tt.dir.File(kJournalFileName));
  EXPECT_EQ(journal.size(), 257 * kJournalPage);
  const std::size_t used = UsedSlots(journal).size() / kJournalPage;
  EXPECT_GT(used, 0u);
  EXPECT_LT(used, 200u);
  // The files alone, without the journal, hold the last saves.
  std::filesystem::remove(tt.dir.File(kJournalFileName));
  DayBoard day;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(tt.dir.path(), "04-10-2013", day, error));
  EXPECT_EQ(day[20].Players[0], kBookings);
  MemberTable members;
  ASSERT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), members, error));
  for (int i = kBookings - 9; i <= kBookings; ++i) EXPECT_EQ(members[1 + i % 10].TurnsUsed, i);
}

}  // namespace
}  // namespace quorim
