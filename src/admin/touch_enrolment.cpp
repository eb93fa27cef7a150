// A key touched, or a card held to a reader, while the member screen is shown
// becomes the shown member's.
#include <string>

#include "admin/admin_terminal.h"
#include "admin/card_enrolment.h"
#include "cards/card_text.h"
#include "touch/touch_reader.h"

namespace quorim {
namespace {

const char* const kNoKeyTexts[] = {"", "202020202020", "000000000000"};

bool ShowsNoKey(const std::string& text) {
  for (const char* none : kNoKeyTexts)
    if (text == none) return true;
  return false;
}

// The shown record, when its box shows no key yet.
MemberRecord* EnrolmentRecord(AdminTerminal& t) {
  if (!ShowsNoKey(t.admin.lid.TxtTouch)) return nullptr;
  const int shown = t.admin.ShownMember;
  if (shown < 1 || shown > kSpareMember) return nullptr;
  return &t.Members[shown];
}

void Enrol(AdminTerminal& t, MemberRecord& member, const std::string& touchId) {
  PlayTouchSound(t);
  member.TouchId = touchId;
  t.admin.lid.TxtTouch = KeyOrCardText(touchId);
  t.ui().Refresh(Surface::MemberScreen);
}

}  // namespace

// Only into a box that shows no key yet.
void AdminTerminal::EnrolTouchedKey(const std::string& identity) {
  MemberRecord* member = EnrolmentRecord(*this);
  if (!member || SameTouchIdentity(member->TouchId, identity)) return;
  Enrol(*this, *member, identity + std::string(10, ' '));
}

void EnrolCard(AdminTerminal& t, const std::string& touchId) {
  MemberRecord* member = EnrolmentRecord(t);
  if (!member || member->TouchId == touchId) return;
  Enrol(t, *member, touchId);
}

}  // namespace quorim
