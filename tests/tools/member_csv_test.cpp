// The member list import: the CSV reader, the checks of every value, the
// all-or-nothing plan, and the round trip with what `members` prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cards/card_identity.h"
#include "core/member_record.h"
#include "support/bytes.h"
#include "support/row_names.h"
#include "support/test_terminal.h"
#include "tools/csv_reader.h"
#include "tools/data_report.h"
#include "tools/member_import.h"

namespace quorim {
namespace {

using testing::NameOfRow;
using testing::PutInt16;

// ---- The reader --------------------------------------------------------

struct ReadCase {
  // NameOfRow takes the test's name from this text.
  std::string name;
  std::string bytes;
  CsvEncoding encoding;
  char separator;
  // The reader hands out Windows-1252 whatever the encoding of the file, so the UTF-8 and the
  // Windows-1252 rows below expect the same bytes.
  std::vector<std::vector<std::string>> records;  // Windows-1252
  // The line on which each record starts. Left empty, the lines are not checked.
  std::vector<int> recordLines;
  std::vector<std::string> problems;  // "line: text"
};

class CsvReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReading, FieldsLinesAndProblems) {
  const ReadCase& c = GetParam();
  const CsvDocument doc = ReadCsv(c.bytes);
  EXPECT_EQ(doc.encoding, c.encoding);
  EXPECT_EQ(doc.separator, c.separator);
  std::vector<std::vector<std::string>> fields;
  std::vector<int> lines;
  // Fields and lines are gathered into plain vectors so that one comparison covers number, order
  // and content, and a failure prints both sides.
  for (const CsvRecord& r : doc.records) {
    fields.push_back(r.fields);
    lines.push_back(r.line);
  }
  EXPECT_EQ(fields, c.records);
  if (!c.recordLines.empty()) {
    EXPECT_EQ(lines, c.recordLines);
  }
  std::vector<std::string> problems;
  // Joined as "line: text", a row can state each problem as one string.
  for (const CsvProblem& p : doc.problems) problems.push_back(std::to_string(p.line) + ": " + p.text);
  EXPECT_EQ(problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, CsvReading,
    ::testing::Values(
        ReadCase{"quoted fields hold separators quotes and line breaks",
                 "number,name\r\n1,\"Peeters, \"\"Jan\"\"\"\r\n2,\"Line\r\nbreak\"\r\n3,Ann\r\n",
                 CsvEncoding::Utf8,
                 ',',
                 {{"number", "name"}, {"1", "Peeters, \"Jan\""}, {"2", "Line\r\nbreak"}, {"3", "Ann"}},
                 {1, 2, 3, 5},
                 {}},
        ReadCase{"semicolons of a spreadsheet with commas inside fields",
                 "number;name;valid_from\n12;Peeters, Jan;01-09-2025\n",
                 CsvEncoding::Utf8,
                 ';',
                 {{"number", "name", "valid_from"}, {"12", "Peeters, Jan", "01-09-2025"}},
                 {},
                 {}},
        ReadCase{"UTF-8 with its byte order mark",
                 "\xEF\xBB\xBFnumber,name\n1,Ren\xC3\xA9"
                 "e \xE2\x82\xAC\n",
                 CsvEncoding::Utf8,
                 ',',
                 {{"number", "name"},
                  {"1",
                   "Ren\xE9"
                   "e \x80"}},
                 {},
                 {}},
        ReadCase{"Windows-1252 bytes as they are",
                 "number;name\r\n1;Ren\xE9"
                 "e \x80\r\n",
                 CsvEncoding::Windows1252,
                 ';',
                 {{"number", "name"},
                  {"1",
                   "Ren\xE9"
                   "e \x80"}},
                 {},
                 {}},
        ReadCase{"blank lines and lines of separators only are left out",
                 "number,name\n\n,\n1,Ann\r\r\n",
                 CsvEncoding::Utf8,
                 ',',
                 {{"number", "name"}, {"1", "Ann"}},
                 {1, 4},
                 {}},
        ReadCase{"a character Windows-1252 lacks spoils its record only",
                 "number,name\n1,\xE4\xB8\xAD\n2,Bob\n",
                 CsvEncoding::Utf8,
                 ',',
                 {{"number", "name"}, {"2", "Bob"}},
                 {},
                 {"2: the character U+4E2D has no Windows-1252 form"}},
        ReadCase{"text after a closing quote",
                 "number,name\n1,\"Ann\"x\n2,Bob\n",
                 CsvEncoding::Utf8,
                 ',',
                 {{"number", "name"}, {"2", "Bob"}},
                 {},
                 {"2: text after the closing quote of a field"}},
        ReadCase{"a quote that is never closed",
                 "number,name\n1,Ann\n2,\"Bob\n3,Cees\n",
                 CsvEncoding::Utf8,
                 ',',
                 {{"number", "name"}, {"1", "Ann"}},
                 {},
                 {"3: a quoted field is not closed"}}),
    NameOfRow());

// ---- The plan ----------------------------------------------------------

bool SameMembers(const MemberTable& a, const MemberTable& b) {
  // The range takes in both ends, so element 0, which no row of a list can name, is compared as
  // well.
  for (int n = 0; n <= kSpareMember; ++n) {
    if (!(a[n] == b[n])) return false;
  }
  return true;
}

// Members as a club has them: a manager, a member holding a booking, one of
// a kind the member screen cannot set.
MemberTable Club() {
  MemberTable t;
  MemberRecord m;
  // One record is filled, stored and altered for the next member, so what is not set again carries
  // over: member 12 has the validity and turn limit of member 1, and member 20 the code of member
  // 12.
  WipeMember(m);
  SetField(m.Name, "Beheerder");
  SetField(m.SecretCode, "1111");
  m.Kind = kManager;
  m.TurnLimit = -1;
  SetField(m.ValidFrom, "01-01-2020");
  SetField(m.ValidUntil, "31-12-2030");
  t[1] = m;
  SetField(m.Name, "Jan Peeters");
  SetField(m.SecretCode, "4444");
  m.Kind = kMember;
  // The booking belongs to the terminal, so the tests can check that an import leaves it alone.
  m.HasReservation = 1;
  SetField(m.ReservationDate, "10-04-2013");
  m.ReservationSlot = 20;
  m.ReservationCourt = 2;
  t[12] = m;
  SetField(m.Name, "Oud Beheer");
  // Above the 1 to 6 a list may set, so a row may repeat this kind but not change it.
  m.Kind = 7;
  // The booking flag and date must be taken back here, since the record still holds those of
  // member 12.
  m.HasReservation = 0;
  SetField(m.ReservationDate, "");
  t[20] = m;
  return t;
}

// Thirteen columns, and the rows below fill them by position. The code comes last, so a row ending
// in a comma gives an empty code.
const char* kHeader =
    "number,kind,name,valid_from,valid_until,turn_limit,play_days,touch_id,touch_required,"
    "fixed_day,fixed_slot,has_reservation,code\n";

struct BadCase {
  std::string name;
  std::string row;         // after kHeader and a good row
  std::string problem;     // "line: text"
  // Needed where the header itself is wrong or lacks columns. The default lets the other rows
  // leave it out.
  bool wholeFile = false;  // the row is the whole file, header and all
};

class BadValues : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadValues, AreReportedWithTheirLineAndNothingChanges) {
  const BadCase& c = GetParam();
  const MemberTable club = Club();
  // Member 12 as Club() stores it: 202020202020 is six blanks written in hexadecimal. The row also
  // takes number 12, which the case of a member listed twice relies on.
  const std::string good = "12,3,Jan Peeters,01-01-2020,31-12-2030,-1,0,202020202020,0,0,0,1,\n";
  const std::string file = c.wholeFile ? c.row : kHeader + good + c.row;
  const MemberImport plan = PlanMemberImport(club, ReadCsv(file));
  // Exactly one error, so a bad value must not set off further complaints about its row. The check
  // also guards errors[0] below.
  ASSERT_EQ(plan.errors.size(), 1u);
  EXPECT_EQ(std::to_string(plan.errors[0].line) + ": " + plan.errors[0].text, c.problem);
  EXPECT_TRUE(SameMembers(*plan.members, club));  // not even the good row
}

// Many values lie one step outside their range: 1001 members, a turn limit of 100, slot 48, day 8.
// Play days are seven bits, 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, so 128 is the first to fail. A
// card has 4, 7 or 10 bytes, written as 8, 14 or 20 digits, and three bytes give 6. Column names
// are compared without regard to case, so Name repeats name.
INSTANTIATE_TEST_SUITE_P(
    Import, BadValues,
    ::testing::Values(
        BadCase{"number 0", "0,3,A,,,-1,0,,0,0,0,0,\n", "3: number '0' is no member number 1 to 1000"},
        BadCase{"number 1001", "1001,3,A,,,-1,0,,0,0,0,0,\n",
                "3: number '1001' is no member number 1 to 1000"},
        BadCase{"number that is no number", "x1,3,A,,,-1,0,,0,0,0,0,\n",
                "3: number 'x1' is no member number 1 to 1000"},
        BadCase{"kind 9", "30,9,A,01-01-2020,31-12-2030,-1,0,,0,0,0,0,\n",
                "3: kind '9' must be 1 to 6 (Jeugd, Lesgever, Lid, DagLid, Manag., Event)"},
        BadCase{"kind of member 1", "1,3,Beheerder,01-01-2020,31-12-2030,-1,0,,0,0,0,0,\n",
                "3: the kind of member 1 cannot be changed"},
        BadCase{"kind above 6 changed", "20,3,Oud Beheer,01-01-2020,31-12-2030,-1,0,,0,0,0,0,\n",
                "3: kind 7 of member 20 cannot be changed"},
        BadCase{"new member without a kind", "number,name\n30,Nieuw\n",
                "2: member 30 is new and needs a kind (1 to 6)", true},
        BadCase{"date year first", "30,3,A,2025-09-01,31-12-2030,-1,0,,0,0,0,0,\n",
                "3: valid_from '2025-09-01' is no date dd-mm-yyyy of 2002 to 2030"},
        BadCase{"date not in its month", "30,3,A,01-01-2020,31-02-2025,-1,0,,0,0,0,0,\n",
                "3: valid_until '31-02-2025' is no date dd-mm-yyyy of 2002 to 2030"},
        BadCase{"date past 2030", "30,3,A,01-01-2020,01-01-2031,-1,0,,0,0,0,0,\n",
                "3: valid_until '01-01-2031' is no date dd-mm-yyyy of 2002 to 2030"},
        BadCase{"turn limit 100", "30,3,A,01-01-2020,31-12-2030,100,0,,0,0,0,0,\n",
                "3: turn_limit '100' must be -1 (no turn card) to 99"},
        BadCase{"play days 128", "30,3,A,01-01-2020,31-12-2030,-1,128,,0,0,0,0,\n",
                "3: play_days '128' must be 0 to 127 (bit 0 Sunday .. bit 6 Saturday)"},
        BadCase{"touch key of eleven digits", "30,3,A,01-01-2020,31-12-2030,-1,0,4A3300000C7,0,0,0,0,\n",
                "3: touch_id '4A3300000C7' must be 12 hexadecimal digits"},
        BadCase{"card of three bytes", "30,3,A,01-01-2020,31-12-2030,-1,0,K:04A1B2,0,0,0,0,\n",
                "3: touch_id 'K:04A1B2' must be K: and a card's 8, 14 or 20 hexadecimal digits"},
        BadCase{"touch required 2", "30,3,A,01-01-2020,31-12-2030,-1,0,,2,0,0,0,\n",
                "3: touch_required '2' must be 0 or 1"},
        BadCase{"fixed day 8", "30,3,A,01-01-2020,31-12-2030,-1,0,,0,8,0,0,\n",
                "3: fixed_day '8' must be 0 (none) or 1 (Sunday) to 7 (Saturday)"},
        BadCase{"fixed slot 48", "30,3,A,01-01-2020,31-12-2030,-1,0,,0,0,48,0,\n",
                "3: fixed_slot '48' must be a slot 0 to 47"},
        BadCase{"code of six characters", "30,3,A,01-01-2020,31-12-2030,-1,0,,0,0,0,0,123456\n",
                "3: the code has more than 5 characters"},
        BadCase{"name with a tab", "30,3,\"A\tB\",01-01-2020,31-12-2030,-1,0,,0,0,0,0,\n",
                "3: the name holds a control character"},
        BadCase{"a member twice", "12,3,Jan,01-01-2020,31-12-2030,-1,0,,0,0,0,1,\n",
                "3: member 12 is also on line 2"},
        BadCase{"a field too few", "30,3,A,01-01-2020,31-12-2030,-1,0,,0,0,0\n",
                "3: 11 fields where the header has 13"},
        BadCase{"unknown column", "number,kind,nam\n30,3,A\n",
                "1: unknown column 'nam' (the columns are those members prints, and code)", true},
        BadCase{"no number column", "kind,name\n3,A\n", "1: the header has no column number", true},
        BadCase{"a column twice", "number,name,Name\n30,A,B\n", "1: the column name appears twice", true}),
    NameOfRow());

TEST(ImportPlan, NewChangedAndUnchangedRowsAsTheMemberScreenStoresThem) {
  const MemberTable club = Club();
  const std::string file = std::string(kHeader) +
                           // As printed: unchanged, the booking untouched.
                           "12,3,Jan Peeters,01-01-2020,31-12-2030,-1,0,202020202020,0,0,0,1,\n"
                           // A new season's date in the form a spreadsheet writes, a turn card of 99.
                           "1,5,Beheerder,1/9/2025,31-12-2030,99,0,4a3300000c7e,0,0,0,0,\n"
                           // New, without a code: none, as a wiped record has.
                           "30,4,Dirk Daglid,01-09-2025,31-08-2026,-1,62,,0,4,38,0,\n"
                           // New with a code.
                           "31,1,Jens Jeugd,01-09-2025,31-08-2026,-1,0,,0,0,0,0,2222\n"
                           // New with a contactless card.
                           "32,3,Kaat Kaart,01-09-2025,31-08-2026,-1,0,k:04a1b2c3,0,0,0,0,\n";
  const MemberImport plan = PlanMemberImport(club, ReadCsv(file));
  // The message after << is evaluated only when the check fails, so errors[0] exists whenever it
  // is read.
  ASSERT_TRUE(plan.errors.empty()) << plan.errors[0].text;
  EXPECT_TRUE(plan.warnings.empty()) << plan.warnings[0].text;
  ASSERT_EQ(plan.rows.size(), 5u);
  EXPECT_EQ(plan.rows[0].outcome, ImportOutcome::Unchanged);
  EXPECT_EQ(plan.rows[1].outcome, ImportOutcome::Changed);
  // Columns whose value stays the same are not listed: kind 5 is the manager's kind already, and
  // the empty code is not taken as a change.
  EXPECT_EQ(plan.rows[1].changed, (std::vector<std::string>{"valid_from", "turn_limit", "touch_id"}));
  EXPECT_EQ(plan.rows[2].outcome, ImportOutcome::New);
  EXPECT_EQ(plan.rows[3].line, 5);
  EXPECT_EQ(plan.Count(ImportOutcome::New), 3);

  const MemberTable& after = *plan.members;
  // The whole record is compared, so the booking that the row does not mention must survive too.
  EXPECT_TRUE(after[12] == club[12]);
  // 1/9/2025 is read day first and stored with leading zeros and dashes.
  EXPECT_EQ(after[1].ValidFrom, "01-09-2025");
  // Twelve digits in either case become six bytes, and blanks fill the rest of the 16-byte field.
  EXPECT_EQ(after[1].TouchId, std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' '));
  // An empty code for an existing member keeps the old one. For a new member it leaves blanks, as
  // checked for member 30 below.
  EXPECT_EQ(after[1].SecretCode, "1111 ");
  const MemberRecord& dirk = after[30];
  EXPECT_EQ(dirk.Name, "Dirk Daglid     ");
  EXPECT_EQ(dirk.Kind, kDayMember);
  // Bit 0 is Sunday, so 62 = 2 + 4 + 8 + 16 + 32 stands for Monday to Friday.
  EXPECT_EQ(dirk.PlayDays, 62);
  // Days count from Sunday as 1, so 4 is Wednesday, and slot 38 is 19:00.
  EXPECT_EQ(dirk.FixedDay, 4);
  EXPECT_EQ(dirk.FixedSlot, 38);
  EXPECT_EQ(dirk.SecretCode, "     ");
  // A new member without a key gets six zero bytes and then blanks, unlike the code and the date,
  // which are blanks throughout.
  EXPECT_EQ(dirk.TouchId, std::string(6, '\0') + std::string(10, ' '));
  EXPECT_EQ(dirk.ReservationDate, std::string(10, ' '));
  EXPECT_EQ(dirk.TurnLimit, -1);  // no turn card unless the list gives one
  EXPECT_EQ(after[31].SecretCode, "2222 ");
  EXPECT_EQ(after[31].Kind, kYouth);
  // The row wrote the prefix and the digits in lower case. The stored field must equal what
  // CardTouchId makes of the card's four bytes.
  EXPECT_EQ(after[32].TouchId, CardTouchId("\x04\xA1\xB2\xC3"));
}

TEST(ImportPlan, ACardOf99StartsAgainOnlyWhenTheRowChangesTheMember) {
  MemberTable club = Club();
  club[12].TurnLimit = 99;
  club[12].TurnsUsed = 7;
  const std::string same = "number,turn_limit,name\n12,99,Jan Peeters\n";
  // The row gives the values already stored, so nothing is saved and the seven used turns stay.
  // Without this rule, importing a printed list again would hand out fresh cards.
  EXPECT_EQ(PlanMemberImport(club, ReadCsv(same)).members->operator[](12).TurnsUsed, 7);
  const std::string renamed = "number,turn_limit,name\n12,99,Jan Peters\n";
  const MemberImport plan = PlanMemberImport(club, ReadCsv(renamed));
  EXPECT_EQ((*plan.members)[12].TurnsUsed, 0);
  // turns_used is reported although the list has no such column, so the reset does not go unseen.
  EXPECT_EQ(plan.rows[0].changed, (std::vector<std::string>{"name", "turns_used"}));
}

// Missing dates are a warning and not an error: the member is taken in with a start date that lies
// after its end date.
TEST(ImportPlan, ANewMemberWithoutValidityIsToldItCannotBook) {
  const MemberImport plan = PlanMemberImport(Club(), ReadCsv("number,kind,name\n30,3,Nieuw\n"));
  ASSERT_EQ(plan.warnings.size(), 1u);
  EXPECT_EQ(plan.warnings[0].text, "valid_from lies after valid_until: the member cannot book");
  EXPECT_EQ((*plan.members)[30].ValidFrom, "31-12-2030");
}

TEST(ImportPlan, WarningsLeaveTheRowsTaken) {
  MemberTable club = Club();
  // Member 1 gets the key that the row for member 31 gives too. The list does not name member 1,
  // so the clash is found against the stored members and not just between rows.
  SetField(club[1].TouchId, std::string("\x4A\x33\x00\x00\x0C\x7E", 6));
  // The first name has 25 characters where the field holds 16. The row also clears the booking of
  // member 12, with a 0 and an empty date. Member 31 has the same 0 and empty date but no booking
  // to lose, so it draws no such warning.
  const std::string file =
      "number,kind,name,has_reservation,reservation_date,valid_from,valid_until,touch_id,code\n"
      "12,3,Jan Peeters-Vandenbroucke,0,,01-01-2020,31-12-2030,202020202020,12ab\n"
      "31,3,Bea,0,,01-09-2026,31-08-2026,4A3300000C7E,\n";
  const MemberImport plan = PlanMemberImport(club, ReadCsv(file));
  ASSERT_TRUE(plan.errors.empty()) << plan.errors[0].text;
  std::vector<std::string> warnings;
  for (const CsvProblem& w : plan.warnings) warnings.push_back(std::to_string(w.line) + ": " + w.text);
  // The order is part of the check: by line, and within a line as listed here.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "2: name cut to 16 characters: 'Jan Peeters-Vand'",
                          "2: has_reservation is kept by the terminal: '0' not taken",
                          "2: reservation_date is kept by the terminal: '' not taken",
                          "2: the code holds more than digits: the keypad types digits only",
                          "3: valid_from lies after valid_until: the member cannot book",
                          "3: touch key also held by member 1: a touch logs in member 1",
                      }));
  const MemberTable& after = *plan.members;
  EXPECT_EQ(after[12].Name, "Jan Peeters-Vand");
  EXPECT_EQ(after[12].HasReservation, 1);  // the booking stays the terminal's
  EXPECT_EQ(after[12].SecretCode, "12ab ");
  // Member 31 is taken in despite a validity that ends before it starts and a key held by another.
  EXPECT_EQ(after[31].Kind, kMember);
  // The warning about the code must not repeat it, since what the import prints can be read by
  // others.
  for (const CsvProblem& w : plan.warnings) EXPECT_EQ(w.text.find("12ab"), std::string::npos);
}

// ---- Printing and importing again --------------------------------------

// A member file with what the terminal leaves in records over the years:
// NUL-filled texts of a record never saved, blank dates, a name with a comma,
// quotes and a line break, bytes of Windows-1252 and one it does not define,
// a kind the screen cannot set, an odd fixed slot, spare fields.
std::string OddMemberFile() {
  // All 1000 records start as zero bytes, the state of one that was never saved. The calls below
  // fill six of them.
  std::string file(1000 * 133, '\0');
  // Writes record n and returns the byte where it starts, so the caller can patch single fields.
  // The name must be exactly 16 bytes: any other length would change the size of the record and
  // shift every field after it.
  auto record = [&](int n, const std::string& name16, int kind) {
    // Texts are blank by default. The numbers are then set one by one, since two blanks read as a
    // number would not be zero.
    std::string r(133, ' ');
    r.replace(0, 16, name16);
    PutInt16(r, 32, 77);  // SpareNumber
    PutInt16(r, 34, -1);
    PutInt16(r, 60, kind);
    for (int at : {36, 38, 62, 74, 76, 83, 85, 87, 99, 101}) PutInt16(r, static_cast<std::size_t>(at), 0);
    r.replace(40, 10, "01-09-2012");
    r.replace(50, 10, "31-08-2013");
    r.replace(78, 5, "98765");
    r.replace(103, 30, "spare text of the server      ");
    file.replace(static_cast<std::size_t>(n - 1) * 133, 133, r);
    return static_cast<std::size_t>(n - 1) * 133;
  };
  std::size_t at = record(1, "Peeters, \"Jan\"  ", 5);
  file.replace(at + 16, 6, std::string("\x4A\x33\x00\x00\x0C\x7E", 6));
  PutInt16(file, at + 87, 37);
  // The length of 16 is given because the name holds zero bytes. 80 is the euro sign in
  // Windows-1252 and 81 has no character there, yet both must come back unchanged.
  at = record(3,
              std::string("Ren\xE9"
                          "e\x80\x81\0\0\0\0\0\0\0\0\0",
                          16),
              3);
  // Zero bytes where a saved record has blanks. The two look alike when printed, so an import that
  // always wrote blanks would change the file here.
  file.replace(at + 16, 16, std::string(16, '\0'));
  file.replace(at + 40, 10, std::string(10, '\0'));
  // The booking and kind 7 are both things a list may repeat but not alter.
  at = record(999, "Line\r\nbreak     ", 7);
  PutInt16(file, at + 62, 1);
  file.replace(at + 64, 10, "10-04-2013");
  // The leading blanks are part of the name, so trimming them on the way would show up as a
  // change.
  record(1000, "      Blank lead", 2);
  at = record(2, "Kaat Kaart      ", 3);
  file.replace(at + 16, 16, CardTouchId("\x04\xA1\xB2\xC3"));
  // Kind 0 marks a free record even though it has a name. It is not printed, so the round trip
  // sees five rows from these six records.
  record(500, "Free but named  ", 0);
  return file;
}

// The list as a spreadsheet saves it again: Windows-1252 and semicolons.
std::string AsSpreadsheetSavesIt(const std::string& printed) {
  std::string out;
  // Reading the printed list gives the fields in Windows-1252, so writing them out as they are
  // also changes the encoding.
  for (const CsvRecord& r : ReadCsv(printed).records) {
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      const std::string& f = r.fields[i];
      if (i) out += ';';
      // Only the new separator, quotes and line breaks call for quoting. A comma is now an
      // ordinary character and may stand bare.
      if (f.find_first_of(";\"\r\n") == std::string::npos) {
        out += f;
        continue;
      }
      out += '"';
      // A quote inside a quoted field is written twice, so "Jan" becomes ""Jan"".
      for (char c : f) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += "\r\n";
  }
  return out;
}

// Where two byte strings first differ, for a message that fits a screen.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // The loop also stops at the end of the shorter string, so equal text with a different length
  // still counts as a difference.
  if (i == a.size() && i == b.size()) return "same";
  // Records count from 1 and offsets from 0: byte 266 is record 266 / 133 + 1 = 3, offset 0.
  return "differ at byte " + std::to_string(i) + " (record " + std::to_string(i / 133 + 1) + ", offset " +
         std::to_string(i % 133) + "), sizes " + std::to_string(a.size()) + " and " +
         std::to_string(b.size());
}

// A folder holding that file, and the table read from it.
class RoundTrip : public ::testing::Test {
 protected:
  // The file is written first and the table read back from it, so members holds what the reader
  // makes of these bytes.
  void SetUp() override {
    testing::WriteFileBytes(dir.File("leden.dat"), original);
    ASSERT_TRUE(ReadMemberFile(dir.File("leden.dat"), members, error)) << error;
  }
  testing::TempDir dir;
  // Filled when the fixture is built, before SetUp runs, and const so that it stays the reference
  // for the later comparisons.
  const std::string original = OddMemberFile();
  MemberTable members;
  std::string error;
};

TEST_F(RoundTrip, PrintingAndImportingChangesNoByteOfTheMemberFile) {
  const std::string printed = MembersCsv(members);
  const std::string saved = AsSpreadsheetSavesIt(printed);
  // Makes sure that the second list really takes the other path through the reader. Were it still
  // read as UTF-8 with commas, the loop below would test the same form twice.
  ASSERT_EQ(ReadCsv(saved).encoding, CsvEncoding::Windows1252);
  ASSERT_EQ(ReadCsv(saved).separator, ';');
  // Both lists are planned against the same members, and neither may yield a change.
  for (const std::string& csv : {printed, saved}) {
    const MemberImport plan = PlanMemberImport(members, ReadCsv(csv));
    ASSERT_TRUE(plan.errors.empty()) << plan.errors[0].line << ": " << plan.errors[0].text;
    EXPECT_EQ(plan.rows.size(), 5u);
    EXPECT_EQ(plan.Count(ImportOutcome::Unchanged), 5);
    EXPECT_TRUE(plan.warnings.empty()) << plan.warnings[0].text;
    // The writer gets the table before and after. With no difference between them it must succeed
    // without touching the file.
    ASSERT_TRUE(WriteChangedMembers(dir.File("leden.dat"), members, *plan.members, error)) << error;
  }
  EXPECT_EQ(FirstDifference(testing::ReadFileBytes(dir.File("leden.dat")), original), "same");
  // Equal bytes alone could also come from saving the same content again. The missing journal
  // shows that no save took place.
  EXPECT_FALSE(std::filesystem::exists(dir.File(".quorim.journal")));  // nothing was saved at all
}

TEST_F(RoundTrip, AnImportWritesTheChangedStretchOnlyAsOneSave) {
  // One existing member changes and one is new, with member 4 between them, so the changed stretch
  // runs from record 3 to record 5.
  const MemberImport plan = PlanMemberImport(members, ReadCsv("number,name,kind\n3,Renee,3\n5,Nieuw,3\n"));
  ASSERT_TRUE(plan.errors.empty());
  ASSERT_TRUE(WriteChangedMembers(dir.File("leden.dat"), members, *plan.members, error)) << error;
  const std::string after = testing::ReadFileBytes(dir.File("leden.dat"));
  ASSERT_EQ(after.size(), original.size());
  EXPECT_EQ(after.substr(0, 2 * 133), original.substr(0, 2 * 133));
  EXPECT_EQ(after.substr(2 * 133, 16), "Renee           ");
  // The rest of record 3 keeps its bytes, zero-filled key and start date included, although its
  // name was written anew.
  EXPECT_EQ(after.substr(2 * 133 + 16, 133 - 16), original.substr(2 * 133 + 16, 133 - 16));
  EXPECT_EQ(after.substr(4 * 133, 16), "Nieuw           ");
  // Everything from record 6 on must be as before, the odd records 999 and 1000 among them.
  EXPECT_EQ(after.substr(5 * 133), original.substr(5 * 133));
  // The counterpart of the round trip above: a real change does leave a journal.
  EXPECT_TRUE(std::filesystem::exists(dir.File(".quorim.journal")));
}

}  // namespace
}  // namespace quorim
