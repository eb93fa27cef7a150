/*
 * Lays a CSV member list over a copy of the member table and reports what would change.
 * PlanMemberImport reads the header once, then gives each row its own RowImport, which starts from
 * the stored record or a new one, takes the cells in header order and settles the outcome in
 * Finish. Errors and warnings gather in one shared MemberImport, so a single pass reports the
 * problems of the whole list. Shared touch keys are looked for after the last row, because that
 * needs the table with all rows applied. One error anywhere puts the current table back.
 */
#include "tools/member_import.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_text.h"
#include "core/calendar.h"
#include "core/cp1252.h"
#include "tools/member_columns.h"
#include "tools/member_values.h"

namespace quorim {
namespace {

using C = MemberColumn;

constexpr std::size_t kNameWidth = 16;
constexpr std::size_t kCodeWidth = 5;

// What "Nieuw Record" starts from, without the fixed hour a former member
// may have left on the number, and without a turn card unless the list
// gives one (a card of 0 turns would refuse every booking).
MemberRecord NewMember() {
  MemberRecord m;
  WipeMember(m);
  m.FixedDay = 0;
  m.FixedSlot = 0;
  m.TurnLimit = -1;
  return m;
}

// The numbers the member screen takes, and what it takes of them.
struct NumberRule {
  MemberColumn column;
  int lo, hi;
  const char* range;
  int16 MemberRecord::*field;
};
// Editable tries these before its switch; the range text completes the message "must be ...".
// PlayDays is a bit mask: Monday to Friday is 2 + 4 + 8 + 16 + 32 = 62. Bounds must fit an int16,
// as Whole casts to it without a further check.
constexpr NumberRule kNumberRules[] = {
    {C::TurnLimit, -1, 99, "-1 (no turn card) to 99", &MemberRecord::TurnLimit},
    {C::PlayDays, 0, 127, "0 to 127 (bit 0 Sunday .. bit 6 Saturday)", &MemberRecord::PlayDays},
    {C::TouchRequired, 0, 1, "0 or 1", &MemberRecord::TouchRequired},
    {C::FixedDay, 0, 7, "0 (none) or 1 (Sunday) to 7 (Saturday)", &MemberRecord::FixedDay},
    {C::FixedSlot, 0, 47, "a slot 0 to 47", &MemberRecord::FixedSlot},
};

bool HasControlCharacter(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Cell values are Windows-1252 while messages are UTF-8, so a value has to pass through here
// before it is put in one.
std::string Quoted(const std::string& cp1252) { return "'" + Cp1252ToUtf8(cp1252) + "'"; }

// Six NUL bytes or six blanks count as no key. Without this test, members without a key would be
// reported as sharing one.
bool NoKey(const std::string& touchId) {
  const std::string key = touchId.substr(0, 6);
  return key == std::string(6, '\0') || key == std::string(6, ' ');
}

// The row's columns by position; problems of the header go to line 1.
struct Header {
  std::vector<MemberColumnInfo> columns;
  bool ok = true;
};

// Goes on after a problem, so that all faults of the header are reported together. An unknown
// column is left out of the list, which shifts the later positions; the columns match a row's
// fields by index only while ok is true.
Header ReadHeader(const CsvRecord& record, std::vector<CsvProblem>& errors) {
  Header h;
  bool number = false;
  std::map<MemberColumn, bool> seen;
  for (const std::string& name : record.fields) {
    const std::optional<MemberColumnInfo> c = MemberColumnNamed(name);
    if (!c) {
      errors.push_back({record.line, "unknown column " + Quoted(name) +
                                         " (the columns are those members prints, and code)"});
      h.ok = false;
      continue;
    }
    if (seen[c->id]) {
      errors.push_back({record.line, std::string("the column ") + c->name + " appears twice"});
      h.ok = false;
    }
    seen[c->id] = true;
    number = number || c->id == C::Number;
    h.columns.push_back(*c);
  }
  if (!number) {
    errors.push_back({record.line, "the header has no column number"});
    h.ok = false;
  }
  return h;
}

class RowImport {
 public:
  // A number whose stored kind is kFree counts as new and starts from NewMember, so nothing left
  // in the free record is carried over. Otherwise the record starts as a copy, and columns absent
  // from the list keep their stored values.
  RowImport(int line, int number, const MemberRecord& stored, MemberImport& out)
      : line_(line), number_(number), stored_(stored), fresh_(stored.Kind == kFree), out_(out) {
    m_ = fresh_ ? NewMember() : stored;
  }

  void Take(const MemberColumnInfo& c, const std::string& value) {
    const std::string shown = TrimRight(value);
    // Handled before the comparison below, since MemberColumnText does not serve this column. It
    // gets the untrimmed value, so trailing blanks count towards the five characters.
    if (c.id == C::Code) {
      Code(value);
      return;
    }
    // As printed: the stored bytes stay as they are.
    if (!fresh_ && shown == MemberColumnText(stored_, c.id)) return;
    if (c.terminalOwned) {
      // A stored member's value differs by now; a new one's may be what it starts from.
      if (!fresh_ || shown != MemberColumnText(m_, c.id)) {
        Warn(std::string(c.name) + " is kept by the terminal: " + Quoted(shown) + " not taken");
      }
      return;
    }
    Editable(c, shown);
  }

  // The outcome once every column is taken; false when the row is bad.
  bool Finish(ImportedRow& row) {
    // Bad rows stop here, after all their cells were taken, so each cell's error is already
    // reported.
    if (bad_) return false;
    if (m_.Kind == kFree) {
      Error("member " + std::to_string(number_) + " is new and needs a kind (1 to 6)");
      return false;
    }
    row.line = line_;
    row.number = number_;
    // The outcome keeps its default, Unchanged. This has to come before the card is restarted
    // below: otherwise a printed list read back would reset the turns used of every member with a
    // card of 99 turns.
    if (!fresh_ && m_ == stored_) return true;
    // "&Opslaan" with a card of 99 turns starts the card again.
    if (m_.TurnLimit == 99) m_.TurnsUsed = 0;
    row.outcome = fresh_ ? ImportOutcome::New : ImportOutcome::Changed;
    // Compares printed texts, so a difference in bytes that does not show is not listed. Turns
    // used set back to 0 above do appear, though the row did not give them.
    for (const MemberColumnInfo& c : PrintedMemberColumns()) {
      if (c.id != C::Number && MemberColumnText(stored_, c.id) != MemberColumnText(m_, c.id)) {
        row.changed.push_back(c.name);
      }
    }
    // Compared on the record itself, as this column has no printed text; only its name is
    // reported, not its value.
    if (m_.SecretCode != stored_.SecretCode) row.changed.push_back("code");
    // Only new or altered dates are checked, so changing a name does not bring up a warning about
    // dates stored earlier.
    if (fresh_ || m_.ValidFrom != stored_.ValidFrom || m_.ValidUntil != stored_.ValidUntil) CheckValidity();
    return true;
  }

  const MemberRecord& result() const { return m_; }
  bool keyChanged() const { return KeyOrCardText(m_.TouchId) != KeyOrCardText(stored_.TouchId); }

 private:
  // Marks the row as bad without stopping it: the remaining cells are still checked. A warning
  // leaves the row valid.
  void Error(const std::string& text) {
    out_.errors.push_back({line_, text});
    bad_ = true;
  }
  void Warn(const std::string& text) { out_.warnings.push_back({line_, text}); }

  // Writes the field only when the value passes; a refused one leaves it as it was.
  bool Whole(const MemberColumnInfo& c, const std::string& v, int lo, int hi, const char* range,
             int16& field) {
    int value = 0;
    if (!ParseWhole(v, lo, hi, value)) {
      Error(std::string(c.name) + " " + Quoted(v) + " must be " + range);
      return false;
    }
    field = static_cast<int16>(value);
    return true;
  }

  void Editable(const MemberColumnInfo& c, const std::string& v) {
    for (const NumberRule& rule : kNumberRules) {
      if (rule.column == c.id) {
        Whole(c, v, rule.lo, rule.hi, rule.range, m_.*rule.field);
        return;
      }
    }
    switch (c.id) {
      case C::Kind:
        Kind(c, v);
        break;
      case C::Name:
        if (HasControlCharacter(v)) {
          Error("the name holds a control character");
        } else {
          // The value has already lost its trailing blanks, so 16 characters followed by blanks
          // bring no warning.
          if (v.size() > kNameWidth)
            Warn("name cut to 16 characters: " + Quoted(TrimRight(v.substr(0, kNameWidth))));
          SetField(m_.Name, v);
        }
        break;
      case C::ValidFrom:
        Date(c, v, m_.ValidFrom);
        break;
      case C::ValidUntil:
        Date(c, v, m_.ValidUntil);
        break;
      case C::TouchId: {
        // An empty box is no key, as on the member screen; "K:" and a UID is a card.
        if (LooksLikeCardText(v)) {
          if (auto card = TouchIdFromKeyOrCardText(v)) {
            SetField(m_.TouchId, *card);
          } else {
            Error("touch_id " + Quoted(v) + " must be K: and a card's 8, 14 or 20 hexadecimal digits");
          }
          break;
        }
        // An empty value skips the parsing and stores these six NUL bytes, which NoKey reads as no
        // key.
        std::string identity(6, '\0');
        if (!v.empty() && !ParseTouchKey(v, identity)) {
          Error("touch_id " + Quoted(v) + " must be 12 hexadecimal digits");
        } else {
          SetField(m_.TouchId, identity);
        }
        break;
      }
      default:
        break;
    }
  }

  // Reached for a stored member only when the text differs from the printed kind, so a list that
  // repeats member 1's kind as printed is accepted. The number is parsed into a local first, so a
  // refused change leaves the record alone.
  void Kind(const MemberColumnInfo& c, const std::string& v) {
    int16 kind = 0;
    if (!Whole(c, v, kYouth, kEvent, "1 to 6 (Jeugd, Lesgever, Lid, DagLid, Manag., Event)", kind)) return;
    // The member screen changes neither member 1's kind nor one above 6.
    if (!fresh_ && number_ == 1) {
      Error("the kind of member 1 cannot be changed");
    } else if (!fresh_ && stored_.Kind > kEvent) {
      Error("kind " + std::to_string(stored_.Kind) + " of member " + std::to_string(number_) +
            " cannot be changed");
    } else {
      m_.Kind = kind;
    }
  }

  // An empty date is refused as well; only leaving out the column, or repeating what is printed
  // for a stored member, keeps the date.
  void Date(const MemberColumnInfo& c, const std::string& v, std::string& field) {
    std::string date;
    if (!ParseMemberDate(v, date)) {
      Error(std::string(c.name) + " " + Quoted(v) + " is no date dd-mm-yyyy of 2002 to 2030");
      return;
    }
    field = date;
  }

  // The code is never shown, not even in a message.
  void Code(const std::string& v) {
    if (v.empty()) return;  // as an empty code box: the code stays
    if (v.size() > kCodeWidth) {
      Error("the code has more than 5 characters");
    } else if (HasControlCharacter(v)) {
      Error("the code holds a control character");
    } else {
      if (v.find_first_not_of("0123456789 ") != std::string::npos) {
        Warn("the code holds more than digits: the keypad types digits only");
      }
      SetField(m_.SecretCode, v);
    }
  }

  // The calendar functions take month-first dates, hence the swap. A stored date may not be a real
  // one, and then no comparison is made. Equal dates give 0 days and no warning.
  void CheckValidity() {
    const std::string from = SwapDayMonth(m_.ValidFrom), until = SwapDayMonth(m_.ValidUntil);
    if (IsRealMonthFirstDate(from) && IsRealMonthFirstDate(until) && DaysBetween(from, until) < 0) {
      Warn("valid_from lies after valid_until: the member cannot book");
    }
  }

  int line_;
  int number_;
  // Refers to the caller's current table, not to the copy being filled, so it still holds the old
  // values when Finish compares.
  const MemberRecord& stored_;
  bool fresh_;
  MemberImport& out_;
  MemberRecord m_;
  bool bad_ = false;
};

}  // namespace

int MemberImport::Count(ImportOutcome outcome) const {
  int n = 0;
  for (const ImportedRow& r : rows) n += r.outcome == outcome;
  return n;
}

MemberImport PlanMemberImport(const MemberTable& current, const CsvDocument& csv) {
  MemberImport out;
  out.members = std::make_unique<MemberTable>(current);
  // Problems of the CSV reader count as errors of the import: the rows are still checked, but the
  // table goes back to the current one at the end.
  out.errors = csv.problems;
  if (csv.records.empty()) {
    if (out.errors.empty()) out.errors.push_back({1, "the file holds no header line"});
    return out;
  }
  const Header header = ReadHeader(csv.records.front(), out.errors);
  if (!header.ok) return out;
  std::map<int, int> lineOf;  // member number -> its line
  std::vector<int> newKeys;
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    const CsvRecord& record = csv.records[r];
    // Must precede the loops below, which index the fields by the header's columns.
    if (record.fields.size() != header.columns.size()) {
      out.errors.push_back({record.line, std::to_string(record.fields.size()) +
                                             " fields where the header has " +
                                             std::to_string(header.columns.size())});
      continue;
    }
    // 0 marks a refused number: ParseWhole takes 1 and up here and leaves the variable alone when
    // it fails.
    int number = 0;
    for (std::size_t i = 0; i < header.columns.size(); ++i) {
      if (header.columns[i].id == C::Number && !ParseWhole(record.fields[i], 1, kMaxMember, number)) {
        out.errors.push_back(
            {record.line, "number " + Quoted(record.fields[i]) + " is no member number 1 to 1000"});
      }
    }
    if (number == 0) continue;
    // The first line with a number claims it, even if that row later proves bad; each repeat is an
    // error.
    if (const auto seen = lineOf.find(number); seen != lineOf.end()) {
      out.errors.push_back({record.line, "member " + std::to_string(number) + " is also on line " +
                                             std::to_string(seen->second)});
      continue;
    }
    lineOf[number] = record.line;
    RowImport row(record.line, number, current[number], out);
    for (std::size_t i = 0; i < header.columns.size(); ++i) {
      if (header.columns[i].id != C::Number) row.Take(header.columns[i], record.fields[i]);
    }
    ImportedRow result;
    if (!row.Finish(result)) continue;
    (*out.members)[number] = row.result();
    if (row.keyChanged() && !NoKey(row.result().TouchId)) newKeys.push_back(number);
    out.rows.push_back(std::move(result));
  }
  // A touched key logs in the lowest number that holds it.
  const MemberTable& after = *out.members;
  // Each text is made once for all comparisons: 50 new keys need 1000 conversions rather than
  // 50,000. Index 0 stays unused.
  std::vector<std::string> keyText(kMaxMember + 1);
  if (!newKeys.empty()) {
    for (int n = 1; n <= kMaxMember; ++n) keyText[n] = KeyOrCardText(after[n].TouchId);
  }
  // If member 40 gets the key member 12 holds, the warning names 12 as the one logged in. Two
  // imported rows with the same key each get a warning, and the search stops at the first other
  // holder. Free numbers are passed over, whatever key they still hold.
  for (int n : newKeys) {
    for (int other = 1; other <= kMaxMember; ++other) {
      if (other != n && after[other].Kind != kFree && keyText[other] == keyText[n]) {
        out.warnings.push_back({lineOf[n], "touch key also held by member " + std::to_string(other) +
                                               ": a touch logs in member " +
                                               std::to_string(std::min(n, other))});
        break;
      }
    }
  }
  // Has to stay last, as the key check reads the applied rows. The rows and warnings remain for
  // the report.
  if (!out.errors.empty()) *out.members = current;
  return out;
}

}  // namespace quorim
