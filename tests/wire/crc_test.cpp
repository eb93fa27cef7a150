// CRC-16/XMODEM and the hexadecimal number fields of the server messages.
#include "wire/crc.h"

#include <gtest/gtest.h>

#include "wire/hex_fields.h"
#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::XmodemCrc;

// 31C3 is the well-known check value of CRC-16/XMODEM for these nine digits. The register starts
// at zero, so an empty text leaves 0000, and a negative count is treated as no characters at all.
TEST(CrcText, CheckValueAndEmptyText) {
  EXPECT_EQ(CrcText("123456789", 9), "31C3");
  EXPECT_EQ(CrcText("", 0), "0000");
  // Only the first count characters count; a count past the end takes all.
  EXPECT_EQ(CrcText("123456789xyz", 9), "31C3");
  EXPECT_EQ(CrcText("123456789", 200), "31C3");
  EXPECT_EQ(CrcText("123456789", -1), "0000");
}

// Compares CrcText with a separate reference, so an error in its handling of groups or remainders
// shows up as a difference at a certain length.
TEST(CrcText, AgreesWithTheBitWiseFormOnEveryByteValue) {
  std::string all;
  // Each byte's value equals its index, so substr(200) begins with byte 200. Those bytes all have
  // the high bit set, which would expose a char taken as negative.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Every length from 0 to 40: whole groups of bytes and every remainder.
  for (std::size_t n = 0; n <= 40; ++n)
    EXPECT_EQ(CrcText(all.substr(200), static_cast<int16>(n)), XmodemCrc(all.substr(200, n))) << n;
  for (std::size_t n : {1u, 2u, 17u, 255u, 256u}) {
    EXPECT_EQ(CrcText(all, static_cast<int16>(n)), XmodemCrc(all.substr(0, n))) << n;
  }
  // Doubling the text gives 512 bytes, with each byte value twice and in falling order.
  std::string reversed(all.rbegin(), all.rend());
  EXPECT_EQ(CrcText(reversed + reversed, 512), XmodemCrc(reversed + reversed));
}

// CrcStep updates crc in place in a 32-bit variable, so bits above the sixteenth would stay and
// spoil later steps if they were not removed. As 37 is odd, i * 37 runs through all 256 byte
// values.
TEST(CrcText, StepKeepsTheRunningValueWithinSixteenBits) {
  int32 crc = 0;
  for (int i = 0; i < 1000; ++i) {
    CrcStep((i * 37) & 0xFF, crc);
    ASSERT_GE(crc, 0);
    ASSERT_LE(crc, 0xFFFF);
  }
}

// The last four characters are the CRC of what precedes them: U03E8 followed by C31B. The shortest
// message accepted here is TT with its four digits, six characters in all.
TEST(CrcIsRight, WholeMessagesOnly) {
  EXPECT_TRUE(CrcIsRight("U03E8C31B"));
  EXPECT_FALSE(CrcIsRight("U03E8C31C")) << "one digit off";
  EXPECT_FALSE(CrcIsRight("U03E8c31b")) << "lower-case digits do not match";
  EXPECT_FALSE(CrcIsRight("T1A71")) << "fewer than 6 characters";
  EXPECT_TRUE(CrcIsRight("TT" + XmodemCrc("TT")));
  EXPECT_EQ(WithCrc("U03E8"), "U03E8C31B");
}

// PrintTo makes a failing row show its name instead of a dump of the struct's bytes.
struct Hex16Case {
  const char* name;
  int16 value;
  int16 width;
  const char* text;
  friend void PrintTo(const Hex16Case& c, std::ostream* os) { *os << c.name; }
};

class HexField16Test : public ::testing::TestWithParam<Hex16Case> {};

TEST_P(HexField16Test, DigitsOfTheTwosComplement) {
  EXPECT_EQ(HexField16(GetParam().value, GetParam().width), GetParam().text);
}

// 1000 is 3 * 256 + 14 * 16 + 8, hence 3E8. The width is a minimum: 6 pads with zeros to 0003E8,
// while 2 still gives all three digits. Negative values show their 16-bit pattern.
INSTANTIATE_TEST_SUITE_P(Values, HexField16Test,
                         ::testing::Values(Hex16Case{"ZeroIsFourZeros", 0, 4, "0000"},
                                           Hex16Case{"AThousandIs03E8", 1000, 4, "03E8"},
                                           Hex16Case{"LargestIs7FFF", 32767, 4, "7FFF"},
                                           Hex16Case{"MinusOneIsFFFF", -1, 4, "FFFF"},
                                           Hex16Case{"SmallestIs8000", -32768, 4, "8000"},
                                           Hex16Case{"WiderFieldIsPadded", 1000, 6, "0003E8"},
                                           Hex16Case{"NarrowerFieldIsNotCut", 1000, 2, "3E8"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct Hex32Case {
  const char* name;
  int32 value;
  const char* text;
  friend void PrintTo(const Hex32Case& c, std::ostream* os) { *os << c.name; }
};

class HexField32Test : public ::testing::TestWithParam<Hex32Case> {};

TEST_P(HexField32Test, FourDigitsOrMoreNeverCut) {
  EXPECT_EQ(HexField32(GetParam().value, 4), GetParam().text);
}

// Here too 4 is only the least number of digits: 65535 just fits and 65536 needs a fifth. Negative
// numbers take the full 32 bits, so -1000 is 2^32 - 1000, or FFFFFC18, unlike the four digits of
// the 16-bit form.
INSTANTIATE_TEST_SUITE_P(
    Values, HexField32Test,
    ::testing::Values(Hex32Case{"ZeroIsFourZeros", 0, "0000"}, Hex32Case{"AThousandIs03E8", 1000, "03E8"},
                      Hex32Case{"SixtyFiveThousandFiveHundredThirtyFiveIsFFFF", 65535, "FFFF"},
                      Hex32Case{"SixtyFiveThousandFiveHundredThirtySixGrowsToFiveDigits", 65536, "10000"},
                      Hex32Case{"MinusOneIsEightDigits", -1, "FFFFFFFF"},
                      Hex32Case{"MinusAThousand", -1000, "FFFFFC18"}),
    [](const auto& row) { return std::string(row.param.name); });

struct HexToIntCase {
  const char* name;
  const char* text;
  int16 value;
  friend void PrintTo(const HexToIntCase& c, std::ostream* os) { *os << c.name; }
};

class HexToInt16Test : public ::testing::TestWithParam<HexToIntCase> {};

TEST_P(HexToInt16Test, Value) { EXPECT_EQ(HexToInt16(GetParam().text), GetParam().value); }

// A character that is no digit counts as zero but keeps its place: in 00G1 the G stands for no
// sixteens and leaves 1, and the blanks give 0, 1, 0, 2. The Windows-1252 literal is split so that
// its hex escape does not swallow the 0A behind it.
INSTANTIATE_TEST_SUITE_P(Values, HexToInt16Test,
                         ::testing::Values(HexToIntCase{"UpperCase", "03E8", 1000},
                                           HexToIntCase{"LowerCaseIsUpperCased", "03e8", 1000},
                                           HexToIntCase{"FFFFIsMinusOne", "FFFF", -1},
                                           HexToIntCase{"8000IsTheSmallest", "8000", -32768},
                                           HexToIntCase{"7FFFIsTheLargest", "7FFF", 32767},
                                           HexToIntCase{"ANonDigitCountsZeroButKeepsItsPlace", "00G1", 1},
                                           HexToIntCase{"BlanksCountZero", " 1 2", 0x0102},
                                           HexToIntCase{"Windows1252LettersAreNoDigits",
                                                        "\xC9\xE9"
                                                        "0A",
                                                        10},
                                           HexToIntCase{"AShortTextFillsTheLowPlaces", "E8", 232},
                                           HexToIntCase{"AnEmptyTextIsZero", "", 0},
                                           HexToIntCase{"OfALongerTextTheLastFourCount", "103E8", 1000}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(HexToInt16, ReadsBackEveryFieldItWrote) {
  // v is an int because an int16 could never exceed 32767 and the loop would not end. ASSERT stops
  // at the first mismatch instead of reporting thousands.
  for (int v = -32768; v <= 32767; ++v) {
    ASSERT_EQ(HexToInt16(HexField16(static_cast<int16>(v), 4)), v);
  }
}

}  // namespace
}  // namespace quorim
