#pragma once
// A card held to a reader while the member screen is shown.
#include <string>

namespace quorim {

struct AdminTerminal;

// As a touched key: the card (its TouchId form) becomes the shown member's
// when the touch id box shows no key yet, with the touch sound.
void EnrolCard(AdminTerminal& t, const std::string& touchId);

}  // namespace quorim
