// The save journal: its byte layout, the replay at start of what a crash left
// (torn, damaged and foreign entries included), the checkpoint that keeps it
// small, and readers that see committed saves before they are in place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/boot_id.h"
#include "core/byte_ranges.h"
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
using testing::OneRange;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::TestTerminal;
using testing::UsedSlots;
using testing::WriteFileBytes;

// Takes ints so that bytes above 127, such as 0xE2, can stand in a braced list, where a signed
// char would be a narrowing error.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Low byte first, as the journal stores its numbers: 300 is 0x12C and gives 2C 01 00 00. The
// layout tests build their expected bytes with this and not with the encoder, so that an encoder
// and a decoder that are wrong in the same way still fail.
std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(Crc32, GivesTheCheckValueOfTheZipPolynomial) {
  // Nine bytes: one eight-byte step and one byte left over.
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  // Past the eight-byte steps: the same as byte by byte.
  const std::string text = "The quick brown fox jumps over the lazy dog";
  // 43 bytes: five eight-byte steps and three bytes left over, so both ways through the sum take
  // part.
  EXPECT_EQ(Crc32(text.data(), text.size()), 0x414FA339u);
}

TEST(JournalLayout, HeaderAsLaidOut) {
  // 24 bytes: the name, the version at byte 8, and the epoch as eight bytes from byte 16. The
  // checksum covers all of them and follows directly.
  const std::string prefix =
      std::string("QJOURNAL") + Bytes({3, 0, 0, 0, 0, 0x10, 0, 0}) + Bytes({7, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(EncodeJournalHeader(7), prefix + Le32(Crc32(prefix.data(), prefix.size())));
  std::uint64_t epoch = 0;
  ASSERT_TRUE(DecodeJournalHeader(EncodeJournalHeader(7), epoch));
  EXPECT_EQ(epoch, 7u);
  std::string torn = EncodeJournalHeader(7);
  // Turns the stored epoch from 7 into 8 and leaves the checksum as it was. The decoder must
  // refuse this header and not report epoch 8, since the epoch decides which entries count.
  torn[16] = 8;
  EXPECT_FALSE(DecodeJournalHeader(torn, epoch));
  // The journal an earlier version left, whose changes each wrote one file,
  // reads as before; any other version does not.
  for (const int version : {1, 2, 4}) {
    // Byte 8 is the version. The checksum is made anew after the change, so a refusal here can
    // come from the version alone.
    std::string other = prefix;
    other[8] = static_cast<char>(version);
    other += Le32(Crc32(other.data(), other.size()));
    EXPECT_EQ(DecodeJournalHeader(other, epoch), version == 2) << version;
  }
}

// Pins one piece byte by byte. The header takes 48 bytes, then come the ranges, each as offset,
// length and bytes, then the checksum over all of that, then the commit mark. Files already on
// disk are read by this layout, so a change that breaks this test needs a new version number.
TEST(JournalLayout, EntryOfTwoRangesInOnePieceAsLaidOut) {
  const JournalEntry e{"leden.dat", {{133, "AB"}, {300, "C"}}, true};
  // The ranges take 19 bytes: 8 + 2 for "AB" at 133 and 8 + 1 for "C" at 300, whose offset is
  // written as 44 + 1 * 256. The name fills 16 bytes, padded with zeros.
  const std::string head = std::string("QJPC") + Bytes({5, 0, 0, 0, 0, 0, 0, 0}) +  // epoch
                           Bytes({2, 0, 0, 0}) +                                    // first slot
                           Bytes({0, 0, 1, 0}) +                                    // piece 0 of 1
                           Bytes({1, 0}) +                                          // creates the file
                           std::string("leden.dat\0\0\0\0\0\0\0", 16) + Bytes({0, 0}) + Bytes({19, 0, 0, 0}) +
                           Bytes({0, 0, 0, 0}) +  // 19 bytes of ranges
                           Bytes({133, 0, 0, 0, 2, 0, 0, 0}) + "AB" + Bytes({44, 1, 0, 0, 1, 0, 0, 0}) + "C";
  const std::string encoded = EncodeJournalEntry(5, 2, e);
  // The mark lies behind the checksum and outside what it covers, so it can be wiped without
  // making the checksum wrong.
  EXPECT_EQ(encoded, head + Le32(Crc32(head.data(), head.size())) + "QJOK");
  EXPECT_EQ(FirstCommitMarkAt(encoded), head.size() + 4);
  // The entry says that it starts at slot 2, so it is put two pages into the scanned bytes. The
  // scan gets the slots without the header page, which is why slot 0 is at offset 0 here.
  const std::vector<JournalChange> changes =
      ScanJournal(std::string(2 * kJournalPage, '\0') + encoded, 5).changes;
  ASSERT_EQ(changes.size(), 1u);
  const JournalChange& back = changes[0];
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].ranges, e.ranges);
  EXPECT_TRUE(back[0].createsFile);
}

// A booking: the day's changed bytes and the member, one change whose two
// pieces each name their file and count within the change.
TEST(JournalLayout, AChangeOfTwoFilesIsOnePieceEachWithinOneCount) {
  // In the expected bytes 45538 is 0xB1E2, written E2 B1 00 00, and 1463 is 0x05B7, written B7 05
  // 00 00.
  const JournalChange booking = {JournalEntry{"week1315.dat", {{45538, "D"}}, true},
                                 JournalEntry{"leden.dat", {{1463, "MM"}}, false}};
  // Both pieces carry first slot 4, the slot where the change starts and not their own. With the
  // index and the count, this tells a scan which pieces belong together, and where. The creates
  // flag is set per piece, as each names its own file.
  auto head = [](int index, int flags, const char* name, std::size_t nameSize, std::string ranges) {
    return std::string("QJPC") + Bytes({6, 0, 0, 0, 0, 0, 0, 0}) + Bytes({4, 0, 0, 0}) +  // epoch, first slot
           Bytes({index, 0, 2, 0}) + Bytes({flags, 0}) +  // piece `index` of 2, its file made
           std::string(name, nameSize) + std::string(16 - nameSize, '\0') + Bytes({0, 0}) +
           Le32(static_cast<std::uint32_t>(ranges.size())) + Bytes({0, 0, 0, 0}) + ranges;
  };
  const std::string day = head(0, 1, "week1315.dat", 12, Bytes({0xE2, 0xB1, 0, 0, 1, 0, 0, 0}) + "D");
  const std::string member = head(1, 0, "leden.dat", 9, Bytes({0xB7, 5, 0, 0, 2, 0, 0, 0}) + "MM");
  std::string first = day + Le32(Crc32(day.data(), day.size())) + "QJOK";
  // Fills the first piece up to its page, so that the second starts on a page of its own. The last
  // piece is not filled up, so SlotsOf has to round up: one page and a part of the next are two
  // slots.
  first.resize(kJournalPage, '\0');
  const std::string encoded = EncodeJournalChange(6, 4, booking);
  EXPECT_EQ(encoded, first + member + Le32(Crc32(member.data(), member.size())) + "QJOK");
  EXPECT_EQ(SlotsOf(encoded), 2u);

  const std::string before(4 * kJournalPage, '\0');
  JournalScan scan = ScanJournal(before + encoded, 6);
  ASSERT_EQ(scan.changes.size(), 1u);
  EXPECT_EQ(scan.changes[0], booking);
  // The member file is named in the second piece only, so a scan for one file must look past the
  // first piece. It still gives back the whole change.
  EXPECT_EQ(ScanJournal(before + encoded, 6, "leden.dat").changes.size(), 1u) << "asked for by either file";
  // Without its second piece the change is nothing, its first file included.
  scan = ScanJournal(before + encoded.substr(0, kJournalPage), 6);
  EXPECT_TRUE(scan.changes.empty());
  // The incomplete change is counted as broken and not passed over in silence.
  EXPECT_EQ(scan.broken, 1);
}

// The mark says that the files hold everything in the journal up to a given slot. It is believed
// when epoch, end slot and boot id all match, so each check below changes one of the three. A
// reader that believed a wrong mark would miss committed saves.
TEST(JournalLayout, InPlaceMarkAsLaidOut) {
  const std::string boot = "0123456789abcdef", otherBoot = "0123456789abcdeX", noBoot;
  const std::string prefix =
      std::string("QJIP") + Bytes({9, 0, 0, 0, 0, 0, 0, 0}) + Bytes({3, 0, 0, 0}) + boot;
  const std::string mark = EncodeInPlaceMark({9, 3, boot});
  EXPECT_EQ(mark, prefix + Le32(Crc32(prefix.data(), prefix.size())));
  EXPECT_TRUE(IsInPlaceMark(mark.data(), mark.size(), {9, 3, boot}));
  EXPECT_FALSE(IsInPlaceMark(mark.data(), mark.size(), {9, 4, boot}))
      << "a mark left behind by an earlier end";
  EXPECT_FALSE(IsInPlaceMark(mark.data(), mark.size(), {8, 3, boot})) << "a mark of an earlier epoch";
  EXPECT_FALSE(IsInPlaceMark(mark.data(), mark.size(), {9, 3, otherBoot})) << "a mark from before a restart";
  const std::string unknown = EncodeInPlaceMark({9, 3, noBoot});
  EXPECT_FALSE(IsInPlaceMark(unknown.data(), unknown.size(), {9, 3, noBoot})) << "no boot id, no belief";
  // The mark stands where the next piece would go. Even with the right epoch it must not be taken
  // for a piece, or a scan would run on into it.
  EXPECT_FALSE(IsPieceOf(mark.data(), mark.size(), 9));
}

// A day is too big for one slot, so its single range is cut over four pieces. Each piece gets a
// range header of its own with the offset moved on, and can be placed in the file without looking
// at the others.
TEST(JournalLayout, AWholeDayTakesFourSlotsEachPieceStartingOnItsPage) {
  const std::string day(48 * kWeekSlotRecordSize, 'd');
  const std::string encoded = EncodeJournalEntry(3, 10, JournalEntry{"week1315.dat", {{45504, day}}, false});
  ASSERT_EQ(SlotsOf(encoded), 4u);
  std::size_t carried = 0;
  for (std::size_t piece = 0; piece < 4; ++piece) {
    const std::string at = encoded.substr(piece * kJournalPage, kPieceHeaderSize + kRangeHeaderSize);
    EXPECT_EQ(at.substr(0, 4), "QJPC") << piece;
    // All four pieces name slot 10, the first slot of the change, although they lie in slots 10 to
    // 13.
    EXPECT_EQ(at.substr(12, 4), Bytes({10, 0, 0, 0})) << piece;
    EXPECT_EQ(at.substr(16, 4), Bytes({static_cast<int>(piece), 0, 4, 0})) << piece;
    // Each piece goes on where the one before it stopped.
    EXPECT_EQ(at.substr(48, 4), Le32(static_cast<std::uint32_t>(45504 + carried))) << piece;
    // The first three pieces are filled to the limit, less one range header each. After the last
    // piece there is no further offset to check, so its size is not added.
    carried += piece < 3 ? kPiecePayloadMax - kRangeHeaderSize : 0;
  }
  const std::vector<JournalChange> changes =
      ScanJournal(std::string(10 * kJournalPage, '\0') + encoded, 3).changes;
  ASSERT_EQ(changes.size(), 1u);
  const JournalChange& back = changes[0];
  ASSERT_EQ(back.size(), 1u);
  std::string joined;
  // The scan may give the day back as several ranges. The test asks that they join without a gap
  // or an overlap, not that they are merged into one.
  long long next = 45504;
  for (const ByteRange& r : back[0].ranges) {
    EXPECT_EQ(r.offset, next);
    next += static_cast<long long>(r.bytes.size());
    joined += r.bytes;
  }
  EXPECT_EQ(joined, day);
}

TEST(ChangedRanges, OnlyWhatDiffersAndWhatLiesPastTheFileEnd) {
  struct Case {
    const char* name;
    std::string before, after;
    std::vector<ByteRange> want;
  };
  // The first argument, 100, is where the compared bytes lie in the file, so a difference at index
  // 2 gives offset 102. A gap of three equal bytes is carried along, while one of 38 splits the
  // change into two ranges. Bytes past the old end count as changed even when they are zero, since
  // the file has to grow by them.
  const Case cases[] = {
      {"the same bytes change nothing", "abcdef", "abcdef", {}},
      {"one changed byte is one range", "abcdef", "abXdef", {{102, "X"}}},
      {"changes close together are joined", "abcdefghijkl", "Xbcdefghijkl", {{100, "X"}}},
      {"near changes carry the bytes between", "abcdefghijkl", "XbcdeYghijkl", {{100, "XbcdeY"}}},
      {"far changes are two ranges",
       std::string(40, 'a'),
       "X" + std::string(38, 'a') + "Y",
       {{100, "X"}, {139, "Y"}}},
      {"bytes past the end of the file are always written",
       "ab",
       std::string("ab\0\0", 4),
       {{102, std::string(2, '\0')}}},
      {"a missing file takes everything", "", "abc", {{100, "abc"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangedRanges(100, c.before, c.after), c.want) << c.name;
}

// Follows one save through both of its writes: the committed entry in the journal and the same
// bytes in the member file.
TEST(SaveJournal, ASaveCommitsOneEntryAndWritesItInPlace) {
  TestTerminal tt;
  tt.t().Members[7].Kind = kMember;
  ASSERT_TRUE(SaveMember(tt.t(), 7));
  const std::string journal = ReadFileBytes(tt.dir.File(kJournalFileName));
  EXPECT_EQ(journal.size(), kJournalFileBytes);  // preallocated: commits write no metadata
  const std::vector<JournalEntry> entries = CommittedEntries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "leden.dat");
  ASSERT_EQ(entries[0].ranges.size(), 1u);
  // Members count from 1, so member 7 starts after six records.
  EXPECT_EQ(entries[0].ranges[0].offset, 6 * kMemberRecordSize);
  EXPECT_TRUE(entries[0].createsFile);
  // Everything from the seventh record to the end of the file equals the entry's range, so the
  // range holds exactly what was written in place.
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")).substr(6 * kMemberRecordSize),
            entries[0].ranges[0].bytes);
}

// A write is checked on the file's name and on its offset before anything is touched. The names
// here include week13.dat, which resembles a week file and is still refused.
TEST(SaveJournal, OnlyRecordFilesOfTheFolderAreWritten) {
  TempDir dir;
  for (const char* name : {"quorim.ini", "week13.dat", "notes.txt"}) {
    std::string error;
    EXPECT_FALSE(WriteFileAt(dir.File(name), 0, "x", error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << name;
  }
  std::string error;
  // The member file may take up 1001 records. The write starts on the last allowed byte and is two
  // bytes long, so it ends one byte too far.
  EXPECT_FALSE(WriteFileAt(dir.File("leden.dat"), 1001 * kMemberRecordSize - 1, "xy", error));
  EXPECT_FALSE(WriteFileAt(dir.File("week1315.dat"), -1, "x", error));
  // A refused write leaves no journal behind either, as the check comes before the commit.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A journal a crash or a hand left, what the folder held beside it, and what
// the start makes of them.
struct ReplayCase {
  const char* name;
  // Each inner list is one change, whose entries are written together or not at all. The changes
  // are laid in the slots one after another from slot 0.
  std::vector<JournalChange> changes;
  // Runs on the journal after it was filled up to its full size, so it may reach any slot. Null
  // leaves the journal whole.
  std::function<void(std::string&)> damage;  // on the journal's bytes
  std::map<std::string, std::string> before;
  std::map<std::string, std::optional<std::string>> after;  // nullopt: no such file
  const char* problem;                                      // a text the report holds; empty: no report
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// The cases write their entries with this epoch. The case of an earlier epoch raises only the
// header, to 42, and leaves the entries at 41.
constexpr std::uint64_t kEpoch = 41;
const std::string kDay(48 * kWeekSlotRecordSize, 'N');
// The byte of the journal at `at` within slot `slot`.
std::size_t InSlot(std::size_t slot, std::size_t at) { return (slot + 1) * kJournalPage + at; }

// The damaged cases depend on where the pieces lie. The member entry takes one slot and the day
// four, so {second}, {day} puts the member in slot 0 and the day in slots 1 to 4, while {day,
// second} puts the member in slot 4. Changing the order or the size of an entry moves what the
// damage hits.
std::vector<ReplayCase> ReplayCases() {
  const std::string oldMembers(3 * kMemberRecordSize, 'o');
  const std::string member(kMemberRecordSize, 'M');
  const JournalEntry second = OneRange("leden.dat", kMemberRecordSize, member);
  const JournalEntry day = OneRange("week1315.dat", 3 * static_cast<long long>(kDay.size()), kDay, true);
  // The old member file with record n, counted from 1, filled with one letter: withMember(2, 'M')
  // is a record of 'o', one of 'M' and one of 'o'.
  auto withMember = [&](std::size_t n, char c) {
    std::string s = oldMembers;
    s.replace((n - 1) * kMemberRecordSize, kMemberRecordSize, std::string(kMemberRecordSize, c));
    return s;
  };
  // The week file does not exist before the replay. Writing day 3 into a new file leaves the three
  // days before it as zeros.
  const std::string weekWithDay = std::string(3 * kDay.size(), '\0') + kDay;
  return {
      {"whole entries are written in place, a new file made",
       {{second}, {day}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"week1315.dat", weekWithDay}},
       ""},
      {"a torn last entry is ignored and the ones before it are written",
       {{second}, {day}},
       [](std::string& j) { std::fill(j.begin() + InSlot(3, 0), j.end(), '\0'); },  // its last piece
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"week1315.dat", std::nullopt}},
       ""},
      {"an entry with a wrong checksum is ignored",
       {{second}, {day}},
       [](std::string& j) { j[InSlot(0, kPieceHeaderSize + 5)] ^= 1; },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}, {"week1315.dat", weekWithDay}},
       ""},
      {"an entry whose commit was voided is ignored",
       {{second}},
       [second](std::string& j) {
         // Wipes the four bytes of the commit mark and leaves the checksum right, so the missing
         // mark alone must keep the entry out. The entry is encoded again with the same epoch and
         // slot to find where its mark lies.
         std::memset(&j[InSlot(0, FirstCommitMarkAt(EncodeJournalEntry(kEpoch, 0, second)))], 0, 4);
       },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}},
       ""},
      {"an entry of an earlier epoch is ignored",
       {{second}},
       [](std::string& j) {
         // The entry stays whole, with its checksum and its mark. Raising the epoch in the header
         // is enough to make it count for nothing, with no need to wipe the slots.
         const std::string next = EncodeJournalHeader(kEpoch + 1);
         j.replace(0, next.size(), next);
       },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}},
       ""},
      {"an entry naming ../x is refused",
       {{OneRange("../x", 0, "escaped", true)}, {second}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"../x", std::nullopt}},
       "\"../x\""},
      {"an entry naming quorim.ini is refused",
       {{OneRange("quorim.ini", 0, "[Settings]\r\nCLIENT=TRUE")}},
       nullptr,
       {{"quorim.ini", "[Settings]\r\n"}},
       {{"quorim.ini", "[Settings]\r\n"}},
       "\"quorim.ini\""},
      {"an entry reaching past the member file's size is refused whole",
       {{JournalEntry{"leden.dat", {{0, "ok"}, {1001 * kMemberRecordSize - 1, "xy"}}, false}}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}},
       "\"leden.dat\""},
      {"a later entry wins over an earlier one of the same bytes",
       {{second}, {OneRange("leden.dat", kMemberRecordSize, std::string(kMemberRecordSize, 'L'))}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'L')}},
       ""},
      {"a change of two files is written whole",
       {{day, second}},
       nullptr,
       {{"leden.dat", oldMembers}},
       {{"leden.dat", withMember(2, 'M')}, {"week1315.dat", weekWithDay}},
       ""},
      {"a change whose last piece is torn writes none of its files",
       {{day, second}},
       [](std::string& j) { std::fill(j.begin() + InSlot(4, 0), j.end(), '\0'); },  // the member's piece
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}, {"week1315.dat", std::nullopt}},
       ""},
      {"a change with a damaged first piece writes none of its files",
       {{second, day}},
       [](std::string& j) { j[InSlot(0, kPieceHeaderSize + 9)] ^= 1; },
       {{"leden.dat", oldMembers}},
       {{"leden.dat", oldMembers}, {"week1315.dat", std::nullopt}},
       ""},
      {"a change naming a file it may not write is refused whole",
       {{second, OneRange("quorim.ini", 0, "[Settings]\r\nCLIENT=TRUE")}},
       nullptr,
       {{"leden.dat", oldMembers}, {"quorim.ini", "[Settings]\r\n"}},
       {{"leden.dat", oldMembers}, {"quorim.ini", "[Settings]\r\n"}},
       "\"quorim.ini\""},
  };
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

// Lays out the folder and the journal of one case, replays twice, and checks the files after each
// replay. The second replay stands for a start that comes after a good one.
TEST_P(Replay, WritesWhatWasCommittedAndNothingElseAndASecondReplayChangesNothing) {
  const ReplayCase& c = GetParam();
  TempDir outer;
  // The folder lies one level down, so that an entry naming "../x" would land in the outer
  // temporary folder, where the test can look for it.
  const std::string dir = outer.File("data/");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  for (const auto& [name, bytes] : c.before) WriteFileBytes(dir + name, bytes);
  std::string journal = testing::JournalChangesBytes(kEpoch, c.changes);
  // Filled up before the damage, since the damage functions index into slots and wipe up to the
  // end of the string.
  journal.resize(kJournalFileBytes, '\0');
  if (c.damage) c.damage(journal);
  WriteFileBytes(dir + kJournalFileName, journal);

  std::string problem;
  // A refused entry does not make the replay fail: it returns true, writes the other changes, and
  // names the refused file in `problem`.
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

  // The first replay emptied the journal, refused entries included, so the same complaint does not
  // come back at each start. The call also has to clear the text that the first one left in
  // `problem`.
  ASSERT_TRUE(ReplayJournal(dir, problem, PosixFiles())) << problem;
  EXPECT_EQ(problem, "");
  for (const auto& [name, bytes] : first) EXPECT_EQ(ReadFileBytes(dir + name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Journals, Replay, ::testing::ValuesIn(ReplayCases()));

TEST(Replay, WithoutAJournalOrWithATornHeaderThereIsNothingToWrite) {
  TempDir dir;
  WriteFileBytes(dir.File("leden.dat"), "old");
  std::string problem;
  // A replay that finds no journal succeeds and does not make one.
  EXPECT_TRUE(ReplayJournal(dir.path(), problem, PosixFiles()));
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFileName)));
  // The entry itself is whole, so only the damaged header can be the reason that "new" is not
  // written.
  std::string journal = JournalBytes(kEpoch, {OneRange("leden.dat", 0, "new")});
  journal[3] = 'X';  // a header is written only after the files were synced
  WriteFileBytes(dir.File(kJournalFileName), journal);
  EXPECT_TRUE(ReplayJournal(dir.path(), problem, PosixFiles()));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), "old");
}

// A failing disk during the replay: reported, and the next start writes
// everything (the journal stays unless the files were synced already). A
// close that reports a lost write fails the replay as well; one of a file
// only read does not.
TEST(Replay, EveryFailingStepOrCloseKeepsTheJournalForTheNextTry) {
  // One change overwrites the start of an existing file and the other makes a new file, so the
  // failing steps cover both ways of writing.
  const std::vector<JournalChange> changes = {{OneRange("leden.dat", 0, std::string(133, 'A'))},
                                              {OneRange("week1315.dat", 45504, kDay, true)}};
  int failedCloses = 0;
  for (const bool closes : {false, true}) {
    for (int error : testing::MediumErrors()) {
      // Call n fails, with a fresh folder for every n. The loop ends at the first n that is past
      // the last call of the replay, when nothing has failed any more. The limit of 50 catches a
      // replay that keeps trying.
      for (int n = 1;; ++n) {
        ASSERT_LT(n, 50) << "the replay never ends";
        TempDir dir;
        WriteFileBytes(dir.File("leden.dat"), std::string(266, 'o'));
        WriteFileBytes(dir.File(kJournalFileName), testing::JournalChangesBytes(kEpoch, changes));
        FaultyFiles files = closes ? FaultyFiles::FailingClose(n, error) : FaultyFiles(n, error);
        std::string problem;
        const bool replayed = ReplayJournal(dir.path(), problem, files);
        if (!files.Failed()) {
          EXPECT_TRUE(replayed);
          break;
        }
        const std::string where =
            std::string(closes ? "close " : "step ") + std::to_string(n) + ", " + std::strerror(error);
        // A replay may succeed in spite of a failing close when the file was only read. It must
        // then report nothing; in the other cases it must fail and give the system's error text.
        if (closes && replayed) {
          EXPECT_EQ(problem, "") << where;
        } else {
          EXPECT_FALSE(replayed) << where;
          EXPECT_NE(problem.find(std::strerror(error)), std::string::npos) << where << ": " << problem;
          if (closes) ++failedCloses;
        }
        // The next start, with a healthy disk, must bring the files to the same end whether the
        // first try stopped early, stopped late or was done.
        ASSERT_TRUE(ReplayJournal(dir.path(), problem, PosixFiles())) << where << ": " << problem;
        EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), std::string(133, 'A') + std::string(133, 'o'))
            << where;
        EXPECT_EQ(ReadFileBytes(dir.File("week1315.dat")).substr(45504), kDay) << where;
      }
    }
  }
  EXPECT_GT(failedCloses, 0) << "no close of a written file was found failing";
}

// What quorim-data, the serving side and the terminal's own loads see when a
// save is committed but not (or only half) in place: the journal's bytes,
// without anything being written.
TEST(JournalReaders, SeeCommittedSavesThatAreNotInPlaceYet) {
  TestTerminal tt;
  // Ten records, so the file ends two records short of member 12. Member 11 lies in the gap, held
  // by neither the file nor the journal.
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
      JournalBytes(kEpoch, {OneRange("leden.dat", 11 * kMemberRecordSize, record),
                            OneRange("week1315.dat", 3 * static_cast<long long>(day.size()), day, true)});
  WriteFileBytes(tt.dir.File(kJournalFileName), journal);

  MemberTable members;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), members, error)) << error;
  EXPECT_EQ(members[12], m);
  // The gap between the end of the file and the journal's range reads as an empty record, not as
  // an error.
  EXPECT_EQ(members[11], MemberRecord{});
  DayBoard read;
  ASSERT_TRUE(ReadDayFromDirectory(tt.dir.path(), "04-10-2013", read, error)) << error;
  EXPECT_EQ(read[20].Status, saved[20].Status);
  EXPECT_EQ(read[20].Players, saved[20].Players);
  // The journal has bytes for Wednesday alone. Laying them over the missing week file must not let
  // them show up in another day.
  LoadDay(tt.t(), "04-09-2013");  // Tuesday of the same file: not in the journal
  EXPECT_EQ(tt.t().Day[20].Status[2], 0);

  // Reading is all that happened: no record file was written or made, and the journal was neither
  // emptied nor marked.
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")), oldMembers);
  EXPECT_FALSE(std::filesystem::exists(tt.dir.File("week1315.dat")));
  EXPECT_EQ(ReadFileBytes(tt.dir.File(kJournalFileName)), journal);
}

TEST(JournalReaders, AnUnreadableJournalFailsTheRead) {
  TempDir dir;
  WriteFileBytes(dir.File("leden.dat"), std::string(133, 'a'));
  // A folder under the journal's name cannot be read as a file. The read has to fail and name the
  // journal, because the member file alone might lack a committed save.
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
    // Goes round members 1 to 10: booking 91 is member 2, booking 99 is member 10 and booking 100
    // is member 1.
    const int n = 1 + i % 10;
    tt.t().Members[n].TurnsUsed = static_cast<int16>(i);
    ASSERT_TRUE(SaveDay(tt.t(), "04-10-2013")) << i;
    ASSERT_TRUE(SaveMember(tt.t(), n)) << i;
  }
  const std::string journal = ReadFileBytes(tt.dir.File(kJournalFileName));
  EXPECT_EQ(journal.size(), kJournalFileBytes);
  const std::size_t used = UsedSlots(journal).size() / kJournalPage;
  // The journal holds the saves made after the last checkpoint: at least one, and fewer slots than
  // the checkpoint size allows.
  EXPECT_GT(used, 0u);
  EXPECT_LT(used, kJournalCheckpointBytes / kJournalPage);
  // The files alone, without the journal, hold the last saves.
  std::filesystem::remove(tt.dir.File(kJournalFileName));
  DayBoard day;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(tt.dir.path(), "04-10-2013", day, error));
  EXPECT_EQ(day[20].Players[0], kBookings);
  MemberTable members;
  ASSERT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), members, error));
  // The last ten bookings touch each of the ten members once, so every member must hold the number
  // of its own last booking.
  for (int i = kBookings - 9; i <= kBookings; ++i) EXPECT_EQ(members[1 + i % 10].TurnsUsed, i);
}

// Saves of bookings through a terminal's file calls, the files after each.
class BookingRun {
 public:
  // The seed fixes the bookings and the pages lost later, so a failing case can be run again. Both
  // files exist at full size from the start, and the first entry of the history is their state
  // before any booking.
  explicit BookingRun(std::uint32_t seed) : random_(seed) {
    week_ = Pattern(336 * kWeekSlotRecordSize, 3);
    members_ = Pattern(kMaxMember * kMemberRecordSize, 5);
    WriteFileBytes(dir_.File("week1315.dat"), week_);
    WriteFileBytes(dir_.File("leden.dat"), members_);
    history_.push_back({week_, members_});
  }
  // One booking: a few bytes of one record of Wednesday and of one member.
  void Book() {
    std::uniform_int_distribution<int> slot(0, 47), member(0, kMaxMember - 1), byte(0, 255);
    std::string day = week_.substr(kWednesday, kDay.size());
    // Both changed bytes lie in the same record, at 2 and at 34, so what they commit stays small.
    // A random byte may equal the old one, and then it is no change.
    const auto at = static_cast<std::size_t>(slot(random_)) * kWeekSlotRecordSize;
    day[at + 34] = static_cast<char>(byte(random_));
    day[at + 2] = static_cast<char>(byte(random_));
    const auto record = static_cast<long long>(member(random_)) * kMemberRecordSize;
    std::string m = members_.substr(static_cast<std::size_t>(record), kMemberRecordSize);
    m[62] = static_cast<char>(byte(random_));
    std::string error;
    // The week file and the member file are saved as two changes, through the same file calls,
    // which carry what the terminal knows of the journal from one booking to the next.
    ASSERT_TRUE(WriteFileAt(dir_.File("week1315.dat"), kWednesday, day, error, files_)) << error;
    ASSERT_TRUE(WriteFileAt(dir_.File("leden.dat"), record, m, error, files_)) << error;
    // The expected files are updated after both saves succeeded. A failed ASSERT above leaves the
    // function before this point.
    week_.replace(kWednesday, day.size(), day);
    members_.replace(static_cast<std::size_t>(record), m.size(), m);
    std::uint64_t epoch = 0;
    UsedSlots(ReadFileBytes(dir_.File(kJournalFileName)), &epoch);
    // The history grows two lines further down, so its size here is the index that the state after
    // this booking will get. Moving this behind the push_back would make it one too high.
    if (epoch != epoch_) synced_ = history_.size();  // a checkpoint synced the files
    epoch_ = epoch;
    history_.push_back({week_, members_});
  }
  // A power cut: each page of the files as it was at some moment since the
  // last sync, as the writeback happened to leave it.
  void LoseUnsyncedPages() {
    // Draws from the last synced state up to the newest one, both included. Older states cannot
    // come back, as a sync has put them behind.
    std::uniform_int_distribution<std::size_t> when(synced_, history_.size() - 1);
    for (int f = 0; f < 2; ++f) {
      std::string disk = history_[synced_][f];
      for (std::size_t page = 0; page * kJournalPage < disk.size(); ++page) {
        // Drawn anew for each page, so a later page may be older than the one before it, and a
        // record across a page border may be half new.
        const std::string& then = history_[when(random_)][f];
        // The last page of a file may be shorter than a full one. The files keep their size
        // through all bookings, so the same place in `then` has just as many bytes.
        disk.replace(page * kJournalPage, std::min(kJournalPage, disk.size() - page * kJournalPage), then,
                     page * kJournalPage, kJournalPage);
      }
      WriteFileBytes(dir_.File(f == 0 ? "week1315.dat" : "leden.dat"), disk);
    }
  }
  const TempDir& dir() const { return dir_; }
  const std::string& week() const { return week_; }
  const std::string& members() const { return members_; }
  FileOps& files() { return files_; }

 private:
  static constexpr long long kWednesday = 3 * 48 * kWeekSlotRecordSize;
  // Seven and 251 have no common factor, so the pattern repeats after 251 bytes. Bytes written at
  // a wrong offset therefore differ from the expected ones, unless they are off by a multiple of
  // 251.
  static std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) % 251);
    return bytes;
  }
  // Declared before files_ and so destroyed after it: the folder outlives the file calls that work
  // in it.
  TempDir dir_;
  TerminalFiles files_{PosixFiles()};
  std::mt19937 random_;
  std::string week_, members_;
  // The week file at [0] and the member file at [1], one pair for each state: index 0 before any
  // booking, then one more after each booking.
  std::vector<std::array<std::string, 2>> history_;
  // The index in the history of the state that counts as safely on the disk; pages are lost from
  // there on.
  std::size_t synced_ = 0;
  std::uint64_t epoch_ = 0;
};

struct PowerCut {
  const char* name;
  std::uint32_t seed;
  int bookings;
};

void PrintTo(const PowerCut& c, std::ostream* os) { *os << c.name; }

class SaveJournalPowerCut : public ::testing::TestWithParam<PowerCut> {};

// A booking commits only the bytes it changes, so the replay must rebuild
// every other byte of a day from the entries before it and the files as the
// last checkpoint synced them, however the writeback left the pages.
TEST_P(SaveJournalPowerCut, TheReplayRebuildsEveryFileFromWhateverPagesReachedTheDisk) {
  const PowerCut& c = GetParam();
  BookingRun run(c.seed);
  // An ASSERT inside Book ends just Book. Without this wrapper the loop would go on with expected
  // files that no longer match the folder.
  for (int i = 0; i < c.bookings; ++i) ASSERT_NO_FATAL_FAILURE(run.Book());
  const std::vector<JournalEntry> entries = CommittedEntries(ReadFileBytes(run.dir().File(kJournalFileName)));
  ASSERT_FALSE(entries.empty());
  for (const JournalEntry& e : entries) {
    std::size_t bytes = 0;
    for (const ByteRange& r : e.ranges) bytes += r.bytes.size();
    if (e.name == "week1315.dat") {
      // The two changed bytes are 32 apart. Even joined into one range they carry 33 bytes, from 2
      // to 34, far below a whole day.
      EXPECT_LT(bytes, 64u) << "a booking commits what it changes of the day";
    } else {
      // The booking changes one byte of the member, yet the whole record is committed.
      EXPECT_EQ(bytes, kMemberRecordSize) << "a record fits one slot whole";
    }
  }
  run.LoseUnsyncedPages();
  std::string problem;
  ASSERT_TRUE(ReplayJournal(run.dir().path(), problem, PosixFiles())) << problem;
  // Compared as a truth value, so that a failure does not print two whole files.
  EXPECT_TRUE(ReadFileBytes(run.dir().File("week1315.dat")) == run.week()) << "the week file";
  EXPECT_TRUE(ReadFileBytes(run.dir().File("leden.dat")) == run.members()) << "the member file";
}

INSTANTIATE_TEST_SUITE_P(Bookings, SaveJournalPowerCut,
                         ::testing::Values(PowerCut{"a cut after a few bookings", 1, 5},
                                           PowerCut{"a cut after many bookings", 2, 30},
                                           PowerCut{"a cut after a checkpoint and more bookings", 3, 45},
                                           PowerCut{"another cut after a checkpoint", 4, 70}));

// The file calls of a terminal whose in-place writes to one file fail.
class FailingInPlace : public PosixFileOps {
 public:
  explicit FailingInPlace(std::string name) : name_(std::move(name)) {}
  // Remembers the descriptor when a file whose path ends in the name is opened for writing. Opens
  // for reading and opens of the journal pass unmarked, so the commit succeeds and the write in
  // place fails.
  int Open(const std::string& path, int flags, unsigned mode) override {
    const int fd = PosixFileOps::Open(path, flags, mode);
    if ((flags & O_ACCMODE) != O_RDONLY && path.size() >= name_.size() &&
        path.compare(path.size() - name_.size(), name_.size(), name_) == 0) {
      target_ = fd;
    }
    return fd;
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    if (fd == target_ && failing_) {
      // Fails the way the system call does, with -1 and the reason in errno, so the code under
      // test takes its normal path for errors.
      errno = EIO;
      return -1;
    }
    return PosixFileOps::WriteAt(fd, bytes, size, offset);
  }
  int Close(int fd) override {
    // The system gives out closed descriptor numbers again. If the number were kept, writes to the
    // next file opened under it, perhaps the journal, would fail as well.
    if (fd == target_) target_ = -1;
    return PosixFileOps::Close(fd);
  }
  void Heal() { failing_ = false; }
  void Fail() { failing_ = true; }

 private:
  std::string name_;
  int target_ = -1;
  // Starts out failing; a test that needs good writes first has to call Heal.
  bool failing_ = true;
};

// Counts the file's bytes that an entry carries, without the headers of its ranges, so it can be
// compared with the size of a change or of a day.
std::size_t CommittedBytes(const JournalEntry& e) {
  std::size_t bytes = 0;
  for (const ByteRange& r : e.ranges) bytes += r.bytes.size();
  return bytes;
}

// After an in-place write failed, the file lacks an entry: later saves must
// not commit just their changes against it, until a checkpoint has put it
// in place.
TEST(SaveJournal, AfterAFailedInPlaceWriteSavesCommitTheirBytesWholeUntilACheckpoint) {
  TempDir dir;
  const std::string path = dir.File("week1315.dat");
  WriteFileBytes(path, std::string(336 * kWeekSlotRecordSize, '\0'));
  std::string day(48 * kWeekSlotRecordSize, 'a'), error;
  const long long wednesday = 3 * static_cast<long long>(day.size());
  TerminalFiles good(PosixFiles());
  ASSERT_TRUE(WriteFileAt(path, wednesday, day, error, good)) << error;
  FailingInPlace calls("week1315.dat");
  TerminalFiles failing(calls);
  day[5] = 'b';
  // Emptied first, so the text found below comes from this save. The call returns true and still
  // fills `error`, as a notice that the write in place was put off.
  error.clear();
  EXPECT_TRUE(WriteFileAt(path, wednesday, day, error, failing)) << "committed: done";
  EXPECT_NE(error.find("bewaard in"), std::string::npos) << error;
  calls.Heal();
  day[700] = 'c';
  ASSERT_TRUE(WriteFileAt(path, wednesday, day, error, failing)) << error;
  std::vector<JournalEntry> entries = CommittedEntries(ReadFileBytes(dir.File(kJournalFileName)));
  // The three entries are the first save by other file calls, the save that failed in place, and
  // the one after it.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(CommittedBytes(entries[entries.size() - 2]), 1u) << "the failed save: just its change";
  EXPECT_EQ(CommittedBytes(entries.back()), day.size()) << "the save after it: the whole day";

  std::string problem;
  ASSERT_TRUE(CheckpointJournal(dir.path(), problem, failing)) << problem;
  EXPECT_EQ(ReadFileBytes(path).substr(static_cast<std::size_t>(wednesday), day.size()), day);
  day[900] = 'd';
  ASSERT_TRUE(WriteFileAt(path, wednesday, day, error, failing)) << error;
  entries = CommittedEntries(ReadFileBytes(dir.File(kJournalFileName)));
  // The checkpoint emptied the journal, so the save just made is alone in it. It carries one byte
  // because the file can again be compared with.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(CommittedBytes(entries[0]), 1u) << "after the checkpoint: just the change again";
}

// The terminal's own reads skip the journal while its replay and saves left
// the files holding it, and look at it again once a save could not be put in
// place.
TEST(SaveJournal, TheTerminalsReadsLookAtTheJournalOnlyWhenItsFilesLackAnEntry) {
  TempDir dir;
  const std::string path = dir.File("week1315.dat");
  FailingInPlace calls("week1315.dat");
  calls.Heal();
  // Real terminal calls that also note whether the journal was opened, which is how the test tells
  // a read that skipped it from one that looked.
  struct Opens : TerminalFiles {
    using TerminalFiles::TerminalFiles;
    int Open(const std::string& p, int flags, unsigned mode) override {
      journalOpened = journalOpened || p.find(kJournalFileName) != std::string::npos;
      return TerminalFiles::Open(p, flags, mode);
    }
    bool journalOpened = false;
  } files(calls);
  auto readSeesJournal = [&](const std::string& expected) {
    // Reset for each read, because the saves in between open the journal too.
    files.journalOpened = false;
    std::string bytes, error;
    EXPECT_EQ(ReadFileAt(path, 0, expected.size(), bytes, error, files), ReadOutcome::Read) << error;
    EXPECT_EQ(bytes, expected);
    return files.journalOpened;
  };
  std::string problem, error;
  // The replay is what tells these file calls that the files hold everything. It comes before the
  // first read, and having no journal to replay is enough.
  ASSERT_TRUE(ReplayJournal(dir.path(), problem, files)) << problem;  // no journal yet
  WriteFileBytes(path, "before");
  EXPECT_FALSE(readSeesJournal("before"));
  ASSERT_TRUE(WriteFileAt(path, 0, "saved", error, files)) << error;
  EXPECT_FALSE(readSeesJournal("saved"));

  calls.Fail();
  EXPECT_TRUE(WriteFileAt(path, 0, "newer", error, files)) << "committed: done";
  // The disk works again, but nothing has put the entry in place yet. The next read must still go
  // through the journal, until the checkpoint below writes the entry.
  calls.Heal();
  EXPECT_TRUE(readSeesJournal("newer")) << "the file lacks it: only the journal has it";
  ASSERT_TRUE(CheckpointJournal(dir.path(), problem, files)) << problem;
  EXPECT_FALSE(readSeesJournal("newer"));
}

// Week files stay open for reading between reads; a file removed behind the
// terminal's back is read by its name again once the terminal writes it.
TEST(SaveJournal, TheTerminalsReadsFollowTheFileItsWritesMake) {
  TempDir dir;
  const std::string path = dir.File("week1315.dat");
  TerminalFiles files(PosixFiles());
  std::string problem, bytes, error;
  ASSERT_TRUE(ReplayJournal(dir.path(), problem, files)) << problem;
  WriteFileBytes(path, "first");
  // The first read opens the week file and keeps it open; the count of handles below shows that it
  // stayed.
  ASSERT_EQ(ReadFileAt(path, 0, 5, bytes, error, files), ReadOutcome::Read) << error;
  EXPECT_EQ(bytes, "first");
  EXPECT_EQ(files.Handles()->size(), 1u);
  // A removed file stays readable through a descriptor that is still open. A handle kept past the
  // next write would go on giving "first", while the name belongs to a new file.
  std::filesystem::remove(path);
  ASSERT_TRUE(WriteFileAt(path, 0, "again", error, files)) << error;
  ASSERT_EQ(ReadFileAt(path, 0, 5, bytes, error, files), ReadOutcome::Read) << error;
  EXPECT_EQ(bytes, "again");
}

// What a reader makes of an entry the file does not hold, by the mark at the
// journal's end.
struct MarkCase {
  const char* name;
  // Whether a mark is written behind the entry. Without one, `boot` is not used.
  bool mark;
  std::string boot;
  // What the reader should return: true for the file's own bytes, false for the journal's bytes
  // laid over them.
  bool fileAsItIs;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class JournalMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(JournalMark, TellsAReaderWhetherTheFileHoldsTheJournal) {
  const MarkCase& c = GetParam();
  TempDir dir;
  WriteFileBytes(dir.File("leden.dat"), std::string(kMemberRecordSize, 'f'));
  // The file holds 'f' and the entry 'j'. A rightly marked journal would agree with its file; here
  // they differ on purpose, so the bytes that come back tell which one the reader went by.
  std::string journal = JournalBytes(kEpoch, {OneRange("leden.dat", 0, std::string(kMemberRecordSize, 'j'))});
  // The entry takes slot 0, so the journal ends at slot 1. A mark for any other end would be
  // refused for that reason, and the boot id would not be tested.
  if (c.mark) journal += EncodeInPlaceMark({kEpoch, 1, c.boot});
  journal.resize(kJournalFileBytes, '\0');
  WriteFileBytes(dir.File(kJournalFileName), journal);
  std::string bytes, error;
  ASSERT_EQ(ReadFileAt(dir.File("leden.dat"), 0, kMemberRecordSize, bytes, error), ReadOutcome::Read)
      << error;
  EXPECT_EQ(bytes, std::string(kMemberRecordSize, c.fileAsItIs ? 'f' : 'j'));
}

INSTANTIATE_TEST_SUITE_P(
    Readers, JournalMark,
    ::testing::Values(MarkCase{"without a mark the journal is laid over the file", false, BootId(), false},
                      MarkCase{"a mark of this boot says the file holds it", true, BootId(), true},
                      MarkCase{"a mark from before a restart is not believed", true, "another boot id!",
                               false}));

// A replay by other file calls than the terminal's moves the journal on
// under the terminal's cursor; its next save must find the new end.
TEST(SaveJournal, ACursorLeftBehindByAReplayElsewhereIsNotTrusted) {
  TestTerminal tt;
  // Three saves move the terminal's own idea of the journal's end three slots on.
  for (int n : {1, 2, 3}) {
    tt.t().Members[n].Kind = kMember;
    ASSERT_TRUE(SaveMember(tt.t(), n));
  }
  std::string problem;
  // This replay empties the journal, and the terminal's file calls are not told. If the next save
  // still went to the old place, a scan from the first slot would not reach it, and the save would
  // be lost in a crash.
  ASSERT_TRUE(ReplayJournal(tt.dir.path(), problem, PosixFiles())) << problem;
  tt.t().Members[9].Kind = kCoach;
  ASSERT_TRUE(SaveMember(tt.t(), 9));
  const std::vector<JournalEntry> entries = CommittedEntries(ReadFileBytes(tt.dir.File(kJournalFileName)));
  // One entry means that the save was found from the start of the emptied journal and that the
  // three older ones no longer count. Its offset, eight records in, is that of member 9.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].ranges[0].offset, 8 * kMemberRecordSize);
  // With the member file emptied, member 9 can come back from the journal alone, which proves that
  // the entry is of use to a later start and not just present.
  WriteFileBytes(tt.dir.File("leden.dat"), "");  // nothing of it reached the disk
  ASSERT_TRUE(ReplayJournal(tt.dir.path(), problem, PosixFiles())) << problem;
  MemberTable members;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), members, error));
  EXPECT_EQ(members[9].Kind, kCoach);
}

}  // namespace
}  // namespace quorim
