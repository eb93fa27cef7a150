// VulVeld and the texts of the display labels.
#include <string>

#include "admin/admin_terminal.h"
#include "admin/member_screen.h"
#include "cards/card_text.h"
#include "core/calendar.h"
#include "core/numbers.h"
#include "touch/touch_reader.h"

namespace quorim {

namespace {

// Indexed by FixedDay, with 0 for no fixed day. DayFromText reads these same codes back to the
// same numbers.
const char* const kDayCodes[8] = {"--", "Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};

}  // namespace

// The pointer goes straight into the member table, so edits through it count at once, before any
// save. Callers must handle nullptr.
MemberRecord* ShownRecord(AdminTerminal& t) {
  const int n = t.admin.ShownMember;
  if (n < 1 || n > kSpareMember) return nullptr;
  return &t.Members[n];
}

// Two slots make an hour: 37 gives "18:30", 18 gives "  9:00" and 48 gives "00:00".
std::string SlotTimeText(int slot) {
  std::string hour = std::to_string(slot / 2);
  if (hour == "24") hour = "00";
  if (hour.size() == 1) hour = "  " + hour;
  return hour + (slot % 2 != 0 ? ":30" : ":00");
}

std::string ReservationLine(const MemberRecord& m, bool halfHourRows) {
  const std::string date = TrimRight(m.ReservationDate);
  if (date.empty()) return "";
  int court = m.ReservationCourt;
  // With half-hour rows, bookings on the half hour are shown as courts numbered four higher: court
  // 2 in slot 37 reads as 6.
  if (m.ReservationSlot % 2 != 0 && halfHourRows) court += 4;
  return date + "  " + SlotTimeText(m.ReservationSlot) + "  " + std::to_string(court);
}

std::string PlayLine(const MemberRecord& m) {
  const std::string date = TrimRight(m.PlayDate);
  if (date.empty()) return "";
  return date + "  " + SlotTimeText(m.PlaySlot) + "  ";
}

// Dividing by 2.0 keeps the half for the rounding: slot 39 is 19.5 and shows "20".
std::string FixedHourText(int fixedSlot) {
  return std::to_string(RoundHalfEven(fixedSlot / 2.0));
}

void SelectKindButton(AdminTerminal& t, int kind) {
  LidFace& f = t.admin.lid;
  // Clearing all buttons first leaves at most one selected; a kind below 1 selects none.
  f.OptSoort.fill(false);
  if (kind >= 1 && kind <= 6) f.OptSoort[kind] = true;
  if (kind >= 7) f.OptSoort[kManager] = true;  // higher kinds count as managers
}

// Reads the record and writes only the face. The edit handlers work on ShownMember, not on n, so
// callers set ShownMember first.
void VulVeld(AdminTerminal& t, int n) {
  if (!MemberTable::Valid(n)) return;
  const MemberRecord& m = t.Members[n];
  LidFace& f = t.admin.lid;

  f.LblLidnr = std::to_string(n);
  f.TxtCode = std::string(TrimRight(m.SecretCode).size(), '*');
  f.TxtNaam = m.Name;
  f.TxtTouch = KeyOrCardText(m.TouchId);
  f.TxtVanaf = m.ValidFrom;
  f.TxtTot = m.ValidUntil;
  // The check keeps the index inside kDayCodes.
  if (m.FixedDay >= 0 && m.FixedDay <= 7) f.TxtDagvu = kDayCodes[m.FixedDay];
  f.TxtTijdvu = FixedHourText(m.FixedSlot);

  // While this is false, ClickWeekdayBox and ClickTouchBox change the face but not the record, so
  // filling the boxes cannot alter PlayDays or TouchRequired.
  t.admin.AcceptClicks = false;
  for (int i = 0; i < 7; ++i) f.ChkDag[i] = (m.PlayDays & (1 << i)) != 0;
  t.admin.AcceptClicks = true;

  f.TxtMaxaant = std::to_string(m.TurnLimit);
  f.LblGebraant = std::to_string(m.TurnsUsed);

  t.admin.AcceptClicks = false;
  f.ChkTch = m.TouchRequired != 0;
  t.admin.AcceptClicks = true;

  // Selecting the kind's button leaves the kind as it is.
  SelectKindButton(t, m.Kind);

  // The status follows the flag, but the line below follows the date: a dropped reservation can
  // read "Vrij" with its date still shown.
  f.LblStatus = m.HasReservation == 0 ? "Vrij" : "Reservatie";
  f.LblReserv = ReservationLine(m, t.board.HalfHourRows);
  f.LblPlay = PlayLine(m);
  f.LblStplay = std::to_string(m.PlayState);
}

void ActivateMemberScreen(AdminTerminal& t) {
  if (t.settings.ClientMode) t.admin.lid.CmdNieuwVisible = false;
  VulVeld(t, t.admin.ShownMember);
  // Refreshed last, once the face holds the new values.
  t.ui().Refresh(Surface::MemberScreen);
}

}  // namespace quorim
