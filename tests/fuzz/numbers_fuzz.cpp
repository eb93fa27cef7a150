// Leading numbers of typed and stored texts. Input: lines. Properties: the
// value is that of the leading "[blanks][sign]digits[.digits]" part alone (as
// strtod reads that part); whole numbers stay within their bounds and round
// half to even, symmetrically around zero.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/numbers.h"
#include "fuzz/fuzz_support.h"

namespace quorim::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The part of the text that makes its number, without the leading blanks.
std::string NumberPart(const std::string& t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  std::size_t from = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  return t.substr(from, i - from);
}

bool Close(double a, double b) {
  // Summing digit by digit may overflow a little earlier or later than strtod.
  if (std::isinf(a) || std::isinf(b)) return a == b || std::fmin(std::fabs(a), std::fabs(b)) > 1e307;
  return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

void CheckRounding(double v) {
  if (!(std::fabs(v) < 4e18)) return;
  const long long r = quorim::RoundHalfEven(v);
  const double off = static_cast<double>(r) - v;
  FUZZ_REQUIRE(std::fabs(off) <= 0.5);
  if (std::fabs(off) == 0.5) FUZZ_REQUIRE(r % 2 == 0);
  FUZZ_REQUIRE(quorim::RoundHalfEven(-v) == -r);
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  using namespace quorim::fuzz;
  for (const std::string& line : SplitLines(AsText(data, size))) {
    const double v = LeadingValue(line);
    const std::string part = NumberPart(line);
    FUZZ_REQUIRE(LeadingValue(part) == v || (std::isnan(v) && std::isnan(LeadingValue(part))));
    FUZZ_REQUIRE(Close(v, std::strtod(part.c_str(), nullptr)));
    CheckRounding(v);
    CheckRounding(v + 0.5);
    const long long whole = LeadingWhole(line);
    FUZZ_REQUIRE(whole >= -2147483648LL && whole <= 2147483647LL);
    const long long small = LeadingWhole(line, -32768, 32767);
    FUZZ_REQUIRE(small == std::max(-32768LL, std::min(32767LL, whole)));
    if (std::fabs(v) < 2e9) FUZZ_REQUIRE(whole == RoundHalfEven(v));
  }
  return 0;
}
