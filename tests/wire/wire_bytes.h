#pragma once
// Hand-made message bytes for the link tests. The CRC here is the bit-wise
// textbook form of CRC-16/XMODEM, so a fault in the byte-wise CrcStep shows.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quorim::testing {

inline std::string XmodemCrc(std::string_view text) {
  std::uint16_t crc = 0;
  for (unsigned char byte : text) {
    crc ^= static_cast<std::uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                           : static_cast<std::uint16_t>(crc << 1);
    }
  }
  char out[8];
  std::snprintf(out, sizeof out, "%04X", crc);
  return out;
}

// A message body with its right CRC appended.
inline std::string Framed(const std::string& body) { return body + XmodemCrc(body); }

// The same message with its last CRC digit changed.
inline std::string WithWrongCrc(std::string message) {
  message.back() = message.back() == '0' ? '1' : '0';
  return message;
}

}  // namespace quorim::testing
