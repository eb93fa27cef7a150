// A key touched while the member screen is shown becomes the shown member's key.
#include <string>

#include "admin/admin_terminal.h"
#include "touch/touch_reader.h"

namespace quorim {
namespace {

const char* const kNoKeyTexts[] = {"", "202020202020", "000000000000"};

bool ShowsNoKey(const std::string& text) {
  for (const char* none : kNoKeyTexts)
    if (text == none) return true;
  return false;
}

}  // namespace

// Only into a box that shows no key yet.
void AdminTerminal::EnrolTouchedKey(const std::string& identity) {
  if (!ShowsNoKey(admin.lid.TxtTouch)) return;
  int shown = admin.ShownMember;
  if (shown < 1 || shown > kSpareMember) return;
  MemberRecord& member = Members[shown];
  if (SameTouchIdentity(member.TouchId, identity)) return;
  PlayTouchSound(*this);
  member.TouchId = identity + std::string(10, ' ');
  admin.lid.TxtTouch = TouchIdText(identity);
  ui().Refresh(Surface::MemberScreen);
}

}  // namespace quorim
