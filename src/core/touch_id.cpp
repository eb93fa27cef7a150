// The text form of a touch identity: 12 upper-case hexadecimal digits.
#include <cstddef>
#include <string>

#include "core/touch_id.h"

namespace quorim {

namespace {

constexpr std::size_t kIdentityBytes = 6;
constexpr std::size_t kIdentityDigits = 12;

// What a typed character is worth: anything out of 0..15 counts as 0, so
// lower-case letters read as 0 and ':' .. '?' as 10 .. 15.
int DigitValue(char c) {
  int code = static_cast<unsigned char>(c);
  int value = code <= 64 ? code - 48 : code - 55;
  return value < 0 || value > 15 ? 0 : value;
}

}  // namespace

std::string TouchIdText(const std::string& identity) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < identity.size() && i < kIdentityBytes; ++i) {
    int code = static_cast<unsigned char>(identity[i]);
    text += kDigits[code / 16];
    text += kDigits[code % 16];
  }
  return text;
}

std::string TouchIdFromText(const std::string& text) {
  std::string digits = text;
  if (digits.size() < kIdentityDigits) digits.append(kIdentityDigits - digits.size(), '0');
  std::string identity;
  for (std::size_t i = 0; i < kIdentityBytes; ++i) {
    int value = 16 * DigitValue(digits[2 * i]) + DigitValue(digits[2 * i + 1]);
    identity += static_cast<char>(value);
  }
  return identity;
}

}  // namespace quorim
