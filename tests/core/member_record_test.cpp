/*
 * Pins down the 133-byte member record and the rules for loading it from leden.dat and saving it
 * there. HandRecord lays out one record by offset, independently of the pack and unpack code, and
 * is the input for many of the tests. A load fills the terminal's table by position in the file,
 * and a save writes a single record, only when its bytes differ from those last read or written.
 * Counting and failing file services show when the disk is touched. In client mode the record goes
 * to the link and the file is left alone.
 */
#include "core/member_record.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "support/bytes.h"
#include "support/counting_files.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::GetInt16;
using testing::PutInt16;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

// The sum of the field widths: the last field starts at 103 and is 30 bytes long. Member n starts
// at (n - 1) * 133.
constexpr std::size_t kRecord = 133;

// One record written by hand, field by field at its offset.
std::string HandRecord() {
  // The fields below cover all 133 bytes, so no question mark is left over. One that shows up
  // would point to a gap in the layout.
  std::string r(kRecord, '?');
  r.replace(0, 16, "Jan Peeters     ");
  // The length of 6 is needed because the bytes include zeros, at which a plain C string would
  // end.
  r.replace(16, 16, std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' '));
  PutInt16(r, 32, -7);
  PutInt16(r, 34, 12);
  PutInt16(r, 36, 3);
  PutInt16(r, 38, 0x41);
  r.replace(40, 10, "01-09-2012");
  r.replace(50, 10, "31-08-2013");
  PutInt16(r, 60, 3);
  PutInt16(r, 62, 1);
  r.replace(64, 10, "10-04-2013");
  PutInt16(r, 74, 37);
  PutInt16(r, 76, 4);
  // Five bytes wide, so the numbers that follow start at odd offsets such as 83 and 85 and cannot
  // be read as aligned 16-bit values.
  r.replace(78, 5, "1234 ");
  PutInt16(r, 83, 1);
  PutInt16(r, 85, 4);
  PutInt16(r, 87, 38);
  r.replace(89, 10, "09-04-2013");
  PutInt16(r, 99, 36);
  PutInt16(r, 101, 2);
  r.replace(103, 30, "*" + std::string(29, ' '));
  return r;
}

TEST(MemberFile, UnpacksTheLayoutIncludingUnalignedNumbers) {
  std::string bytes = HandRecord();
  MemberRecord m = UnpackMemberRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
  EXPECT_EQ(m.Name, "Jan Peeters     ");
  EXPECT_EQ(m.TouchId.substr(0, 6), std::string("\x4A\x33\x00\x00\x0C\x7E", 6));
  EXPECT_EQ(m.SpareNumber, -7);
  EXPECT_EQ(m.TurnLimit, 12);
  EXPECT_EQ(m.TurnsUsed, 3);
  EXPECT_EQ(m.PlayDays, 0x41);
  EXPECT_EQ(m.ValidFrom, "01-09-2012");
  EXPECT_EQ(m.ValidUntil, "31-08-2013");
  EXPECT_EQ(m.Kind, 3);
  EXPECT_EQ(m.HasReservation, 1);
  EXPECT_EQ(m.ReservationDate, "10-04-2013");
  EXPECT_EQ(m.ReservationSlot, 37);
  EXPECT_EQ(m.ReservationCourt, 4);
  EXPECT_EQ(m.SecretCode, "1234 ");
  EXPECT_EQ(m.TouchRequired, 1);
  EXPECT_EQ(m.FixedDay, 4);
  EXPECT_EQ(m.FixedSlot, 38);
  EXPECT_EQ(m.PlayDate, "09-04-2013");
  EXPECT_EQ(m.PlaySlot, 36);
  EXPECT_EQ(m.PlayState, 2);
  EXPECT_EQ(m.SpareText.size(), 30u);
  EXPECT_EQ(m.SpareText[0], '*');

  std::string packed(kRecord, '\0');
  PackMemberRecord(m, reinterpret_cast<unsigned char*>(packed.data()));
  // Packing must give back the same 133 bytes, which also catches a field that is read and written
  // at the same wrong width.
  EXPECT_EQ(packed, bytes);
}

TEST(MemberFile, TextsAreCutOrPaddedToTheirWidth) {
  MemberRecord m;
  SetField(m.Name, "Alexander Vandenbroucke");  // 23 characters
  // The first 16 of the 23 characters stay: "Alexander " takes 10 and "Vanden" the other 6.
  EXPECT_EQ(m.Name, "Alexander Vanden");
  SetField(m.Name, "Ann");
  EXPECT_EQ(m.Name, "Ann" + std::string(13, ' '));
  EXPECT_EQ(FitText("12345678", 5), "12345");
  // A field assigned with the wrong width still packs into its own bytes.
  m.Name = "Twenty characters ok";
  // Assigned directly, without SetField, so packing itself has to pad this one character to five.
  m.SecretCode = "9";
  m.Kind = 5;
  std::string packed(kRecord, '\0');
  PackMemberRecord(m, reinterpret_cast<unsigned char*>(packed.data()));
  EXPECT_EQ(packed.substr(0, 16), "Twenty character");
  EXPECT_EQ(packed.substr(78, 5), "9    ");
  // Kind lies behind the name that was too long; finding 5 at offset 60 shows that the name did
  // not push later fields along.
  EXPECT_EQ(GetInt16(packed, 60), 5);
}

TEST(MemberFile, LoadReadsRecordsOneToAThousand) {
  TestTerminal tt;
  std::string file(3 * kRecord, '\0');
  // Two whole records come before it, so member 3 starts at byte 266. Members 1 and 2 are all zero
  // bytes.
  file.replace(2 * kRecord, kRecord, HandRecord());  // member 3
  file += std::string(50, 'x');                       // half a record 4
  WriteFileBytes(tt.dir.File("leden.dat"), file);
  tt.t().Members[4].Kind = 5;  // replaced by the load: past the end is free
  LoadMembers(tt.t());
  EXPECT_EQ(tt.t().Members[3].Kind, 3);
  EXPECT_EQ(tt.t().Members[3].FixedSlot, 38);
  EXPECT_EQ(tt.t().Members[1], MemberRecord{});
  // The 50 bytes of an unfinished record are not loaded in part; the member becomes free as if the
  // file had ended before them.
  EXPECT_EQ(tt.t().Members[4], MemberRecord{});
  EXPECT_EQ(tt.t().Members[1000], MemberRecord{});
  // A free record has texts of zero bytes at full width, not blanks. WipeMember, in contrast,
  // leaves blanks.
  EXPECT_EQ(tt.t().Members[1000].Name, std::string(16, '\0'));
  EXPECT_TRUE(tt.ui.problems.empty());
}

TEST(MemberFile, MissingFileLeavesTheTableFree) {
  TestTerminal tt;
  LoadMembers(tt.t());
  EXPECT_EQ(tt.t().Members[1], MemberRecord{});
  EXPECT_TRUE(tt.ui.problems.empty());
}

TEST(MemberFile, LoadDoesNothingInClientMode) {
  TestTerminal tt;
  WriteFileBytes(tt.dir.File("leden.dat"), HandRecord());
  tt.t().settings.ClientMode = true;
  LoadMembers(tt.t());
  EXPECT_EQ(tt.t().Members[1].Kind, 0);
}

TEST(MemberFile, SaveRewritesOnlyItsRecord) {
  TestTerminal tt;
  std::string file(1000 * kRecord, '\0');
  // The pattern repeats every 253 bytes, which does not fit the record length of 133, so
  // neighbouring records differ and a write at the wrong place shows up.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>((i * 13 + 1) % 253);
  WriteFileBytes(tt.dir.File("leden.dat"), file);
  std::string bytes = HandRecord();
  tt.t().Members[500] = UnpackMemberRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
  ASSERT_TRUE(SaveMember(tt.t(), 500));
  std::string after = ReadFileBytes(tt.dir.File("leden.dat"));
  ASSERT_EQ(after.size(), file.size());
  EXPECT_EQ(after.substr(0, 499 * kRecord), file.substr(0, 499 * kRecord));
  // Record 500 starts at 499 * 133 = 66367. The checks before and after this one cover the bytes
  // on both sides of it.
  EXPECT_EQ(after.substr(499 * kRecord, kRecord), bytes);
  EXPECT_EQ(after.substr(500 * kRecord), file.substr(500 * kRecord));
}

TEST(MemberFile, SaveCreatesTheFileAndTakesTheSpare) {
  TestTerminal tt;
  tt.t().Members[2].Kind = 4;
  ASSERT_TRUE(SaveMember(tt.t(), 2));
  std::string after = ReadFileBytes(tt.dir.File("leden.dat"));
  // Saving member 2 into a missing file also creates the room for member 1, giving 266 bytes.
  ASSERT_EQ(after.size(), 2 * kRecord);
  EXPECT_EQ(GetInt16(after, kRecord + 60), 4);
  ASSERT_TRUE(SaveMember(tt.t(), kSpareMember));
  // The spare is number 1001 and has its own record behind the thousand members, so the file grows
  // to 133133 bytes.
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")).size(), 1001 * kRecord);
  // The load reads 1..1000 only.
  tt.t().Members[kSpareMember].Kind = 0;
  LoadMembers(tt.t());
  EXPECT_EQ(tt.t().Members[2].Kind, 4);
}

TEST(MemberFile, SaveRefusesNumbersOutsideTheTable) {
  TestTerminal tt;
  // Number 0 is a valid index of the table but has no place in the file, as records start at
  // member 1. Number 1002 is the first one past the spare.
  for (int n : {0, -1, 1002, 32767}) EXPECT_FALSE(SaveMember(tt.t(), n)) << n;
  EXPECT_TRUE(ReadFileBytes(tt.dir.File("leden.dat")).empty());
}

TEST(MemberFile, SaveFailureIsReported) {
  TestTerminal tt;
  // This folder was never made, so the save cannot create its file there. The problem shown to the
  // user must name the file.
  tt.t().settings.DataDirectory = tt.dir.File("gone/");
  EXPECT_FALSE(SaveMember(tt.t(), 1));
  ASSERT_EQ(tt.ui.problems.size(), 1u);
  EXPECT_NE(tt.ui.problems[0].find("leden.dat"), std::string::npos);
}

// A save writes (and syncs) only a record whose bytes the file does not hold
// already, as the program last read or wrote them.
struct WriteCase {
  const char* name;
  bool fileHoldsTheMembers;   // leden.dat with members 1..3 exists at the start
  void (*change)(Terminal&);  // before the save of member 2
  // Whether the save of member 2 is expected to change the disk.
  bool written;
};

class WriteOnlyWhatChanged : public ::testing::TestWithParam<WriteCase> {};

void NoChange(Terminal&) {}
void OneMoreTurn(Terminal& t) { ++t.Members[2].TurnsUsed; }
// The date already fills its ten characters, so trimming and fitting it again gives the same
// bytes. The save compares bytes and does not care that the field was assigned.
void DateToItself(Terminal& t) {
  SetField(t.Members[2].ReservationDate, TrimRight(t.Members[2].ReservationDate));
}
void SavedOnceBefore(Terminal& t) {
  t.Members[2].Kind = kCoach;
  SaveMember(t, 2);
}
// Googletest builds the test names from this, so the case names may hold only letters, digits and
// underscores.
std::string WriteCaseName(const ::testing::TestParamInfo<WriteCase>& c) { return c.param.name; }
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

TEST_P(WriteOnlyWhatChanged, ComparesWithTheBytesLastReadOrWritten) {
  const WriteCase& c = GetParam();
  // Declared before the terminal, which gets a pointer to it through the services, so that it is
  // destroyed after the terminal.
  testing::CountingFiles files;
  TestTerminal tt;
  Services s;
  s.files = &files;
  tt.UseServices(s);
  if (c.fileHoldsTheMembers) {
    std::string file = HandRecord() + HandRecord() + HandRecord();
    WriteFileBytes(tt.dir.File("leden.dat"), file);
    LoadMembers(tt.t());
  }
  c.change(tt.t());
  // Forgets the steps of the load and of the save that SavedOnceBefore makes itself; only the save
  // below is counted.
  files.Reset();
  EXPECT_TRUE(SaveMember(tt.t(), 2)) << c.name;
  EXPECT_EQ(files.writeSteps > 0, c.written) << c.name;
  MemberTable stored;
  std::string error;
  // Reads the file afresh, so a skipped write is also shown to have left the file equal to the
  // record in memory.
  ASSERT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), stored, error));
  EXPECT_EQ(stored[2], tt.t().Members[2]) << c.name;
}

// In the last case nothing was loaded and no file exists, so there are no known bytes to compare
// with and even a free record has to be written.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteOnlyWhatChanged,
    ::testing::Values(WriteCase{"AnUnchangedLoadedRecordIsNotWritten", true, NoChange, false},
                      WriteCase{"AChangedFieldIsWritten", true, OneMoreTurn, true},
                      WriteCase{"AFieldSetToItsOwnValueIsNotWritten", true, DateToItself, false},
                      WriteCase{"ARecordSavedAgainUnchangedIsNotWrittenAgain", true, SavedOnceBefore, false},
                      WriteCase{"ARecordTheFileDoesNotHoldIsWrittenEvenWhenFree", false, NoChange, true}),
    WriteCaseName);

TEST(MemberFile, AFailedSaveLeavesTheRecordAsTheFileHeldItAndTheNextSaveWritesIt) {
  testing::FaultyFiles failing(1);  // only the first step that changes the disk fails
  TestTerminal tt;
  Services s;
  s.files = &failing;
  tt.UseServices(s);
  WriteFileBytes(tt.dir.File("leden.dat"), HandRecord());
  LoadMembers(tt.t());
  // A copy taken before the change, used below both to compare with and to put the record back.
  const MemberRecord loaded = tt.t().Members[1];
  tt.t().Members[1].TurnsUsed = 40;
  EXPECT_FALSE(SaveMember(tt.t(), 1));
  EXPECT_EQ(ReadFileBytes(tt.dir.File("leden.dat")), HandRecord());
  MemberRecord stored;
  std::string error;
  // StoredMember answers with what the file holds, so the 40 that is still in memory must not
  // appear here.
  ASSERT_TRUE(StoredMember(tt.t(), 1, stored, error)) << error;
  EXPECT_EQ(stored, loaded);
  // Back to what was loaded: nothing of the failed save reached the file.
  tt.t().Members[1] = loaded;
  int steps = failing.steps();
  EXPECT_TRUE(SaveMember(tt.t(), 1));
  // An equal step count means that the disk was not touched. Had the failed save been noted as
  // written, the loaded record would seem changed and be written again.
  EXPECT_EQ(failing.steps(), steps);
  // The same change as in the failed save. It must count as new, or the save would be skipped and
  // the 40 would never reach the file.
  tt.t().Members[1].TurnsUsed = 40;
  steps = failing.steps();
  EXPECT_TRUE(SaveMember(tt.t(), 1));
  EXPECT_GT(failing.steps(), steps);
  ASSERT_TRUE(StoredMember(tt.t(), 1, stored, error)) << error;
  EXPECT_EQ(stored.TurnsUsed, 40);
}

// Stands in for the link to the server and notes the member numbers it is asked to store.
class StoringLink : public LinkClient {
 public:
  std::vector<int> stored;
  void StoreMember(LinkTerminal&, int16 member) override { stored.push_back(member); }
};

TEST(MemberFile, ClientModeSendsTheRecordInstead) {
  testing::TempDir dir;
  StoringLink link;
  Services services;
  services.link = &link;
  Terminal t(services);
  t.settings.DataDirectory = dir.path();
  t.settings.ClientMode = true;
  EXPECT_TRUE(SaveMember(t, 12));
  EXPECT_EQ(link.stored, std::vector<int>{12});
  EXPECT_TRUE(ReadFileBytes(dir.File("leden.dat")).empty());
  // The range check also holds in client mode and comes before the link is used, so the list still
  // has one entry.
  EXPECT_FALSE(SaveMember(t, 1002));
  EXPECT_EQ(link.stored.size(), 1u);
}

TEST(MemberRecord, WipeKeepsTheFixedHour) {
  std::string bytes = HandRecord();
  MemberRecord m = UnpackMemberRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
  WipeMember(m);
  EXPECT_EQ(m.Name, std::string(16, ' '));
  EXPECT_EQ(m.TouchId, std::string(16, ' '));
  EXPECT_EQ(m.SecretCode, std::string(5, ' '));
  EXPECT_EQ(m.SpareText, std::string(30, ' '));
  EXPECT_EQ(m.ReservationDate, std::string(10, ' '));
  EXPECT_EQ(m.PlayDate, std::string(10, ' '));
  // The first valid day lies after the last one, so no date can fall within the period of a wiped
  // member.
  EXPECT_EQ(m.ValidFrom, "31-12-2030");
  EXPECT_EQ(m.ValidUntil, "01-01-2002");
  EXPECT_EQ(m.Kind, 0);
  EXPECT_EQ(m.TurnLimit, 0);
  EXPECT_EQ(m.SpareNumber, 0);
  EXPECT_EQ(m.PlayState, 0);
  // The fixed day and slot are the values from HandRecord; the wipe must not clear them with the
  // rest.
  EXPECT_EQ(m.FixedDay, 4);
  EXPECT_EQ(m.FixedSlot, 38);
}

TEST(MemberRecord, KindCaptions) {
  // The index is the kind. Kinds 5, 7 and 8 share one caption, and kind 0 has none, like a number
  // outside the list.
  const char* want[] = {"", "Jeugd", "Lesgever", "Lid", "DagLid", "Manag.", "Event", "Manag.", "Manag."};
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(KindCaption(k), want[k]) << k;
  EXPECT_EQ(KindCaption(-1), "");
}

TEST(MemberTable, RangeIsZeroToTheSpare) {
  MemberTable table;
  EXPECT_TRUE(MemberTable::Valid(0));
  EXPECT_TRUE(MemberTable::Valid(1001));
  EXPECT_FALSE(MemberTable::Valid(1002));
  EXPECT_FALSE(MemberTable::Valid(-1));
  // An index past the spare throws, so a wrong number cannot reach memory outside the table.
  EXPECT_THROW(table[1002], std::out_of_range);
}

}  // namespace
}  // namespace quorim
