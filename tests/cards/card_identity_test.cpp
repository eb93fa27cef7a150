// A card's UID from Get Data and from a wedge's number, its TouchId form and
// its text on the member screen.
#include <gtest/gtest.h>

#include <string>

#include "card_bytes.h"
#include "cards/card_identity.h"
#include "cards/card_text.h"
#include "support/row_names.h"

namespace quorim::testing {
namespace {

struct UidCase {
  const char* name;
  // The whole answer: the UID followed by the two status bytes. The blanks are for the reader
  // only, Hex drops them.
  const char* response;  // hexadecimal
  const char* uid;       // hexadecimal, "none" when refused
};

class GetDataAnswer : public ::testing::TestWithParam<UidCase> {};

TEST_P(GetDataAnswer, GivesTheUidOfAFourSevenOrTenByteCardOnly) {
  // HexOf turns a refusal into "none", so accepted and refused rows go through one comparison and
  // a failure prints digits.
  EXPECT_EQ(HexOf(UidFromGetData(Hex(GetParam().response))), GetParam().uid);
}

// A UID passes only with status 90 00 and a length of 4, 7 or 10 bytes: "04A1B2C3 9000" is six
// bytes, of which the last two are taken off. "90" is too short to hold a status, and a UID of
// zeros is refused although its length and status are right.
INSTANTIATE_TEST_SUITE_P(
    Answers, GetDataAnswer,
    ::testing::Values(UidCase{"four bytes", "04A1B2C3 9000", "04A1B2C3"},
                      UidCase{"seven bytes", "04A1B2C3D4E5F6 9000", "04A1B2C3D4E5F6"},
                      UidCase{"ten bytes", "0102030405060708090A 9000", "0102030405060708090A"},
                      UidCase{"leading zero bytes kept", "0000A1B2 9000", "0000A1B2"},
                      UidCase{"five bytes", "0102030405 9000", "none"},
                      UidCase{"eleven bytes", "0102030405060708090A0B 9000", "none"},
                      UidCase{"status 6A81 not supported", "6A81", "none"},
                      UidCase{"UID with status 6300", "04A1B2C3 6300", "none"},
                      UidCase{"status 90 01", "04A1B2C3 9001", "none"},
                      UidCase{"status word alone", "9000", "none"}, UidCase{"one byte", "90", "none"},
                      UidCase{"nothing", "", "none"}, UidCase{"all zero UID", "00000000 9000", "none"}),
    NameOfRow());

TEST(CardTouchId, HoldsTheUidTheMarkAndTheLengthInSixteenBytes) {
  // Bytes 0 to 9 hold the UID filled up with zeros, 10 to 14 the mark and 15 the length, without
  // which the filling could not be told from zeros of the UID. The explicit 16 is needed because a
  // string made from the bare literal would end at its first zero byte.
  EXPECT_EQ(CardTouchId(Hex("04A1B2C3")), std::string("\x04\xA1\xB2\xC3\0\0\0\0\0\0KAART\x04", 16));
  EXPECT_EQ(CardTouchId(Hex("04A1B2C3D4E5F6")),
            std::string("\x04\xA1\xB2\xC3\xD4\xE5\xF6\0\0\0KAART\x07", 16));
  EXPECT_EQ(CardTouchId(Hex("0102030405060708090A")),
            std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0AKAART\x0A", 16));
  // The way back must give the same digits, also for a UID that begins with zero bytes.
  for (const char* uid : {"04A1B2C3", "0000A1B2", "04A1B2C3D4E5F6", "0102030405060708090A"})
    EXPECT_EQ(HexOf(CardUid(CardTouchId(Hex(uid)))), uid);
}

struct NotACardCase {
  const char* name;
  // A std::string, unlike the texts of the other rows, because the values contain zero bytes.
  std::string touchId;
};

class NotACard : public ::testing::TestWithParam<NotACardCase> {};

TEST_P(NotACard, IsNeverTakenForOne) {
  EXPECT_FALSE(IsCardTouchId(GetParam().touchId)) << HexText(GetParam().touchId);
}

// The first three rows are what a TouchId holds when it is no card: a key of six bytes and ten
// blanks, zeros, or blanks. The last five each break one rule of the layout: a length that is not
// 4, 7 or 10, a byte other than zero in the filling, a UID of zeros, the mark in lower case, and
// 15 bytes in place of 16.
INSTANTIATE_TEST_SUITE_P(
    TouchIds, NotACard,
    ::testing::Values(
        NotACardCase{"touch key", std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' ')},
        NotACardCase{"empty table entry", std::string(16, '\0')},
        NotACardCase{"wiped member", std::string(16, ' ')},
        NotACardCase{"length byte five", std::string("\x01\x02\x03\x04\x05\0\0\0\0\0KAART\x05", 16)},
        NotACardCase{"a byte after the UID", std::string("\x04\xA1\xB2\xC3\0\x01\0\0\0\0KAART\x04", 16)},
        NotACardCase{"all zero UID", std::string("\0\0\0\0\0\0\0\0\0\0KAART\x04", 16)},
        NotACardCase{"lower case mark", std::string("\x04\xA1\xB2\xC3\0\0\0\0\0\0kaart\x04", 16)},
        NotACardCase{"fifteen bytes", std::string("\x04\xA1\xB2\xC3\0\0\0\0\0\0KAART", 15)}),
    NameOfRow());

TEST(CardText, ShowsACardAsKAndItsDigitsAndAKeyAsBefore) {
  EXPECT_EQ(KeyOrCardText(CardTouchId(Hex("04A1B2C3"))), "K:04A1B2C3");
  EXPECT_EQ(KeyOrCardText(CardTouchId(Hex("0102030405060708090A"))), "K:0102030405060708090A");
  // Whatever is no card is shown as the digits of its first six bytes. A blank is 20 in
  // hexadecimal, so sixteen blanks give "202020202020".
  EXPECT_EQ(KeyOrCardText(std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' ')), "4A3300000C7E");
  EXPECT_EQ(KeyOrCardText(std::string(16, '\0')), "000000000000");
  EXPECT_EQ(KeyOrCardText(std::string(16, ' ')), "202020202020");
}

struct TypedCase {
  const char* name;
  const char* text;
  // Empty when the text must be refused.
  std::optional<std::string> touchId;
};

class TypedTouchText : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTouchText, GivesACardAKeyOrNothing) {
  const auto got = TouchIdFromKeyOrCardText(GetParam().text);
  EXPECT_EQ(HexOf(got), HexOf(GetParam().touchId));
}

// The prefix "K:" decides how strict the reading is. Behind it only the 8, 14 or 20 digits of a
// UID pass, in either case and without blanks. The texts without it are read as key digits and not
// refused: "K1" gives the byte 01 and five zeros, an empty box six zeros, each followed by ten
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTouchText,
    ::testing::Values(TypedCase{"card", "K:04A1B2C3", CardTouchId(Hex("04A1B2C3"))},
                      TypedCase{"card in lower case", "k:04a1b2c3d4e5f6", CardTouchId(Hex("04A1B2C3D4E5F6"))},
                      TypedCase{"ten byte card", "K:0102030405060708090A",
                                CardTouchId(Hex("0102030405060708090A"))},
                      TypedCase{"three bytes", "K:04A1B2", std::nullopt},
                      TypedCase{"odd digits", "K:04A1B2C3D", std::nullopt},
                      TypedCase{"no hexadecimal digit", "K:04A1B2G3", std::nullopt},
                      TypedCase{"blank inside", "K:04A1 B2C3", std::nullopt},
                      TypedCase{"zero UID", "K:00000000", std::nullopt},
                      TypedCase{"prefix alone", "K:", std::nullopt},
                      TypedCase{"key digits", "4A3300000C7E",
                                std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' ')},
                      TypedCase{"K without colon is key digits", "K1",
                                std::string("\x01\0\0\0\0\0", 6) + std::string(10, ' ')},
                      TypedCase{"empty box", "", std::string(6, '\0') + std::string(10, ' ')}),
    NameOfRow());

struct WedgeCase {
  const char* name;
  const char* typed;
  // How the digits are read: "12A4" is refused as a decimal number, while letters up to F are
  // digits when this is true.
  bool hex;
  const char* uid;
};

class WedgeNumber : public ::testing::TestWithParam<WedgeCase> {};

TEST_P(WedgeNumber, IsTheUidOfItsValue) {
  EXPECT_EQ(HexOf(UidFromWedgeNumber(GetParam().typed, GetParam().hex)), GetParam().uid);
}

// The value decides the size, not the digits typed: the UID is the smallest of 4, 7 or 10 bytes
// that holds it. 4294967296 is 2^32, one too many for four bytes, so it gets seven; 2^56 gets ten
// and 2^80 is refused. Leading zeros therefore vanish, as in "0004A1B2C3", which gives four bytes.
// The text has a limit of its own: the row of thirty three characters is refused although its
// value is 1.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WedgeNumber,
    ::testing::Values(
        WedgeCase{"decimal four bytes", "3735928559", false, "DEADBEEF"},
        WedgeCase{"decimal ten digits with leading zeros", "0012345678", false, "00BC614E"},
        WedgeCase{"decimal one", "1", false, "00000001"},
        WedgeCase{"decimal just beyond four bytes", "4294967296", false, "00000100000000"},
        WedgeCase{"decimal largest seven bytes", "72057594037927935", false, "FFFFFFFFFFFFFF"},
        WedgeCase{"decimal just beyond seven bytes", "72057594037927936", false, "00000100000000000000"},
        WedgeCase{"decimal largest ten bytes", "1208925819614629174706175", false, "FFFFFFFFFFFFFFFFFFFF"},
        WedgeCase{"decimal beyond ten bytes", "1208925819614629174706176", false, "none"},
        WedgeCase{"decimal with a hexadecimal letter", "12A4", false, "none"},
        WedgeCase{"hexadecimal seven bytes", "04A1B2C3D4E5F6", true, "04A1B2C3D4E5F6"},
        WedgeCase{"hexadecimal lower case", "deadbeef", true, "DEADBEEF"},
        WedgeCase{"hexadecimal odd digits", "ABC", true, "00000ABC"},
        WedgeCase{"hexadecimal leading zeros", "0004A1B2C3", true, "04A1B2C3"},
        WedgeCase{"hexadecimal twenty one digits", "1FFFFFFFFFFFFFFFFFFFF", true, "none"},
        WedgeCase{"zero", "0000", false, "none"}, WedgeCase{"nothing", "", true, "none"},
        WedgeCase{"thirty three characters", "000000000000000000000000000000001", false, "none"},
        WedgeCase{"garbage", "12-34", false, "none"}),
    NameOfRow());

}  // namespace
}  // namespace quorim::testing
