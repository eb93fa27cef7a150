// Typed keys on the member screen: the alternative keyboard's translation and
// the focus cycle through the eight text boxes.
#include "admin/admin_terminal.h"
#include "admin/member_screen.h"

namespace quorim {

LidBox NextBox(LidBox box) { return static_cast<LidBox>((static_cast<int>(box) + 1) % kLidBoxCount); }

LidBox PreviousBox(LidBox box) {
  return static_cast<LidBox>((static_cast<int>(box) + kLidBoxCount - 1) % kLidBoxCount);
}

void RequestFocus(AdminTerminal& t, LidBox box) {
  t.admin.lid.FocusBox = static_cast<int>(box);
  ++t.admin.lid.FocusRequests;
}

KeyResult TypeKey(AdminTerminal& t, LidBox box, int code) {
  if (code < 0 || code > 255) return {KeyEffect::Discard, 0};
  if (t.settings.KeyboardVariant == 1) code = t.settings.KeyTranslation[static_cast<std::size_t>(code)];
  if (code <= 0 || code > 255) return {KeyEffect::Discard, 0};
  if (code == 13) {
    RequestFocus(t, NextBox(box));
    return {KeyEffect::FocusMoved, 0};
  }
  if (code == 64) {
    RequestFocus(t, PreviousBox(box));
    return {KeyEffect::FocusMoved, 0};
  }
  return {KeyEffect::Type, static_cast<unsigned char>(code)};
}

}  // namespace quorim
