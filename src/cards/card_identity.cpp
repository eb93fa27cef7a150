// A card's UID and its TouchId form.
#include "cards/card_identity.h"

#include <array>

namespace quorim {
namespace {

constexpr std::size_t kTouchIdSize = 16;
constexpr std::size_t kUidRoom = 10;
// The array has six bytes with its closing NUL, but kMarkSize counts the five letters, which is
// also what replace and compare take from it.
constexpr const char kMark[] = "KAART";
constexpr std::size_t kMarkAt = 10;
constexpr std::size_t kMarkSize = 5;
constexpr std::size_t kLengthAt = 15;

bool ValidLength(std::size_t n) { return n == 4 || n == 7 || n == 10; }

// Value of a hexadecimal digit of either case, -1 for anything else.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ValidUid(const std::string& uid) {
  if (!ValidLength(uid.size())) return false;
  for (char c : uid)
    if (c != '\0') return true;
  return false;
}

std::optional<std::string> UidFromGetData(const std::string& response) {
  if (response.size() < 2) return std::nullopt;
  // The answer 04 A1 B2 C3 90 00 gives n = 4. An answer of two status bytes gives n = 0, and
  // ValidUid then refuses the empty UID.
  const std::size_t n = response.size() - 2;
  // Where char is signed, 0x90 reads as -112, so without the cast it would never match.
  if (static_cast<unsigned char>(response[n]) != 0x90 || response[n + 1] != '\0') return std::nullopt;
  std::string uid = response.substr(0, n);
  if (!ValidUid(uid)) return std::nullopt;
  return uid;
}

// Starts from 16 NUL bytes and replaces equal lengths, so the size stays 16 and a short UID gets
// its padding. The UID must be valid: bytes beyond the tenth would be overwritten by the mark.
std::string CardTouchId(const std::string& uid) {
  std::string id(kTouchIdSize, '\0');
  id.replace(0, uid.size(), uid);
  id.replace(kMarkAt, kMarkSize, kMark);
  id[kLengthAt] = static_cast<char>(uid.size());
  return id;
}

std::optional<std::string> CardUid(const std::string& touchId) {
  if (touchId.size() != kTouchIdSize || touchId.compare(kMarkAt, kMarkSize, kMark) != 0) return std::nullopt;
  const auto length = static_cast<std::size_t>(static_cast<unsigned char>(touchId[kLengthAt]));
  if (!ValidLength(length)) return std::nullopt;
  // Insisting on NUL padding leaves each UID just one accepted TouchId.
  for (std::size_t i = length; i < kUidRoom; ++i)
    if (touchId[i] != '\0') return std::nullopt;
  std::string uid = touchId.substr(0, length);
  if (!ValidUid(uid)) return std::nullopt;
  return uid;
}

bool IsCardTouchId(const std::string& touchId) { return CardUid(touchId).has_value(); }

std::string HexText(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Empty input gives an empty string, not none, so a caller that needs a UID must still check it
// with ValidUid.
std::optional<std::string> BytesFromHex(const std::string& digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexValue(digits[i]);
    const int low = HexValue(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::optional<std::string> UidFromWedgeNumber(const std::string& typed, bool hexadecimal) {
  if (typed.empty() || typed.size() > kMaxWedgeDigits) return std::nullopt;
  const unsigned base = hexadecimal ? 16 : 10;
  // The value, highest byte first, in one byte more than a UID may have.
  std::array<unsigned, kUidRoom + 1> value{};
  for (char c : typed) {
    const int digit = HexValue(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
    unsigned carry = static_cast<unsigned>(digit);
    // Multiplies the whole number by the base and adds the digit, lowest byte first. For decimal
    // 256, the last byte holds 25 before the 6: 25 * 10 + 6 = 256 leaves 0 and carries 1 to the
    // byte before it.
    for (std::size_t i = value.size(); i-- > 0;) {
      const unsigned v = value[i] * base + carry;
      value[i] = v & 0xFF;
      carry = v >> 8;
    }
    // Checked after each digit, so the spare byte is zero before the next multiplication and
    // nothing can be carried out of the array unseen.
    if (value[0] != 0) return std::nullopt;  // beyond 10 bytes
  }
  // Counts the bytes left once leading zeros are dropped. 256 occupies two, so it becomes the four
  // bytes 00 00 01 00.
  std::size_t significant = kUidRoom;
  while (significant > 0 && value[value.size() - significant] == 0) --significant;
  if (significant == 0) return std::nullopt;
  // Rounds up to a length a UID may have: 4294967296 needs five bytes and so gets seven.
  const std::size_t length = significant <= 4 ? 4 : significant <= 7 ? 7 : 10;
  std::string uid;
  for (std::size_t i = value.size() - length; i < value.size(); ++i) uid += static_cast<char>(value[i]);
  return uid;
}

}  // namespace quorim
