#pragma once
// Basic types shared by every subsystem.
#include <cstdint>
#include <string>

namespace quorim {

using int16 = std::int16_t;
using int32 = std::int32_t;

// 24-bit colour as red, green, blue.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// Line break used in two-line captions and messages.
inline constexpr char kCr = '\r';

// A reading of the computer's clock, broken down.
struct DateTimeParts {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

}  // namespace quorim
