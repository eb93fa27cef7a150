// The buttons of the member screen: moving through the numbers, new, save,
// wipe and back.
#include <string>

#include "admin/admin_terminal.h"
#include "admin/member_screen.h"
#include "core/dialogs.h"
#include "reservation/undo_on_failure.h"

namespace quorim {

namespace {

void MarkActivity(AdminTerminal& t) { t.board.ReturnMark = t.board.LogoutMark = t.board.TickCount; }

// The logged-in member and the manager hold their marks for the session.
bool OwnedBySession(const AdminTerminal& t, int n) {
  return n == t.session.CurrentMember || n == t.session.ManagerMember;
}

void Move(AdminTerminal& t, int step) {
  const int from = t.admin.ShownMember;
  const int to = from + step;
  if (from < 1 || from > kSpareMember || to < 1 || to > kSpareMember) return;
  const bool client = t.settings.ClientMode;
  if (client && !OwnedBySession(t, from)) t.link().RequestMemberLock(t, static_cast<int16>(from), false);
  t.admin.ShownMember = static_cast<int16>(to);
  if (!client) {
    VulVeld(t, to);
    return;
  }
  t.Members[to].Kind = kFree;
  t.link().RequestMember(t, static_cast<int16>(to));
  if (!OwnedBySession(t, to) && t.marks.MemberInUse[to]) {
    ShowMessage(t, TwoLines("Lidnummer " + std::to_string(to) + " is reeds", "geselecteerd."));
    t.admin.ShownMember = static_cast<int16>(from);
    // The screen stays on the previous member: hold it again.
    if (!OwnedBySession(t, from)) t.link().RequestMemberLock(t, static_cast<int16>(from), true);
    return;
  }
  t.link().RequestMemberLock(t, static_cast<int16>(to), true);
  VulVeld(t, to);
}

}  // namespace

void ClickVolgend(AdminTerminal& t) { Move(t, +1); }

void ClickVorig(AdminTerminal& t) { Move(t, -1); }

void ClickNieuw(AdminTerminal& t) {
  if (t.settings.ClientMode) return;  // the button is hidden there
  MarkActivity(t);
  int n = kSpareMember;
  for (int i = 1; i <= kMaxMember; ++i) {
    if (t.Members[i].Kind == kFree) {
      n = i;
      break;
    }
  }
  t.admin.ShownMember = static_cast<int16>(n);
  VulVeld(t, n);
  RequestFocus(t, LidBox::Code);
}

// The record of member n as the member file holds it (nothing of the failed
// save is there), back in the table and on the screen, and the member told
// why the edits were not kept.
void TakeBackUnsaved(AdminTerminal& t, int n) {
  MemberRecord stored;
  std::string readError;
  if (StoredMember(t, n, stored, readError)) t.Members[n] = stored;
  VulVeld(t, n);
  ShowMessage(t, NotSavedText(t));
}

void ClickOpslaan(AdminTerminal& t) {
  MarkActivity(t);
  MemberRecord* m = ShownRecord(t);
  if (!m) return;
  if (m->TurnLimit == 99) m->TurnsUsed = 0;
  if (t.settings.ClientMode) {
    t.link().StoreMember(t, t.admin.ShownMember);
  } else if (!SaveMember(t, t.admin.ShownMember)) {
    // Not on disk: the screen shows the member as the file holds it.
    TakeBackUnsaved(t, t.admin.ShownMember);
  }
}

void ClickWissen(AdminTerminal& t) {
  const int n = t.admin.ShownMember;
  MemberRecord* m = ShownRecord(t);
  if (!m || n == 1) return;
  const MemberRecord before = *m;
  WipeMember(*m);
  if (!SaveMemberOrUndo(t, n, before)) {
    VulVeld(t, n);
    ShowMessage(t, NotSavedText(t));
    return;
  }
  VulVeld(t, n);
}

void ClickQuit(AdminTerminal& t) {
  const int n = t.admin.ShownMember;
  if (t.settings.ClientMode && n >= 1 && n <= kSpareMember && !OwnedBySession(t, n)) {
    t.link().RequestMemberLock(t, static_cast<int16>(n), false);
  }
  t.dialogs.InfoConfirmed = true;
  t.ui().Hide(Dialog::MemberScreen);
}

}  // namespace quorim
