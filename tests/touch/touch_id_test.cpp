/*
 * Checks the two conversions between a touch identity, held as raw bytes, and its text of two hex
 * digits per byte. TouchIdText is compared with fixed texts, and TouchIdFromText runs through a
 * table that includes short, overlong and malformed texts. A final round trip feeds the output of
 * the first into the second, so both have to agree on digit order and length.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "touch/touch_reader.h"

namespace quorim {
namespace {

// Takes int codes so that values above 127 can be written plainly; the cast keeps their bit
// pattern where char is signed, so 0xFF stays the byte FF.
std::string Bytes(std::initializer_list<int> codes) {
  std::string out;
  for (int c : codes) out += static_cast<char>(c);
  return out;
}

TEST(TouchIdText, TwoUpperCaseDigitsPerByteHighFirst) {
  EXPECT_EQ(TouchIdText(Bytes({0x4A, 0x33, 0x00, 0x00, 0x0C, 0x7E})), "4A3300000C7E");
  EXPECT_EQ(TouchIdText(Bytes({0xFF, 0xAB, 0x10, 0x01, 0x9F, 0xE0})), "FFAB10019FE0");
  EXPECT_EQ(TouchIdText(std::string(6, ' ')), "202020202020");
  EXPECT_EQ(TouchIdText(std::string(6, '\0')), "000000000000");
}

TEST(TouchIdText, OnlyTheFirstSixCharactersOfAStoredTouchId) {
  EXPECT_EQ(TouchIdText(Bytes({1, 2, 3, 4, 5, 6}) + std::string(10, ' ')), "010203040506");
  // No padding in this direction: an empty identity gives an empty text, whereas an empty text
  // read back gives six zero bytes.
  EXPECT_EQ(TouchIdText(""), "");
}

struct FromTextCase {
  const char* name;
  const char* text;
  std::string identity;
  friend void PrintTo(const FromTextCase& c, std::ostream* os) {
    *os << '"' << testing::Printable(c.text) << '"';
  }
};

class TouchIdFromTextTest : public ::testing::TestWithParam<FromTextCase> {};

TEST_P(TouchIdFromTextTest, ReadsPairsOfDigits) {
  EXPECT_EQ(TouchIdFromText(GetParam().text), GetParam().identity);
}

INSTANTIATE_TEST_SUITE_P(
    Digits, TouchIdFromTextTest,
    ::testing::Values(
        FromTextCase{"TwelveDigits", "4A3300000C7E", Bytes({0x4A, 0x33, 0x00, 0x00, 0x0C, 0x7E})},
        // short texts are filled up with "0" at the end
        FromTextCase{"ShortTextFilledWithZeros", "ABC", Bytes({0xAB, 0xC0, 0, 0, 0, 0})},
        FromTextCase{"EmptyText", "", std::string(6, '\0')},
        // lower case counts as 0
        FromTextCase{"LowerCaseIsZero", "ab", std::string(6, '\0')},
        FromTextCase{"LowerCaseAmongDigits", "aF1b00000000", Bytes({0x0F, 0x10, 0, 0, 0, 0})},
        // ':' .. '?' are 10 .. 15
        FromTextCase{"ColonToQuestionMarkAreTenToFifteen", ":;<=>?",
                     Bytes({0xAB, 0xCD, 0xEF, 0, 0, 0})},
        // '@', 'G' and above, and characters above 127 are out of range: 0
        FromTextCase{"OutOfRangeCharactersAreZero", "@1G2\xC9" "3",
                     Bytes({0x01, 0x02, 0x03, 0, 0, 0})},
        FromTextCase{"SixBlanks", "202020202020", std::string(6, ' ')},
        // only the first twelve characters count
        FromTextCase{"OnlyTheFirstTwelveCount", "0102030405060708", Bytes({1, 2, 3, 4, 5, 6})}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TouchIdFromText, UndoesTouchIdTextForEveryByteValue) {
  for (int code = 0; code < 256; ++code) {
    std::string identity(6, static_cast<char>(code));
    // The last byte differs from the other five for every code, such as 4A five times and then B5,
    // so a conversion that mixes up positions is noticed.
    identity[5] = static_cast<char>(255 - code);
    EXPECT_EQ(TouchIdFromText(TouchIdText(identity)), identity) << code;
  }
}

}  // namespace
}  // namespace quorim
