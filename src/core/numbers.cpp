/*
 * Reads the number at the front of a text as a double, rounds it half to even and clamps it, so
 * odd input yields a value, not an error.
 */
#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace quorim {

double LeadingValue(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A double lets a very long digit run grow to infinity instead of overflowing.
  double value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value += (text[i] - '0') * scale;
      scale /= 10;
      ++i;
    }
  }
  return negative ? -value : value;
}

long long RoundHalfEven(double value) {
  // NaN would slip past both range checks below into an undefined cast.
  if (std::isnan(value)) return 0;
  double whole = std::floor(value);
  double fraction = value - whole;
  // Floor keeps the fraction non-negative: -2.5 gives -3 and 0.5, and odd -3 moves up to -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  // 2^63 is exact as a double; anything at or beyond it does not fit.
  if (whole >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
  // Strictly less, since -2^63 itself fits.
  if (whole < -9223372036854775808.0) return std::numeric_limits<long long>::min();
  return static_cast<long long>(whole);
}

long long LeadingWhole(const std::string& text, long long lo, long long hi) {
  long long v = RoundHalfEven(LeadingValue(text));
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace quorim
