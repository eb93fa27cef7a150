// FrmSysteem's logic: choice pairs, dates, log level, the ways out, and what
// reaches "quorim.ini".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "admin/settings_dialog.h"
#include "core/configuration.h"
#include "core/dialogs.h"
#include "core/ini_file.h"
#include "core/socket_control.h"
#include "support/fake_services.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::RecordingSound;
using testing::TestTerminal;
using testing::WriteFileBytes;

// Presses the buttons of the settings dialog by index, without a window, and checks what each
// press leaves in the settings, the button colours, the messages and the ini file. The fixture
// writes a known ini file and reads it, so memory and disk agree before each test. Keypad entries
// are queued before a press, and the prompts, messages and dialogs it causes are read back from
// the terminal's recording user interface. The shutdown tests build their own terminals, with a
// fake sound and socket set where these are needed.
constexpr Colour kGreen{0, 255, 0};
// Compared as a whole, so the carriage return between the two lines is part of the expected text.
const std::string kRestart = std::string("U dient het programma") + '\r' + "hiervoor te herstarten.";

// Lines the dialog must never touch, among the seven it rewrites.
const std::string kIni =
    "[Settings]\r\n"
    "KEYBOARD=BE\r\n"
    "HOST=server.club\r\n"
    "CLIENT=FALSE\r\n"
    "ENABLE_MANAGMENT=TRUE\r\n"
    "PORT=1001\r\n"
    "LOGLEVEL=3\r\n"
    "DISABLE_TOUCH=FALSE\r\n"
    "; stick of the club\r\n"
    "BACKUP_DIR=/media/usb/\r\n"
    "INTERNET=FALSE\r\n"
    "[Datum]\r\n"
    "SEIZOEN_BEGIN=01-04-2004\r\n"
    "SEIZOEN_EINDE=30-09-2004\r\n"
    "JAAR_EINDE=31-12-2004\r\n"
    "[Other]\r\n"
    "X=1\r\n";

class SettingsDialog : public ::testing::Test {
 protected:
  // The file has to exist before ReadConfiguration runs. The assertion stops a test whose starting
  // values, such as log level 3 and internet off, were never loaded.
  void SetUp() override {
    WriteFileBytes(Ini(), kIni);
    ASSERT_TRUE(ReadConfiguration(t().settings));
  }
  Terminal& t() { return tt.t(); }
  std::string Ini() { return tt.dir.File("quorim.ini"); }
  // The fallback text tells an absent key from one that is present but empty.
  std::string Value(const char* section, const char* key) {
    return ReadIniValue(Ini(), section, key, "<missing>");
  }
  // Both conditions count: the colour alone is not enough, because a button whose SystemFace flag
  // is set is taken to show the ordinary face.
  bool Green(int i) {
    const SettingsFace& f = t().admin.settingsFace;
    return !f.SystemFace[i] && f.CmdAction[i].colour == kGreen;
  }
  bool Face(int i) { return t().admin.settingsFace.SystemFace[i]; }

  TestTerminal tt;
};

TEST_F(SettingsDialog, StartsWithCaptionsAndButtonFaceEverywhere) {
  const SettingsFace fresh;
  EXPECT_EQ(fresh.CmdAction[0].caption, "Keyb BE");
  EXPECT_EQ(fresh.CmdAction[7].caption, "Internet Disabled");
  EXPECT_EQ(fresh.CmdAction[11].caption, "Loglevel");
  for (bool systemFace : fresh.SystemFace) EXPECT_TRUE(systemFace);
}

TEST_F(SettingsDialog, ColoursTheSettingsInForce) {
  // Each row names the three buttons that must be green and their three partners. Keyboard 0 with
  // touch on and internet off gives 0, 4 and 7.
  struct Case { int16 keyboard; bool touchDisabled, internet; int green[3], face[3]; };
  const Case cases[] = {
      {0, false, false, {0, 4, 7}, {1, 5, 6}},
      {1, true, true, {1, 5, 6}, {0, 4, 7}},
  };
  // Both rows run on the same terminal and the second reverses every choice, so it also proves
  // that buttons 0, 4 and 7 lose their green again.
  for (const Case& c : cases) {
    t().settings.KeyboardVariant = c.keyboard;
    t().settings.TouchDisabled = c.touchDisabled;
    t().settings.InternetEnabled = c.internet;
    ColourSettingsChoices(t());
    for (int i : c.green) EXPECT_TRUE(Green(i)) << "button " << i;
    for (int i : c.face) EXPECT_TRUE(Face(i)) << "button " << i;
  }
  EXPECT_GT(tt.ui.refreshes[Surface::Settings], 0);
}

enum class Pair { Keyboard, Touch, Internet };

// One press of one button. The partner is the other button of the pair, which must go back to the
// ordinary face, and before is the setting's value ahead of the press.
struct PairCase {
  const char* name;
  int button, partner;
  Pair pair;
  bool before;  // KeyboardVariant 1 / TouchDisabled / InternetEnabled
  const char* key;
  const char* written;  // nullptr: the file stays as it was
  bool restart;
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsPair : public SettingsDialog, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Changes memory only, so the file can disagree. In KeybKwixWhenKwix memory says KWIX while the
  // file still says BE, and the expected untouched file shows that the press is judged against
  // memory.
  void Set(Pair p, bool v) {
    Settings& s = t().settings;
    if (p == Pair::Keyboard) s.KeyboardVariant = v ? 1 : 0;
    if (p == Pair::Touch) s.TouchDisabled = v;
    if (p == Pair::Internet) s.InternetEnabled = v;
  }
  bool Get(Pair p) {
    const Settings& s = t().settings;
    if (p == Pair::Keyboard) return s.KeyboardVariant == 1;
    return p == Pair::Touch ? s.TouchDisabled : s.InternetEnabled;
  }
};

TEST_P(SettingsPair, PressedButtonTurnsGreenAndChangesAreWrittenAtOnce) {
  const PairCase& c = GetParam();
  Set(c.pair, c.before);
  t().settings.LogLevel = 8;  // any write would show as LOGLEVEL=8
  // Taken after Set and the log level change, neither of which writes, so any difference later
  // comes from the press itself.
  const std::string fileBefore = ReadFileBytes(Ini());

  ClickSettingsAction(t(), c.button);

  EXPECT_TRUE(Green(c.button));
  EXPECT_TRUE(Face(c.partner));
  if (c.written) {
    EXPECT_NE(Get(c.pair), c.before);
    EXPECT_EQ(Value("Settings", c.key), c.written);
    // The file started with 3, so an 8 shows that a press on one choice writes the other settings
    // in memory along with it.
    EXPECT_EQ(Value("Settings", "LOGLEVEL"), "8");
  } else {
    EXPECT_EQ(Get(c.pair), c.before);
    EXPECT_EQ(ReadFileBytes(Ini()), fileBefore);
  }
  if (c.restart) {
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(tt.ui.messages.size(), 1u);
    EXPECT_EQ(tt.ui.messages[0], kRestart);
  } else {
    EXPECT_TRUE(tt.ui.messages.empty());
  }
  EXPECT_TRUE(tt.ui.problems.empty());
}

// Each button pressed once from the other setting and once from its own.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, SettingsPair,
    ::testing::Values(
        PairCase{"KeybBeFromKwix", 0, 1, Pair::Keyboard, true, "KEYBOARD", "BE", false},
        PairCase{"KeybBeWhenBe", 0, 1, Pair::Keyboard, false, "KEYBOARD", nullptr, false},
        PairCase{"KeybKwixFromBe", 1, 0, Pair::Keyboard, false, "KEYBOARD", "KWIX", false},
        PairCase{"KeybKwixWhenKwix", 1, 0, Pair::Keyboard, true, "KEYBOARD", nullptr, false},
        PairCase{"TouchkeyOnFromOff", 4, 5, Pair::Touch, true, "DISABLE_TOUCH", "FALSE", true},
        PairCase{"TouchkeyOnWhenOn", 4, 5, Pair::Touch, false, "DISABLE_TOUCH", nullptr, false},
        PairCase{"TouchkeyOffFromOn", 5, 4, Pair::Touch, false, "DISABLE_TOUCH", "TRUE", true},
        PairCase{"TouchkeyOffWhenOff", 5, 4, Pair::Touch, true, "DISABLE_TOUCH", nullptr, false},
        PairCase{"InternetEnabledFromDisabled", 6, 7, Pair::Internet, false, "INTERNET", "TRUE", true},
        PairCase{"InternetEnabledWhenEnabled", 6, 7, Pair::Internet, true, "INTERNET", nullptr, false},
        PairCase{"InternetDisabledFromEnabled", 7, 6, Pair::Internet, true, "INTERNET", "FALSE", true},
        PairCase{"InternetDisabledWhenDisabled", 7, 6, Pair::Internet, false, "INTERNET", nullptr, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsDialog, RewritesOnlyTheSevenKeysAndKeepsEveryOtherLine) {
  ClickSettingsAction(t(), 1);  // "Keyb KWIX"

  const std::string file = ReadFileBytes(Ini());
  // The kept lines are searched with their line endings, so a rewrite that changed CRLF or split
  // the [Other] section from its key would fail.
  for (const char* kept : {"HOST=server.club\r\n", "CLIENT=FALSE\r\n", "ENABLE_MANAGMENT=TRUE\r\n",
                           "PORT=1001\r\n", "; stick of the club\r\n", "BACKUP_DIR=/media/usb/\r\n",
                           "[Other]\r\nX=1\r\n"})
    EXPECT_NE(file.find(kept), std::string::npos) << kept;
  EXPECT_EQ(Value("Settings", "KEYBOARD"), "KWIX");
  EXPECT_EQ(Value("Settings", "LOGLEVEL"), "3");
  EXPECT_EQ(Value("Settings", "DISABLE_TOUCH"), "FALSE");
  EXPECT_EQ(Value("Settings", "INTERNET"), "FALSE");
  EXPECT_EQ(Value("Datum", "SEIZOEN_BEGIN"), "01-04-2004");
  EXPECT_EQ(Value("Datum", "SEIZOEN_EINDE"), "30-09-2004");
  EXPECT_EQ(Value("Datum", "JAAR_EINDE"), "31-12-2004");
}

TEST_F(SettingsDialog, PressingKwixTwiceKeepsItGreenAndWritesOnce) {
  ClickSettingsAction(t(), 1);
  // The whole file is kept after the first press; the second must leave it identical byte for
  // byte, not merely with the same KEYBOARD value.
  const std::string once = ReadFileBytes(Ini());
  ClickSettingsAction(t(), 1);
  EXPECT_TRUE(Green(1));
  EXPECT_TRUE(Face(0));
  EXPECT_EQ(ReadFileBytes(Ini()), once);
}

TEST_F(SettingsDialog, DatesAreAskedWithTheCurrentDateAndStoredAsTyped) {
  // The member pointer lets one loop check three different settings, each against its own ini key.
  struct Case { int button; const char* key; std::string Settings::*field; const char* before; };
  const Case cases[] = {
      {8, "SEIZOEN_BEGIN", &Settings::SeasonBeginDate, "01-04-2004"},
      {9, "SEIZOEN_EINDE", &Settings::SeasonEndDate, "30-09-2004"},
      {10, "JAAR_EINDE", &Settings::YearEndDate, "31-12-2004"},
  };
  for (const Case& c : cases) {
    tt.ui.keypadEntries = {std::string("1-4-2005")};
    ClickSettingsAction(t(), c.button);
    EXPECT_EQ(tt.ui.keypadPrompts.back(), "Geef de nieuwe datum:");
    EXPECT_EQ(t().dialogs.KeypadMode, 2);
    // The keypad opens with the date that was in force, so this is the old value although the new
    // one has been stored by now.
    EXPECT_EQ(t().dialogs.KeypadDisplay, c.before);
    // The text is stored without padding: 1-4-2005 stays as it is and does not become 01-04-2005.
    EXPECT_EQ(t().settings.*c.field, "1-4-2005");
    EXPECT_EQ(Value("Datum", c.key), "1-4-2005");
  }
}

TEST_F(SettingsDialog, UnconfirmedKeypadChangesNothing) {
  const std::string before = ReadFileBytes(Ini());
  for (int button : {8, 9, 10, 11}) {
    // An empty optional stands for a keypad closed without confirming. It differs from a confirmed
    // empty text, which the log level button takes as 0.
    tt.ui.keypadEntries = {std::nullopt};
    ClickSettingsAction(t(), button);
  }
  EXPECT_EQ(t().settings.SeasonBeginDate, "01-04-2004");
  EXPECT_EQ(t().settings.LogLevel, 3);
  EXPECT_EQ(ReadFileBytes(Ini()), before);
  // Four prompts prove that each press did reach the keypad, so the unchanged file is not the
  // result of buttons that did nothing.
  EXPECT_EQ(tt.ui.keypadPrompts.size(), 4u);
}

TEST_F(SettingsDialog, LogLevelZeroToNineOnlyAfterCuttingToFourCharacters) {
  struct Case { const char* entry; int16 level; const char* written; };
  // The rows build on each other: a refused entry leaves the level of the row before. So 12 leaves
  // the initial 3, 99999 leaves the 7 just set, and 10 leaves the 9.
  const Case cases[] = {
      {"12", 3, "3"},        // refused, nothing written
      {"7", 7, "7"},
      {"99999", 7, "7"},     // cut to 9999 and refused
      {"", 0, "0"},          // no number counts as 0
      {"9", 9, "9"},
      {"10", 9, "9"},
      {"00005", 0, "0"},     // cut to 0000
  };
  for (const Case& c : cases) {
    // Read before the press, because an accepted entry replaces the level while the keypad display
    // must show the old one.
    const int16 shown = t().settings.LogLevel;
    tt.ui.keypadEntries = {std::string(c.entry)};
    ClickSettingsAction(t(), 11);
    EXPECT_EQ(tt.ui.keypadPrompts.back(), "Geef nieuw loglevel (0-9):") << c.entry;
    EXPECT_EQ(t().dialogs.KeypadMode, 0);
    EXPECT_EQ(t().dialogs.KeypadDisplay, std::to_string(shown));
    EXPECT_EQ(t().settings.LogLevel, c.level) << c.entry;
    EXPECT_EQ(Value("Settings", "LOGLEVEL"), c.written) << c.entry;
  }
}

TEST_F(SettingsDialog, FailedWriteIsReportedAndTakenBack) {
  // Only the directory in the settings is moved, to one that was not created, so writing the ini
  // file there fails.
  t().settings.DataDirectory = tt.dir.File("gone/");  // nowhere to write

  ClickSettingsAction(t(), 5);  // "Touchkey OFF"
  // The setting is back at its old value and the colours follow it: button 4 is green again rather
  // than the pressed button 5.
  EXPECT_FALSE(t().settings.TouchDisabled);
  EXPECT_TRUE(Green(4));
  EXPECT_TRUE(Face(5));
  ASSERT_EQ(tt.ui.messages.size(), 1u);  // no restart message for a change not made
  EXPECT_EQ(tt.ui.messages[0], "Instelling niet bewaard:\rkan quorim.ini niet schrijven.");

  // The keypad settings obey the same rule: after a failed write the level is again 3 and the
  // season date again the one read from the file.
  tt.ui.keypadEntries = {std::string("7")};
  ClickSettingsAction(t(), 11);
  EXPECT_EQ(t().settings.LogLevel, 3);

  tt.ui.keypadEntries = {std::string("1-4-2005")};
  ClickSettingsAction(t(), 8);
  EXPECT_EQ(t().settings.SeasonBeginDate, "01-04-2004");

  // Each said on top of the dialog, where the change was made.
  ASSERT_EQ(tt.ui.messages.size(), 3u);
  EXPECT_EQ(tt.ui.messages[0], "Instelling niet bewaard:\rkan quorim.ini niet schrijven.");
}

TEST_F(SettingsDialog, DoneHidesTheDialogAndShowsTheMenuAgain) {
  // Button 3 is Done. It brings back the menu and, unlike button 2, does not end the program.
  ClickSettingsAction(t(), 3);
  ASSERT_FALSE(tt.ui.shown.empty());
  EXPECT_EQ(tt.ui.shown.back(), Dialog::Menu);
  EXPECT_FALSE(tt.ui.ended);
}

// The board's WS set: element 0 in a given state; records closes.
class FakeSockets : public testing::IdleSockets {
 public:
  // Gives the same state for any index; which socket was really meant shows in the indexes that
  // Close records.
  int16 State(int) const override { return state; }
  void Close(int index) override { closed.push_back(index); }
  int16 state = kSocketClosed;
  std::vector<int> closed;
};

TEST(SettingsShutdown, ClosesSoundAndTheConnectedSocketOrTheReaderThenEnds) {
  // In client mode a connected socket is closed even with touch enabled. Outside it, enabled touch
  // leaves the socket alone, and with touch disabled only a connected socket is closed, not a
  // listening one.
  struct Case { bool client, touchDisabled; int16 socketState; bool socketClosed; };
  const Case cases[] = {
      {false, false, kSocketConnected, false},  // the touch reader is closed instead
      {false, true, kSocketConnected, true},
      {false, true, kSocketListening, false},
      {true, false, kSocketConnected, true},
      {true, false, kSocketClosed, false},
  };
  for (const Case& c : cases) {
    // A new terminal for each row, since the ended flag and the recorded calls of an earlier
    // shutdown would otherwise satisfy the next one.
    TestTerminal tt;
    RecordingSound sound;
    FakeSockets sockets;
    sockets.state = c.socketState;
    Services services;
    services.sound = &sound;
    services.sockets = &sockets;
    tt.UseServices(services);
    tt.t().settings.ClientMode = c.client;
    tt.t().settings.TouchDisabled = c.touchDisabled;

    ClickSettingsAction(tt.t(), 2);

    EXPECT_EQ(sound.commands, std::vector<std::string>{"Close"});
    // Exactly one close, of element 0, or none at all.
    EXPECT_EQ(sockets.closed, c.socketClosed ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_TRUE(tt.ui.ended);
  }
}

TEST(SettingsShutdown, WithoutASocketSetStillEnds) {
  TestTerminal tt;
  // With touch disabled and client mode not set here, the shutdown takes the socket path rather
  // than the reader's, which is the path that must cope without a socket set.
  tt.t().settings.TouchDisabled = true;
  ClickSettingsAction(tt.t(), 2);
  EXPECT_TRUE(tt.ui.ended);
}

TEST_F(SettingsDialog, IndexesOutsideTheSetDoNothing) {
  const std::string before = ReadFileBytes(Ini());
  // The valid indexes run from 0 to 11, so -1 and 12 are the nearest values outside on either
  // side.
  for (int index : {-1, 12, 99}) ClickSettingsAction(t(), index);
  EXPECT_EQ(ReadFileBytes(Ini()), before);
  EXPECT_TRUE(tt.ui.shown.empty());
}

}  // namespace
}  // namespace quorim
