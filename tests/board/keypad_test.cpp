// Keys of the keypad and the message dialog's OK.
#include "board/keypad.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/dialogs.h"
#include "support/row_names.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::TestTerminal;

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// One row of typed keys with the text they must leave. Entry and display are given separately
// because they differ in masked mode. PrintTo lets GoogleTest print the row's name instead of its
// raw bytes.
struct KeyCase {
  const char* name;
  int16 mode;
  std::vector<int> keys;  // character codes from the keyboard
  const char* entry;
  const char* display;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeypadKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeypadKeys, EntryAndDisplay) {
  const KeyCase& c = GetParam();
  TestTerminal tt;
  Terminal& t = tt.t();
  t.dialogs.KeypadMode = c.mode;
  for (int key : c.keys) KeypadCharacter(t, key);
  EXPECT_EQ(t.dialogs.KeypadEntry, c.entry) << c.name;
  EXPECT_EQ(t.dialogs.KeypadDisplay, c.display) << c.name;
  EXPECT_FALSE(t.dialogs.KeypadConfirmed) << c.name;
}

// Ten characters is the limit in digit and date mode alike, so the eleventh key is dropped even
// when it is valid for the mode, as with the final minus of the date row. Backspace shortens both
// texts: 4, 5, 6, Backspace leaves "45" and "**". No row contains Enter, which is why the entry
// stays unconfirmed throughout.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadKeys,
    ::testing::Values(
        KeyCase{"digits", kKeypadDigits, {'1', '2', '3'}, "123", "123"},
        KeyCase{"eleventh digit ignored", kKeypadDigits,
                {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '7'}, "1234567890", "1234567890"},
        KeyCase{"minus only for dates", kKeypadDigits, {'1', '-', '2'}, "12", "12"},
        KeyCase{"minus in date mode", kKeypadDate, {'0', '1', '-', '0', '2'}, "01-02", "01-02"},
        KeyCase{"date of ten characters", kKeypadDate,
                {'0', '1', '-', '0', '2', '-', '2', '0', '1', '3', '-'}, "01-02-2013", "01-02-2013"},
        KeyCase{"minus not in masked mode", kKeypadMasked, {'1', '-'}, "1", "*"},
        KeyCase{"masked", kKeypadMasked, {'4', '5', '6'}, "456", "***"},
        KeyCase{"masked then backspace", kKeypadMasked, {'4', '5', '6', kBackspace}, "45", "**"},
        KeyCase{"backspace on empty", kKeypadDigits, {kBackspace, kBackspace, '3'}, "3", "3"},
        KeyCase{"other keys ignored", kKeypadDigits, {'.', '+', 'a', ' ', 27, '9'}, "9", "9"}),
    testing::NameOfRow());

TEST(KeypadButtonsTest, ButtonsAreTheirKeys) {
  TestTerminal tt;
  Terminal& t = tt.t();
  t.dialogs.KeypadMode = kKeypadDate;
  // Indexes 0 to 9 are the digits, 10 is ".", 12 "+" and 13 "-". The "+" and "." add nothing, so
  // 789, the minus, 456 and 123 fill the ten places before the 0 arrives.
  for (int index : {7, 8, 9, 13, 4, 5, 6, 12, 1, 2, 3, 10, 0}) KeypadButton(t, index);
  EXPECT_EQ(t.dialogs.KeypadEntry, "789-456123");  // ten characters, the last 0 ignored
  KeypadButton(t, 14);
  EXPECT_EQ(t.dialogs.KeypadEntry, "789-45612");
  EXPECT_EQ(t.dialogs.KeypadDisplay, "789-45612");
  // Indexes outside 0 to 14 belong to no key and must leave the entry alone.
  KeypadButton(t, 15);
  KeypadButton(t, -1);
  EXPECT_EQ(t.dialogs.KeypadEntry, "789-45612");
  EXPECT_FALSE(t.dialogs.KeypadConfirmed);
}

TEST(KeypadButtonsTest, EditingAnInitialValue) {
  TestTerminal tt;
  Terminal& t = tt.t();
  // Entry and display are separate strings, so an initial value has to be put in both. CLR then
  // makes "1" of "15", and the 8 is appended.
  t.dialogs.KeypadEntry = t.dialogs.KeypadDisplay = "15";
  KeypadButton(t, 14);
  KeypadButton(t, 8);
  EXPECT_EQ(t.dialogs.KeypadEntry, "18");
}

// Enter from the keyboard and button 11 must behave alike. The dialog is hidden as soon as the key
// is handled, which is checked inside the callback, before AskKeypad returns.
TEST(KeypadCloseTest, OkAndEnterConfirmAndHide) {
  for (bool fromButton : {true, false}) {
    TestTerminal tt;
    Terminal& t = tt.t();
    bool shownBefore = false, shownAfter = true;
    tt.ui.whileShown[Dialog::Keypad].push_back([&] {
      KeypadCharacter(t, '4');
      shownBefore = tt.ui.IsShown(Dialog::Keypad);
      if (fromButton) {
        KeypadButton(t, 11);
      } else {
        KeypadCharacter(t, kEnter);
      }
      shownAfter = tt.ui.IsShown(Dialog::Keypad);
    });
    EXPECT_TRUE(AskKeypad(t, "Geef uw lidnummer:", kKeypadDigits));
    EXPECT_TRUE(shownBefore);
    EXPECT_FALSE(shownAfter);
    EXPECT_EQ(t.dialogs.KeypadEntry, "4");
  }
}

// Keys that add nothing to the entry still count as activity.
TEST(KeypadCloseTest, EveryKeyRestartsTheIdlePeriods) {
  TestTerminal tt;
  Terminal& t = tt.t();
  t.board.TickCount = 4321;
  KeypadButton(t, 10);  // "." does nothing else
  EXPECT_EQ(t.board.ReturnMark, 4321);
  EXPECT_EQ(t.board.LogoutMark, 4321);
  // The new tick is lower than the old mark, which shows that the mark takes over the current tick
  // and does not keep the larger value.
  t.board.TickCount = 5;
  KeypadCharacter(t, 'x');
  EXPECT_EQ(t.board.LogoutMark, 5);
}

TEST(InfoDialogTest, OkConfirmsAndHides) {
  TestTerminal tt;
  Terminal& t = tt.t();
  // With this answer scripted, a true result from ShowMessage can come only from the InfoOk call
  // in the callback.
  tt.ui.infoAnswers.push_back(false);  // the script itself does not confirm
  bool shownAfter = true;
  tt.ui.whileShown[Dialog::Info].push_back([&] {
    InfoOk(t);
    shownAfter = tt.ui.IsShown(Dialog::Info);
  });
  EXPECT_TRUE(ShowMessage(t, TwoLines("Lidnummer 12 is reeds", "geselecteerd.")));
  EXPECT_FALSE(shownAfter);
  ASSERT_EQ(tt.ui.messages.size(), 1u);
  EXPECT_EQ(tt.ui.messages[0], "Lidnummer 12 is reeds\rgeselecteerd.");
}

}  // namespace
}  // namespace quorim
