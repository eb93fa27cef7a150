/*
 * Converts between numbers and the hexadecimal digits of the messages; both writers share
 * HexDigits, which works on unsigned values.
 */
#include "wire/hex_fields.h"

#include <cstdint>

namespace quorim {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string HexDigits(std::uint32_t value, int16 width) {
  std::string digits;
  // The loop runs at least once, so 0 still gives one digit before padding.
  do {
    digits.insert(digits.begin(), kHexDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Only ASCII letters are upper-cased: Windows-1252 letters are no digits.
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::string HexField16(int16 value, int16 width) {
  // Narrowing to 16 unsigned bits first keeps -1 at "FFFF" instead of eight digits.
  return HexDigits(static_cast<std::uint16_t>(value), width);
}

std::string HexField32(int32 value, int16 width) {
  return HexDigits(static_cast<std::uint32_t>(value), width);
}

char HexDigitOf(int value) { return kHexDigits[value & 0xF]; }

int16 HexToInt16(std::string_view text) {
  if (text.size() > 4) text = text.substr(text.size() - 4);
  int sum = 0;
  int place = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    sum += DigitValue(*it) * place;
    place *= 16;
  }
  // Four digits reach at most 65535, so one subtraction is enough: "FFFE" sums to 65534 and
  // becomes -2.
  if (sum > 32767) sum -= 65536;
  return static_cast<int16>(sum);
}

}  // namespace quorim
