/*
 * Computes a 16-bit CRC with polynomial 0x1021, starting from 0 with the high bit first, and
 * writes or checks it as four hex digits. Messages carry those digits at their end: WithCrc
 * appends them and CrcIsRight recomputes over everything before the last four characters. CrcOf
 * takes four bytes per round and CrcStep one, with the same result for the same bytes.
 */
#include "wire/crc.h"

#include <algorithm>
#include <cstdint>

#include "wire/hex_fields.h"

namespace quorim {
namespace {

// entries[0][b] is the CRC of byte b from 0, entries[k][b] that of b followed
// by k zero bytes, so that four bytes fold in with four independent lookups.
struct CrcTables {
  std::uint16_t entries[4][256];
  constexpr CrcTables() : entries{} {
    for (int byte = 0; byte < 256; ++byte) {
      // For byte 1, seven shifts give 0x8000; the eighth pushes that bit out and leaves 0x1021.
      std::uint16_t crc = static_cast<std::uint16_t>(byte << 8);
      for (int bit = 0; bit < 8; ++bit)
        crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
      entries[0][byte] = crc;
    }
    for (int k = 1; k < 4; ++k)
      for (int byte = 0; byte < 256; ++byte) {
        // Feeds one more zero byte: entries[1][1] is 0x2100 ^ entries[0][0x10] = 0x2100 ^ 0x1231 =
        // 0x3331.
        const std::uint16_t prev = entries[k - 1][byte];
        entries[k][byte] = static_cast<std::uint16_t>((prev << 8) ^ entries[0][prev >> 8]);
      }
  }
};
constexpr CrcTables kCrc;

std::uint16_t Step(std::uint16_t crc, unsigned char byte) {
  return static_cast<std::uint16_t>((crc << 8) ^ kCrc.entries[0][((crc >> 8) ^ byte) & 0xFF]);
}

std::string CrcDigits(int32 crc) { return HexField16(static_cast<int16>(crc), 4); }

// The CRC of a message from its start.
int32 CrcOf(std::string_view text) {
  std::uint16_t crc = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (; n >= 4; n -= 4, p += 4) {
    // The old CRC is used up by the first two bytes, its high half with p[0] and its low half with
    // p[1], so p[2] and p[3] are looked up alone. Each table index k is the number of bytes that
    // still follow in the group.
    crc = static_cast<std::uint16_t>(kCrc.entries[3][(p[0] ^ (crc >> 8)) & 0xFF] ^
                                     kCrc.entries[2][(p[1] ^ crc) & 0xFF] ^ kCrc.entries[1][p[2]] ^
                                     kCrc.entries[0][p[3]]);
  }
  // The 0 to 3 bytes left over; an empty text keeps the CRC at 0.
  for (; n > 0; --n, ++p) crc = Step(crc, *p);
  return crc;
}

}  // namespace

void CrcStep(int byte, int32& crc) {
  crc = Step(static_cast<std::uint16_t>(crc), static_cast<unsigned char>(byte));
}

std::string CrcText(std::string_view text, int16 count) {
  // A negative count takes no text, and one past the end is cut to the size.
  std::size_t n = std::min<std::size_t>(text.size(), count < 0 ? 0 : static_cast<std::size_t>(count));
  return CrcDigits(CrcOf(text.substr(0, n)));
}

bool CrcDigitsAre(int32 crc, std::string_view four) {
  if (four.size() != 4) return false;
  // Compares from the highest digit down, with shifts 12, 8, 4 and 0; letter case must be that of
  // HexDigitOf.
  for (int i = 0; i < 4; ++i)
    if (four[static_cast<std::size_t>(i)] != HexDigitOf((crc >> (12 - 4 * i)) & 0xF)) return false;
  return true;
}

std::string WithCrc(std::string message) {
  std::string crc = CrcDigits(CrcOf(message));
  message += crc;
  return message;
}

bool CrcIsRight(std::string_view message) {
  // At least two characters must precede the four digits; this also keeps the subtraction below
  // from wrapping round.
  if (message.size() < 6) return false;
  return CrcDigitsAre(CrcOf(message.substr(0, message.size() - 4)), message.substr(message.size() - 4));
}

}  // namespace quorim
