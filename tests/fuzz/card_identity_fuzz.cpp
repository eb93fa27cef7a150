// The parsers of contactless cards. Input: any bytes, used as a Get Data
// answer, a stored TouchId, a typed touch id text, a wedge's number in both
// bases, and the byte stream of an input device. Properties: a UID comes only
// from an answer that ends in 90 00 and holds 4, 7 or 10 bytes, not all zero;
// a card's TouchId is exactly the form of its UID and never a key's; what the
// member screen shows reads back to the same TouchId; a wedge's number gives
// a UID of the smallest size that holds its value; the input stream gives one
// event per 24 bytes however it is cut, and typed lines hold digits only.
#include <string>
#include <vector>

#include "cards/card_identity.h"
#include "cards/card_text.h"
#include "cards/wedge_keys.h"
#include "fuzz/fuzz_support.h"

namespace quorim::fuzz {
namespace {

bool AllZero(const std::string& bytes) { return bytes.find_first_not_of('\0') == std::string::npos; }

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string WithoutLeadingZeros(const std::string& text) {
  const auto first = text.find_first_not_of('0');
  return first == std::string::npos ? "" : text.substr(first);
}

void CheckAnswer(const std::string& input) {
  const auto uid = UidFromGetData(input);
  const bool shaped =
      input.size() >= 2 && input.compare(input.size() - 2, 2, std::string("\x90\x00", 2)) == 0;
  const std::string prefix = shaped ? input.substr(0, input.size() - 2) : "";
  FUZZ_REQUIRE(uid.has_value() == (shaped && ValidUid(prefix)));
  if (!uid) return;
  FUZZ_REQUIRE(*uid == prefix);
  const std::string touchId = CardTouchId(*uid);
  FUZZ_REQUIRE(touchId.size() == 16 && CardUid(touchId) == uid);
  FUZZ_REQUIRE(!IsCardTouchId(touchId.substr(0, 6) + std::string(10, ' ')));
}

void CheckTouchId(const std::string& input) {
  if (const auto uid = CardUid(input)) {
    FUZZ_REQUIRE(ValidUid(*uid) && CardTouchId(*uid) == input);
  }
  if (input.size() >= 6) FUZZ_REQUIRE(!IsCardTouchId(input.substr(0, 6) + std::string(10, ' ')));
}

void CheckText(const std::string& input) {
  const auto touchId = TouchIdFromKeyOrCardText(input);
  FUZZ_REQUIRE(touchId.has_value() || LooksLikeCardText(input));
  if (!touchId) return;
  FUZZ_REQUIRE(touchId->size() == 16);
  FUZZ_REQUIRE(IsCardTouchId(*touchId) == LooksLikeCardText(input));
  const std::string shown = KeyOrCardText(*touchId);
  FUZZ_REQUIRE(TouchIdFromKeyOrCardText(shown) == touchId);
  if (IsCardTouchId(*touchId)) FUZZ_REQUIRE(Upper(input.substr(2)) == shown.substr(2));
}

void CheckWedge(const std::string& input) {
  for (bool hex : {false, true}) {
    const auto uid = UidFromWedgeNumber(input, hex);
    const char* digits = hex ? "0123456789ABCDEFabcdef" : "0123456789";
    if (input.empty() || input.size() > kMaxWedgeDigits ||
        input.find_first_not_of(digits) != std::string::npos) {
      FUZZ_REQUIRE(!uid);
      continue;
    }
    if (!uid) continue;  // zero, or beyond ten bytes
    FUZZ_REQUIRE(ValidUid(*uid));
    // The smallest size: 7 and 10 bytes do not begin with the three zero
    // bytes that 4 and 7 would drop.
    if (uid->size() > 4) FUZZ_REQUIRE(!AllZero(uid->substr(0, 3)));
    if (hex) FUZZ_REQUIRE(WithoutLeadingZeros(HexText(*uid)) == WithoutLeadingZeros(Upper(input)));
  }
}

void CheckStream(const std::string& input) {
  const std::size_t cut = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (input.size() + 1);
  InputEventStream stream;
  std::vector<InputEvent> events;
  stream.Feed(input.data(), cut, events);
  stream.Feed(input.data() + cut, input.size() - cut, events);
  FUZZ_REQUIRE(events.size() == input.size() / InputEventStream::kEventSize);
  WedgeKeys keys;
  for (const InputEvent& e : events) {
    if (auto line = keys.Key(e)) {
      FUZZ_REQUIRE(line->typed.size() <= kMaxWedgeDigits);
      FUZZ_REQUIRE(line->typed.find_first_not_of("0123456789ABCDEF") == std::string::npos);
      FUZZ_REQUIRE(!line->typed.empty() || line->overlong);
    }
  }
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim::fuzz;
  const std::string input(AsText(data, size));
  CheckAnswer(input);
  CheckTouchId(input);
  CheckText(input);
  CheckWedge(input);
  CheckStream(input);
  return 0;
}
