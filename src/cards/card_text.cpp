/*
 * Converts between a TouchId and the text people read or type, choosing the card or the key form
 * by what the value holds.
 */
#include "cards/card_text.h"

#include "cards/card_identity.h"
#include "core/member_record.h"
#include "core/touch_id.h"

namespace quorim {

std::string CardText(const std::string& uid) { return kCardTextPrefix + HexText(uid); }

std::string KeyOrCardText(const std::string& touchId) {
  if (auto uid = CardUid(touchId)) return CardText(*uid);
  return TouchIdText(touchId);
}

// "K:" alone counts as a card's text; TouchIdFromKeyOrCardText then refuses it, as no digits give
// no valid UID.
bool LooksLikeCardText(const std::string& text) {
  return text.size() >= 2 && (text[0] == 'K' || text[0] == 'k') && text[1] == ':';
}

std::optional<std::string> TouchIdFromKeyOrCardText(const std::string& text) {
  constexpr std::size_t kTouchIdSize = 16;
  if (!LooksLikeCardText(text)) return FitText(TouchIdFromText(text), kTouchIdSize);
  auto uid = BytesFromHex(text.substr(2));
  if (!uid || !ValidUid(*uid)) return std::nullopt;
  return CardTouchId(*uid);
}

}  // namespace quorim
