#pragma once
// The text of a TouchId on the member screen and in reports: a card is "K:"
// and its UID in hexadecimal ("K:04A1B2C3"), a 1-Wire key its 12 digits.
#include <optional>
#include <string>

namespace quorim {

inline constexpr const char* kCardTextPrefix = "K:";

std::string CardText(const std::string& uid);
std::string KeyOrCardText(const std::string& touchId);
// A text that starts with "K:" or "k:" stands for a card.
bool LooksLikeCardText(const std::string& text);
// The TouchId a typed text stands for: a card's text gives the card (none
// when its digits are not 4, 7 or 10 bytes), any other text the key of its
// 12 digits, read as the touch id box always reads them.
std::optional<std::string> TouchIdFromKeyOrCardText(const std::string& text);

}  // namespace quorim
