#pragma once
// The member management screen (FrmLid): what each of its events does to the
// shown record Members[ShownMember] and to the face t.admin.lid. The Qt form
// only passes the events on and paints the face.
#include <string>

#include "core/types.h"

namespace quorim {

struct AdminTerminal;
struct MemberRecord;

// The eight text boxes in their focus order (Enter forward, "@" back).
enum class LidBox { Code = 0, Naam, Touch, Vanaf, Tot, Dagvu, Tijdvu, Maxaant };
inline constexpr int kLidBoxCount = 8;

LidBox NextBox(LidBox box);
LidBox PreviousBox(LidBox box);

// The record on the screen, or nullptr when ShownMember is not 1..1001.
MemberRecord* ShownRecord(AdminTerminal& t);

// Fills every control from Members[n] (n 0..1001; other numbers do nothing).
void VulVeld(AdminTerminal& t, int n);
// Each time the screen becomes active: hides "Nieuw Record" in client mode
// and fills the face for ShownMember.
void ActivateMemberScreen(AdminTerminal& t);

// Texts of the display labels.
std::string SlotTimeText(int slot);  // "18:30", "  9:00", "00:00"
std::string ReservationLine(const MemberRecord& m, bool halfHourRows);
std::string PlayLine(const MemberRecord& m);
// Hour of a fixed slot as the hour box shows it (halves to even: 37 -> "18").
std::string FixedHourText(int fixedSlot);

// A text box was left with this text.
void LeaveTextBox(AdminTerminal& t, LidBox box, const std::string& text);
// A click on weekday box i (0 "Zo" .. 6 "Za"), on ChkTch, on OptSoort i (1..6).
void ClickWeekdayBox(AdminTerminal& t, int i, bool checked);
void ClickTouchBox(AdminTerminal& t, bool checked);
void ClickKindButton(AdminTerminal& t, int i);
// Shows the option button of a kind (7 and above as "Manag.", 0 none).
void SelectKindButton(AdminTerminal& t, int kind);

// What a typed character does in a text box.
enum class KeyEffect {
  Type,        // put `code` into the box
  FocusMoved,  // Enter or "@": the face asks for the next or previous box
  Discard
};
struct KeyResult {
  KeyEffect effect = KeyEffect::Discard;
  unsigned char code = 0;
};
KeyResult TypeKey(AdminTerminal& t, LidBox box, int code);
// Asks the screen to put the focus on a box.
void RequestFocus(AdminTerminal& t, LidBox box);

// The buttons.
void ClickVolgend(AdminTerminal& t);
void ClickVorig(AdminTerminal& t);
void ClickNieuw(AdminTerminal& t);
void ClickOpslaan(AdminTerminal& t);
void ClickWissen(AdminTerminal& t);
void ClickQuit(AdminTerminal& t);

}  // namespace quorim
