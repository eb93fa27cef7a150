#pragma once
// How the terminal reads numbers out of typed or stored texts.
#include <string>

namespace quorim {

// Leading number of a text: leading blanks skipped, an optional sign, digits and
// an optional decimal part; 0 when there is none ("12ab" 12, "-1" -1, "x" 0).
double LeadingValue(const std::string& text);
// Rounded to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long RoundHalfEven(double value);
// Leading whole number, as RoundHalfEven(LeadingValue(text)), kept within
// [lo, hi] by clamping so that huge entries cannot overflow.
long long LeadingWhole(const std::string& text, long long lo = -2147483648LL, long long hi = 2147483647LL);

}  // namespace quorim
