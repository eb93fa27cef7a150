#pragma once
// A contactless card's identity, and the form in which a member's TouchId
// holds it. A card's UID (4, 7 or 10 bytes) fills the 16 bytes of TouchId as
//
//   bytes 0..9   the UID, first byte first, NUL bytes after it up to byte 9
//   bytes 10..14 "KAART"
//   byte 15      the UID's length: 4, 7 or 10
//
// A 1-Wire key's TouchId is its six serial bytes and ten blanks (all NUL, or
// all blanks, when none is enrolled), so the two never meet: a touched key
// never matches a card's TouchId, and a card matches only this whole form.
#include <cstddef>
#include <optional>
#include <string>

namespace quorim {

// A UID is 4, 7 or 10 bytes, not all zero.
bool ValidUid(const std::string& uid);
// The UID of a Get Data answer (the UID, then SW1 SW2 = 90 00); none for
// another status, another length, or a UID of zero bytes only.
std::optional<std::string> UidFromGetData(const std::string& response);

// The TouchId of a card with this (valid) UID.
std::string CardTouchId(const std::string& uid);
// The UID a TouchId holds when it holds a card.
std::optional<std::string> CardUid(const std::string& touchId);
bool IsCardTouchId(const std::string& touchId);

// Bytes as upper-case hexadecimal digits, two per byte; and back, from an
// even number of digits of either case (none for anything else).
std::string HexText(const std::string& bytes);
std::optional<std::string> BytesFromHex(const std::string& digits);

// The UID of a number typed by a keyboard-wedge reader, decimal or
// hexadecimal: its value (leading zeros do not count) in 4 bytes, or 7 or 10
// when it needs them, highest byte first. None for an empty number, a
// character that is no digit of the base, a value of zero or beyond 10
// bytes, or more than kMaxWedgeDigits characters.
inline constexpr std::size_t kMaxWedgeDigits = 32;
std::optional<std::string> UidFromWedgeNumber(const std::string& typed, bool hexadecimal);

}  // namespace quorim
