/*
 * Computes a 16-bit CRC (polynomial 0x1021, start value 0) and carries it as four hex digits at
 * the end of a message. WithCrc appends the digits and CrcIsRight recomputes them over the rest,
 * both through the table.
 */
#include "link/crc.h"

#include <algorithm>
#include <cstdint>

#include "link/hex_fields.h"

namespace quorim {
namespace {

std::string CrcDigits(int32 crc) { return HexField16(static_cast<int16>(crc), 4); }

// CrcStep of every byte value from 0, looked up: the same CRC a byte at a time
// without its shifts, for the 1925-character day messages.
struct CrcTable {
  std::uint16_t entries[256];
  constexpr CrcTable() : entries{} {
    for (int byte = 0; byte < 256; ++byte) {
      // Byte 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth gives 0x1021.
      std::uint16_t crc = static_cast<std::uint16_t>(byte << 8);
      for (int bit = 0; bit < 8; ++bit)
        crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
      entries[byte] = crc;
    }
  }
};
constexpr CrcTable kCrcTable;

int32 CrcOf(std::string_view text) {
  std::uint16_t crc = 0;
  for (char c : text)
    crc = static_cast<std::uint16_t>((crc << 8) ^ kCrcTable.entries[((crc >> 8) ^ static_cast<unsigned char>(c)) & 0xFF]);
  return crc;
}

}  // namespace

// Each line works on the crc the line before left, so their order matters. From crc 0, byte 1
// gives 0x0001, then 0x1001, then 0x1021, as in the table.
void CrcStep(int byte, int32& crc) {
  crc = ((crc & 0xFF) << 8) | ((crc >> 8) & 0xFF);
  crc ^= byte & 0xFF;
  crc ^= (crc & 0xFF) >> 4;
  crc ^= (crc << 12) & 0xFFFF;
  crc ^= (crc & 0xFF) << 5;
}

std::string CrcText(std::string_view text, int16 count) {
  // A negative count covers no characters, one past the end the whole text.
  std::size_t n = std::min<std::size_t>(text.size(), count < 0 ? 0 : static_cast<std::size_t>(count));
  return CrcDigits(CrcOf(text.substr(0, n)));
}

std::string WithCrc(std::string message) {
  std::string crc = CrcDigits(CrcOf(message));
  message += crc;
  return message;
}

bool CrcIsRight(std::string_view message) {
  if (message.size() < 6) return false;
  std::string_view body = message.substr(0, message.size() - 4);
  return message.substr(message.size() - 4) == CrcDigits(CrcOf(body));
}

}  // namespace quorim
