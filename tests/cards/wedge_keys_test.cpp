// What a keyboard-wedge reader's input device delivers, decoded into lines.
#include <gtest/gtest.h>
#include <linux/input.h>

#include <string>
#include <vector>

#include "cards/wedge_keys.h"

namespace quorim::testing {
namespace {

// The values Linux gives an EV_KEY event.
constexpr int kPress = 1, kRelease = 0, kRepeat = 2;

// Plays a keyboard against WedgeKeys and gathers the lines it completes. Time is the stamp in the
// events, so a test makes a pause by raising now, without waiting.
struct Typist {
  std::int64_t now = 1'000'000;  // microseconds
  WedgeKeys keys;
  std::vector<WedgeLine> lines;
  void Event(std::uint16_t type, std::uint16_t code, int value) {
    // Splits the time as the kernel does: 1'008'000 becomes 1 second and 8000 microseconds.
    InputEvent e{now / 1'000'000, now % 1'000'000, type, code, value};
    if (auto line = keys.Key(e)) lines.push_back(*line);
    // Every event comes 8 ms after the one before, so a Tap of five events takes 40 ms, far below
    // the pause that drops a line.
    now += 8'000;
  }
  // Press and release, with the reports a keyboard sends around them.
  void Tap(std::uint16_t code) {
    // The scan report precedes the key and must not be taken for one.
    Event(EV_MSC, MSC_SCAN, 0x70000 + code);
    Event(EV_KEY, code, kPress);
    Event(EV_SYN, SYN_REPORT, 0);
    Event(EV_KEY, code, kRelease);
    Event(EV_SYN, SYN_REPORT, 0);
  }
  void Type(const std::vector<std::uint16_t>& codes) {
    for (auto c : codes) Tap(c);
  }
  // Puts "+" behind an overlong line, so text and mark are compared at once.
  std::vector<std::string> Typed() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.typed + (l.overlong ? "+" : ""));
    return out;
  }
};

// Leading zeros stay, and the keypad's digits and Enter count as the ordinary ones.
TEST(WedgeKeys, DigitsAndEnterMakeALine) {
  Typist t;
  t.Type({KEY_0, KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9, KEY_ENTER});
  t.Type({KEY_KP4, KEY_KP2, KEY_KPENTER});
  EXPECT_EQ(t.Typed(), (std::vector<std::string>{"00123456789", "42"}));
}

TEST(WedgeKeys, HexadecimalLettersCountOtherKeysDoNot) {
  Typist t;
  // Shift held around letters, a tab, letters beyond F and a space are not part of a number.
  t.Event(EV_KEY, KEY_LEFTSHIFT, kPress);
  t.Type({KEY_D, KEY_E, KEY_A, KEY_D, KEY_TAB, KEY_G, KEY_SPACE, KEY_B, KEY_E, KEY_E, KEY_F, KEY_C});
  t.Event(EV_KEY, KEY_LEFTSHIFT, kRelease);
  t.Tap(KEY_ENTER);
  EXPECT_EQ(t.Typed(), (std::vector<std::string>{"DEADBEEFC"}));
}

// Enter on an empty line gives nothing. The held 5 counts once, at its press, and the release of
// Enter does not end the line, so the 5 is still waiting when the next Enter is pressed.
TEST(WedgeKeys, RepeatsReleasesAndEmptyLinesMakeNothing) {
  Typist t;
  t.Tap(KEY_ENTER);
  t.Event(EV_KEY, KEY_5, kPress);
  t.Event(EV_KEY, KEY_5, kRepeat);
  t.Event(EV_KEY, KEY_5, kRepeat);
  t.Event(EV_KEY, KEY_5, kRelease);
  t.Event(EV_KEY, KEY_ENTER, kRelease);
  EXPECT_TRUE(t.lines.empty());
  t.Tap(KEY_ENTER);
  EXPECT_EQ(t.Typed(), (std::vector<std::string>{"5"}));
}

// Of 40 digits the first 32 are kept. The mark belongs to that line alone: the next one is a plain
// "1".
TEST(WedgeKeys, AnOverlongLineIsMarked) {
  Typist t;
  for (int i = 0; i < 40; ++i) t.Tap(KEY_7);
  t.Tap(KEY_ENTER);
  t.Type({KEY_1, KEY_ENTER});
  EXPECT_EQ(t.Typed(), (std::vector<std::string>{std::string(32, '7') + "+", "1"}));
}

// The 2.5 second pause drops "99", so the next line is "12". The 1.5 second pause keeps the "3",
// which makes "34". The limit lies between the two.
TEST(WedgeKeys, WhatWasLeftHalfTypedIsDroppedAfterAPause) {
  Typist t;
  t.Type({KEY_9, KEY_9});
  t.now += 2'500'000;
  t.Type({KEY_1, KEY_2, KEY_ENTER});
  t.Type({KEY_3});
  t.now += 1'500'000;  // a pause within the limit keeps the line
  t.Type({KEY_4, KEY_ENTER});
  EXPECT_EQ(t.Typed(), (std::vector<std::string>{"12", "34"}));
}

// One press of KEY_1 at 1.5 s as a 64-bit kernel writes it, little-endian.
const std::string kKey1Press(
    "\x01\0\0\0\0\0\0\0"      // seconds
    "\x20\xA1\x07\0\0\0\0\0"  // microseconds 500000
    "\x01\0"                  // EV_KEY
    "\x02\0"                  // KEY_1
    "\x01\0\0\0",             // pressed
    24);

TEST(InputEventStream, CutsEventsOutOfReadsOfAnySize) {
  const std::string twice = kKey1Press + kKey1Press;
  // Two events are 48 bytes, and the cut runs from 0 to 48, both ends included, so an empty read
  // comes first or last as well. At cut 10 the first Feed holds a partial event, which the stream
  // must keep until the second brings the other 38 bytes. Feed adds to the vector; it does not
  // clear it.
  for (std::size_t cut = 0; cut <= twice.size(); ++cut) {
    InputEventStream stream;
    std::vector<InputEvent> events;
    stream.Feed(twice.data(), cut, events);
    stream.Feed(twice.data() + cut, twice.size() - cut, events);
    ASSERT_EQ(events.size(), 2u) << cut;
    for (const InputEvent& e : events) {
      EXPECT_EQ(e.seconds, 1);
      EXPECT_EQ(e.microseconds, 500000);
      EXPECT_EQ(e.type, EV_KEY);
      EXPECT_EQ(e.code, KEY_1);
      EXPECT_EQ(e.value, 1);
    }
  }
  InputEventStream stream;
  std::vector<InputEvent> events;
  // One byte short of 24: nothing may come out yet.
  stream.Feed(kKey1Press.data(), 23, events);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace quorim::testing
