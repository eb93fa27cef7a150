// Leaving a text box, the check boxes and the kind buttons of the member screen.
#include <string>

#include "admin/admin_terminal.h"
#include "admin/member_screen.h"
#include "admin/season_dates.h"
#include "cards/card_text.h"
#include "core/calendar.h"
#include "core/numbers.h"
#include "touch/touch_reader.h"

namespace quorim {

namespace {

// The hour and turn boxes read only up to the first blank.
std::string UpToFirstBlank(const std::string& text) {
  // The blank itself stays in the result: "18 30" gives "18 ", so the number parser never sees the
  // 30.
  const auto blank = text.find(' ');
  return blank == std::string::npos ? text : text.substr(0, blank + 1);
}

long long WholeValue(const std::string& text) { return LeadingWhole(UpToFirstBlank(text)); }

// Only the first two characters count and their case does not matter: "maandag" becomes "MA" and
// gives 2. Empty or unknown text gives 0, no fixed day.
int16 DayFromText(const std::string& text) {
  std::string code = text.substr(0, 2);
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  static const char* const kCodes[7] = {"ZO", "MA", "DI", "WO", "DO", "VR", "ZA"};
  for (int16 day = 1; day <= 7; ++day) {
    if (code == kCodes[day - 1]) return day;
  }
  return 0;
}

// The box normally shows asterisks in place of the code. Text that starts with '*' is therefore
// taken as the untouched mask, and it leaves the stored code alone, as empty text does; otherwise
// walking through the box would store the mask.
void LeaveCode(MemberRecord& m, LidFace& f, const std::string& text) {
  f.TxtCode = text;
  if (text.empty() || text[0] == '*') return;
  SetField(m.SecretCode, text.substr(0, 5));
  f.TxtCode = std::string(TrimRight(m.SecretCode).size(), '*');
}

// DayFromText yields 0..7, so it always fits the eight entries of kShown. Unknown text clears the
// day and shows "--".
void LeaveDay(MemberRecord& m, LidFace& f, const std::string& text) {
  m.FixedDay = DayFromText(text);
  static const char* const kShown[8] = {"--", "ZO", "MA", "DI", "WO", "DO", "VR", "ZA"};
  f.TxtDagvu = kShown[m.FixedDay];
}

void LeaveHour(MemberRecord& m, LidFace& f, const std::string& text) {
  const long long hour = WholeValue(text);
  // Slots are half hours: hour 18 is stored as slot 36 and shown again as "18". An hour outside
  // 0..23 keeps the old slot, and the next line puts that slot's hour back in the box.
  if (hour >= 0 && hour <= 23) m.FixedSlot = static_cast<int16>(2 * hour);
  f.TxtTijdvu = FixedHourText(m.FixedSlot);
}

void LeaveTurns(MemberRecord& m, LidFace& f, const std::string& text) {
  const long long limit = WholeValue(text);
  // Unlike the hour, a limit outside -1..99 does not keep the old value but becomes 0.
  m.TurnLimit = (limit >= -1 && limit <= 99) ? static_cast<int16>(limit) : 0;
  f.TxtMaxaant = std::to_string(m.TurnLimit);
}

}  // namespace

// Each case changes the record in memory first and then fills the box from it, so the manager sees
// what was really kept. Nothing is written to disk here; that waits for ClickOpslaan.
void LeaveTextBox(AdminTerminal& t, LidBox box, const std::string& text) {
  MemberRecord* m = ShownRecord(t);
  if (!m) return;
  LidFace& f = t.admin.lid;
  switch (box) {
    case LidBox::Code:
      LeaveCode(*m, f, text);
      break;
    case LidBox::Naam:
      SetField(m->Name, text);
      f.TxtNaam = m->Name;
      break;
    case LidBox::Touch:
      // A card's text that is no card leaves the box's member as it was.
      if (auto touchId = TouchIdFromKeyOrCardText(text)) m->TouchId = *touchId;
      f.TxtTouch = KeyOrCardText(m->TouchId);
      break;
    case LidBox::Vanaf:
      SetField(m->ValidFrom, NormalizeDate(text));
      f.TxtVanaf = m->ValidFrom;
      break;
    case LidBox::Tot:
      SetField(m->ValidUntil, NormalizeDate(text));
      f.TxtTot = m->ValidUntil;
      break;
    case LidBox::Dagvu:
      LeaveDay(*m, f, text);
      break;
    case LidBox::Tijdvu:
      LeaveHour(*m, f, text);
      break;
    case LidBox::Maxaant:
      LeaveTurns(*m, f, text);
      break;
  }
}

void ClickWeekdayBox(AdminTerminal& t, int i, bool checked) {
  if (i < 0 || i > 6) return;
  // The face takes the tick before the checks, because the sum below reads all seven boxes from
  // it, this one included.
  t.admin.lid.ChkDag[i] = checked;
  MemberRecord* m = ShownRecord(t);
  // VulVeld clears AcceptClicks while it sets the boxes; a click handled then must not write a
  // half-filled row into the record.
  if (!m || !t.admin.AcceptClicks) return;
  int days = 0;
  for (int b = 0; b < 7; ++b) {
    // Bit 0 is Zo and bit 6 is Za: Ma and Wo ticked give 2 + 8 = 10.
    if (t.admin.lid.ChkDag[b]) days += 1 << b;
  }
  m->PlayDays = static_cast<int16>(days);
}

void ClickTouchBox(AdminTerminal& t, bool checked) {
  t.admin.lid.ChkTch = checked;
  MemberRecord* m = ShownRecord(t);
  if (!m || !t.admin.AcceptClicks) return;
  m->TouchRequired = checked ? 1 : 0;
}

void ClickKindButton(AdminTerminal& t, int i) {
  MemberRecord* m = ShownRecord(t);
  if (!m || i < 1 || i > 6) return;
  // Member 1 and members of kind 7 or above keep their kind, whichever button is clicked.
  if (t.admin.ShownMember != 1 && m->Kind <= 6) m->Kind = static_cast<int16>(i);
  // A refused click must not leave another kind selected than the record has.
  SelectKindButton(t, m->Kind);
}

}  // namespace quorim
