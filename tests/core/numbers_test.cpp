/*
 * Checks the number helpers: reading a number at the start of a text, rounding halves to even, and
 * holding results within a range.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quorim {
namespace {

TEST(LeadingValue, TakesTheLeadingNumber) {
  struct Case { const char* text; double want; };
  // Reading stops at the first character that cannot continue the number, so "1-1" gives 1.
  // Without digits the result is 0.
  const Case cases[] = {
      {"12ab", 12}, {"-1", -1}, {"x", 0}, {"", 0}, {"  42", 42}, {"+7", 7},
      {"2.5", 2.5}, {"-0.75x", -0.75}, {"1-1", 1}, {".5", 0.5}, {"-", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingValue(c.text), c.want) << c.text;
}

TEST(RoundHalfEven, HalvesToTheEvenNeighbour) {
  struct Case { double v; long long want; };
  const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2},
                        {2.6, 3}, {0.5, 0}, {1.5, 2}, {-0.4, 0}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.want) << c.v;
}

TEST(RoundHalfEven, HugeValuesAreHeldNotWrapped) {
  // Converting a double that does not fit a long long is undefined in C++, so the limits must be
  // applied first.
  EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundHalfEven(-1e300), std::numeric_limits<long long>::min());
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()),
            std::numeric_limits<long long>::max());
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(LeadingWhole, ClampsToTheRange) {
  EXPECT_EQ(LeadingWhole("99999999999999999999"), 2147483647LL);
  EXPECT_EQ(LeadingWhole("-99999999999999999999"), -2147483648LL);
  // As a double, 400 nines overflow to infinity, which must still end at the upper limit.
  EXPECT_EQ(LeadingWhole(std::string(400, '9')), 2147483647LL);
  EXPECT_EQ(LeadingWhole("12", 0, 9), 9);
  EXPECT_EQ(LeadingWhole("4.5", 0, 9), 4);
  // No number reads as 0, which the range then raises to 1.
  EXPECT_EQ(LeadingWhole("abc", 1, 9), 1);
}

}  // namespace
}  // namespace quorim
