// The 1925-character day message of "d" and "e".
#include "wire/day_message.h"

#include <gtest/gtest.h>

#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;
using testing::WithWrongCrc;

// Offset in the message of value i (players 0..15, then states 0..3) of slot s.
std::size_t At(int s, int i) {
  // The 1 skips the letter. A slot takes 40 bytes, 16 players and 4 states of two bytes each. Slot
  // 20, value 18 starts at 1 + 800 + 36 = 837.
  return 1 + 40 * static_cast<std::size_t>(s) + 2 * static_cast<std::size_t>(i);
}

// A body of all zero values with a few placed by hand, low byte first.
std::string HandBody(char letter) {
  // The letter and 48 slots of 40 bytes make 1921; the four CRC digits bring the framed message to
  // 1925.
  std::string body(1921, '\0');
  body[0] = letter;
  // 0x03E9 is 3 * 256 + 233 = 1001, with the low byte E9 first.
  body[At(0, 0)] = '\xE9', body[At(0, 0) + 1] = '\x03';    // slot 0 holder: 1001
  body[At(0, 15)] = '\xFF', body[At(0, 15) + 1] = '\xFF';  // slot 0 court 3 position 3
  body[At(20, 16 + 2)] = '\x84';                           // slot 20 court 2 status 132
  body[At(20, 8)] = '\x01', body[At(20, 8) + 1] = '\x02';  // slot 20 court 2 holder 513
  body[At(47, 16 + 3)] = '\x07';                           // slot 47 court 3 status 7
  body[At(33, 4)] = '\x00', body[At(33, 4) + 1] = '\x80';  // 32768
  return body;
}

// Each pair is read as an unsigned number and then limited to the int16 range, so 65535 and 32768
// both become 32767.
TEST(DayMessage, DecodesLowByteFirstAndCapsAt32767) {
  std::optional<DayMessageSlots> slots = DecodeDayMessage(Framed(HandBody('d')));
  ASSERT_TRUE(slots);
  const DayMessageSlots& d = *slots;
  EXPECT_EQ(d[0].Players[0], 1001);
  EXPECT_EQ(d[0].Players[15], 32767) << "0xFF 0xFF is 32767, not -1";
  EXPECT_EQ(d[33].Players[4], 32767);
  EXPECT_EQ(d[20].Status[2], 132);
  EXPECT_EQ(d[20].Players[8], 513);
  EXPECT_EQ(d[47].Status[3], 7);
  EXPECT_EQ(d[47].Status[2], 0);
  EXPECT_TRUE(DecodeDayMessage(Framed(HandBody('e'))));
}

// Negative values are written as their two's complement: -1 gives FF FF and -32768 gives 00 80.
// Decoding caps those same bytes at 32767, so negative values do not come back as they were.
TEST(DayMessage, EncodesTheSameLayout) {
  DayBoard day;
  day[0].Players[0] = 1001;
  day[0].Players[15] = -1;
  day[20].Status[2] = 132;
  day[20].Players[8] = 513;
  day[47].Status[3] = 7;
  day[33].Players[4] = -32768;
  // Not carried: element 16, status 4, texts and slot 48.
  day[5].Players[16] = 99;
  day[5].Status[4] = 99;
  day[5].Texts[0].fill('x');
  day[48].Players[0] = 99;
  EXPECT_EQ(EncodeDayMessage('d', day), Framed(HandBody('d')));
  EXPECT_EQ(EncodeDayMessage('e', day), Framed(HandBody('e')));
}

// The board is filled with 77, 5 and t beforehand, so a field left alone can be told from one
// overwritten with zero.
TEST(DayMessage, MergeReplacesTheCarriedFieldsOnly) {
  DayBoard day;
  for (int s = 0; s < 49; ++s) {
    day[s].Players.fill(77);
    day[s].Status.fill(5);
    day[s].Texts[16].fill('t');
  }
  ASSERT_TRUE(MergeDayMessage(Framed(HandBody('e')), day));
  EXPECT_EQ(day[0].Players[0], 1001);
  // A zero in the message is a value like any other and replaces the 77; it does not mean that the
  // field is unchanged.
  EXPECT_EQ(day[0].Players[1], 0);
  EXPECT_EQ(day[20].Status[2], 132);
  EXPECT_EQ(day[47].Status[0], 0);
  for (int s = 0; s < 48; ++s) {
    EXPECT_EQ(day[s].Players[16], 77) << s;
    EXPECT_EQ(day[s].Status[4], 5) << s;
    EXPECT_EQ(day[s].Texts[16][15], 't') << s;
  }
  // The message ends with slot 47, so the last slot of the board keeps its filling.
  EXPECT_EQ(day[48].Players[0], 77);
  EXPECT_EQ(day[48].Status[0], 5);
}

TEST(DayMessage, ABoardOfNonNegativeValuesSurvivesTheRoundTrip) {
  DayBoard day;
  for (int s = 0; s < 48; ++s) {
    // The highest value is 767 * 41 = 31447, below 32768, so nothing wraps and each place has its
    // own number. Two swapped places would therefore be noticed.
    for (int i = 0; i < 16; ++i) day[s].Players[i] = static_cast<int16>((s * 16 + i) * 41 % 32768);
    for (int c = 0; c < 4; ++c) day[s].Status[c] = static_cast<int16>((s + c) % 8 + (s % 2) * 128);
  }
  DayBoard copy;
  ASSERT_TRUE(MergeDayMessage(EncodeDayMessage('d', day), copy));
  for (int s = 0; s < 48; ++s) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(copy[s].Players[i], day[s].Players[i]);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(copy[s].Status[c], day[s].Status[c]);
  }
}

struct RejectCase {
  const char* name;
  std::string message;
  friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

class DayMessageRejected : public ::testing::TestWithParam<RejectCase> {};

// A merge must check the whole message before it writes. Had it copied first, slot 0 would hold
// 1001 from the hand-made body, and the values set in slot 3 would be zero.
TEST_P(DayMessageRejected, AndTheDayStaysAsItWas) {
  EXPECT_FALSE(DecodeDayMessage(GetParam().message));
  DayBoard day;
  day[3].Players[2] = 12;
  day[3].Status[1] = 4;
  EXPECT_FALSE(MergeDayMessage(GetParam().message, day));
  EXPECT_EQ(day[3].Players[2], 12);
  EXPECT_EQ(day[3].Status[1], 4);
  EXPECT_EQ(day[0].Players[0], 0);
}

// The short, long and wrong-letter bodies are framed after the change, so their CRC fits and only
// the length or the letter can be the reason for refusal.
INSTANTIATE_TEST_SUITE_P(Messages, DayMessageRejected,
                         ::testing::Values(RejectCase{"WrongCrc", WithWrongCrc(Framed(HandBody('d')))},
                                           RejectCase{"OneByteShort", Framed(HandBody('d').substr(0, 1920))},
                                           RejectCase{"OneByteLong", Framed(HandBody('d') + '\0')},
                                           RejectCase{"MemberLetter", Framed(HandBody('l'))},
                                           RejectCase{"Empty", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorim
