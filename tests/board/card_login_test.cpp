// Cards at the board: login, refusal, the code after a card, enrolment on
// the member screen, which reader CARD_READER opens, and its problems told once.
#include "board/card_login.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include <optional>
#include <string>
#include <vector>

#include "board/board_screen.h"
#include "cards/card_identity.h"
#include "core/event_log.h"
#include "reservation/session_state.h"
#include "support/fake_services.h"
#include "support/row_names.h"
#include "support/test_terminal.h"
#include "touch/touch_fakes.h"
#include "touch/touch_reader.h"

namespace quorim::testing {
namespace {

// Opens no device. It records what the card login asks for and keeps the event sink, through which
// a test plays the reader's part: found, failing, or reading a card.
class FakeCardReaders : public CardReaders {
 public:
  struct Reader : CardReader {
    // Counts itself in on construction and out on destruction, so a test can see whether the
    // terminal still owns a reader.
    explicit Reader(int& alive) : alive_(alive) { ++alive_; }
    ~Reader() override { --alive_; }
    int& alive_;
  };
  std::vector<CardReaderChoice> opened;
  // Not owned, and null until the first Open. Tests send their events through it after the load
  // step.
  CardEvents* events = nullptr;
  int alive = 0;
  std::unique_ptr<CardReader> Open(const CardReaderChoice& choice, CardEvents& e) override {
    opened.push_back(choice);
    events = &e;
    // The reader keeps a reference to the count, so this object must outlive every reader it hands
    // out.
    return std::make_unique<Reader>(alive);
  }
};

// The two cards begin with the same four bytes and differ in length, so a comparison of just the
// first bytes would confuse them.
const std::string kCard = CardTouchId(std::string("\x04\xA1\xB2\xC3\xD4\xE5\xF6", 7));
const std::string kOtherCard = CardTouchId(std::string("\x04\xA1\xB2\xC3", 4));
// What the player is told for one accepted touch: back to the start, then play. A second touch
// would repeat both commands.
const std::vector<std::string> kTouchSound = {"Prev", "Play"};

class CardLoginTest : public ::testing::Test {
 protected:
  CardLoginTest() {
    Services services;
    services.sound = &sound;
    services.cards = &readers;
    services.touch = &keys;
    UseServices(services);
  }
  // Also called by tests that need other services. The settings and the clock are set again after
  // the services, so that each test starts from the same state.
  void UseServices(const Services& services) {
    tt.UseServices(services);
    t().board.SoundAvailable = true;
    t().touch.TouchSession = 1;
    // High enough for the login line, which has level 5. Tests that load the board with level 2
    // still get the reader's lines, which have level 1.
    t().settings.LogLevel = 6;
    tt.StartClock();
  }
  Terminal& t() { return tt.t(); }
  // Makes member n a full member with code 1234. The record is returned by reference, so a test
  // can change single fields afterwards.
  MemberRecord& Member(int n, const std::string& touchId) {
    MemberRecord& m = t().Members[n];
    m.Kind = kMember;
    m.TouchId = touchId;
    SetField(m.SecretCode, "1234");
    return m;
  }
  // The whole log as text; a test that expects no line compares it with an empty string.
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
  // Builds the expected line with the log's own formatter at the fixture's fixed time, so the
  // tests do not depend on the layout of a line.
  static std::string Line(int16 level, int16 number, const std::string& message,
                          const std::string& extra = "") {
    return FormatLogEntry(level, number, "10-04-2013", "09:05", message, extra);
  }
  // A clean login: the menu shown once, this member current, and no message on the way.
  bool LoggedIn(int member) {
    return tt.ui.Count(Dialog::Menu) == 1 && t().session.CurrentMember == member && tt.ui.messages.empty();
  }

  TestTerminal tt;
  RecordingSound sound;
  FakeCardReaders readers;
  ScriptedTouchLibrary keys;
};

// Members 7 and 30 have the same card and 12 another one, so the test covers both the match and
// the choice between duplicates.
TEST_F(CardLoginTest, AKnownCardLogsItsMemberInWithTheMenuAndALogLine) {
  Member(12, kOtherCard);
  Member(7, kCard);
  Member(30, kCard);  // the lowest number wins
  PresentCard(t(), kCard);
  EXPECT_TRUE(LoggedIn(7));
  EXPECT_EQ(t().session.BoardClickMode, kClickLogin);
  EXPECT_EQ(sound.commands, kTouchSound);
  EXPECT_EQ(Log(), Line(5, 7, "Login with Card"));
  EXPECT_TRUE(tt.ui.keypadPrompts.empty());  // no code without CARD_WITH_CODE
}

TEST_F(CardLoginTest, AnUnknownCardIsRefusedAndTheBoardIsIdleAgain) {
  Member(7, kOtherCard);
  // Somebody else's number from before. A refused card must not overwrite it.
  t().session.CurrentMember = 3;
  PresentCard(t(), kCard);
  EXPECT_EQ(tt.ui.messages, (std::vector<std::string>{"Onbekende sleutel."}));
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), 0);
  EXPECT_EQ(t().session.BoardClickMode, kClickNone);
  EXPECT_EQ(t().session.CurrentMember, 3);
  // The sound tells that the card was read, not that it was accepted, so it plays here too.
  EXPECT_EQ(sound.commands, kTouchSound);
  EXPECT_EQ(Log(), "");
}

// In each mode but kClickNone the card is dropped before anything happens: no sound, no message,
// and the mode stays as it was.
TEST_F(CardLoginTest, ACardIsIgnoredWhileTheBoardIsBusy) {
  Member(7, kCard);
  for (int16 mode : {kClickReserve, kClickPlay, kClickCancel, kClickLogin}) {
    t().session.BoardClickMode = mode;
    PresentCard(t(), kCard);
    EXPECT_EQ(t().session.BoardClickMode, mode);
  }
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), 0);
  EXPECT_TRUE(tt.ui.messages.empty());
  EXPECT_TRUE(sound.commands.empty());
}

TEST_F(CardLoginTest, KeysAndCardsNeverStandForEachOther) {
  // The card's UID begins with the key's six bytes.
  const std::string keyRom("\x01\x04\xA1\xB2\xC3\xD4\xE5\x00", 8);
  Member(5, kCard);
  // A key is stored as the six bytes between the first and the last of its eight, filled with
  // spaces to 16. These six are also the first six of the card above, so the two differ in form
  // and not in their leading bytes.
  Member(9, keyRom.substr(1, 6) + std::string(10, ' '));
  keys.Touch(keyRom);
  PollTouchReader(t());
  EXPECT_EQ(t().session.CurrentMember, 9);
  EXPECT_FALSE(t().session.UnknownKey);

  // Member 9 gives up the key, which leaves the card of member 5 as the nearest match.
  t().Members[9].Kind = kFree;
  t().Members[9].TouchId = std::string(16, ' ');
  t().session.BoardClickMode = kClickNone;
  PollTouchReader(t());
  EXPECT_TRUE(t().session.UnknownKey);  // member 5's card is no key

  t().session.BoardClickMode = kClickNone;
  // The other way round: member 5 now has the key, and the card with the same leading bytes must
  // be refused.
  Member(5, keyRom.substr(1, 6) + std::string(10, ' '));
  PresentCard(t(), kCard);
  EXPECT_EQ(tt.ui.messages, (std::vector<std::string>{"Onbekende sleutel."}));
}

struct CodeCase {
  const char* name;
  std::optional<std::string> entry;  // nullopt: the keypad closed by the idle logout
  // The code stored for the member, compared with the entry as text.
  std::string code;
  // Copied to TouchRequired. A member who may not log in by number can still use a card with a
  // code.
  int touchRequired;
  bool menu;
  // The exact messages. A wrong code gives one, a keypad closed by the logout none.
  std::vector<std::string> messages;
};

class CardWithCode : public CardLoginTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CardWithCode, AsksForTheSecretCodeAsTheKeypadLoginDoes) {
  const CodeCase& c = GetParam();
  t().settings.CardWithCode = true;
  MemberRecord& m = Member(7, kCard);
  m.TouchRequired = static_cast<int16>(c.touchRequired);
  SetField(m.SecretCode, c.code);
  tt.ui.keypadEntries.push_back(c.entry);
  PresentCard(t(), kCard);
  EXPECT_EQ(tt.ui.keypadPrompts, (std::vector<std::string>{"Geef uw geheim codenummer:"}));
  EXPECT_EQ(t().dialogs.KeypadMode, kKeypadMasked);
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), c.menu ? 1 : 0);
  EXPECT_EQ(tt.ui.messages, c.messages);
  // The login is logged after the code is accepted, so the line must be there exactly when the
  // menu is.
  EXPECT_EQ(Log().find("Login with Card") != std::string::npos, c.menu);
  EXPECT_EQ(t().session.CurrentMember, 7);  // as a keypad login keeps the number
  if (!c.entry) return;                     // the idle logout has reset the board
  EXPECT_EQ(t().session.BoardClickMode, c.menu ? kClickLogin : kClickNone);
}

// The entry 01234 fails against 1234 although both are the same number, because the texts are
// compared. An empty entry does not match an empty code, so a member without a code cannot log in
// this way.
INSTANTIATE_TEST_SUITE_P(
    Codes, CardWithCode,
    ::testing::Values(CodeCase{"right code", "1234", "1234", 0, true, {}},
                      CodeCase{"right code of a touch key only member", "1234", "1234", 1, true, {}},
                      CodeCase{"wrong code", "1243", "1234", 0, false, {"Ongeldig codenummer !!!"}},
                      CodeCase{
                          "code with a leading zero", "01234", "1234", 0, false, {"Ongeldig codenummer !!!"}},
                      CodeCase{"member without a code", "", "", 0, false, {"Ongeldig codenummer !!!"}},
                      CodeCase{"keypad closed by the idle logout", std::nullopt, "1234", 0, false, {}}),
    NameOfRow());

// CARD_WITH_CODE is off, so the card is enough and TouchRequired makes no difference.
TEST_F(CardLoginTest, ATouchKeyOnlyMemberLogsInWithTheCardAlone) {
  Member(7, kCard).TouchRequired = 1;
  PresentCard(t(), kCard);
  EXPECT_TRUE(LoggedIn(7));
}

TEST_F(CardLoginTest, TheMemberScreenEnrolsACardIntoAnEmptyBoxOnly) {
  t().admin.ShownMember = 8;
  Member(8, std::string(16, ' '));
  // What the box shows for a member without a key or card; this text counts as empty.
  t().admin.lid.TxtTouch = "202020202020";
  // The cards are presented while the screen is open, since that is when a card is enrolled
  // instead of logging its member in.
  tt.ui.whileShown[Dialog::MemberScreen].push_back([this] {
    PresentCard(t(), kCard);
    PresentCard(t(), kOtherCard);  // the box shows a card now: not replaced
  });
  tt.ui.ShowModal(Dialog::MemberScreen);
  EXPECT_EQ(t().Members[8].TouchId, kCard);
  EXPECT_EQ(t().admin.lid.TxtTouch, "K:04A1B2C3D4E5F6");
  // One sound for two cards: the second is ignored without one.
  EXPECT_EQ(sound.commands, kTouchSound);
  EXPECT_EQ(tt.ui.Count(Dialog::Menu), 0);
  EXPECT_EQ(t().session.BoardClickMode, kClickNone);
}

struct OpenCase {
  const char* name;
  std::string cardReader, readerName, numbers;
  bool client;
  // The kind of reader expected, or nullopt where no reader may be opened.
  std::optional<CardReaderKind> opened;
  // The part of the setting after EVDEV:, handed on unchanged; empty for a PC/SC reader.
  std::string path;
};

class CardReaderSetting : public CardLoginTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CardReaderSetting, TheLoadStepOpensTheReaderItNames) {
  const OpenCase& c = GetParam();
  Settings& s = t().settings;
  s.LogLevel = 2;
  s.ClientMode = c.client;
  s.CardReader = c.cardReader;
  s.CardReaderName = c.readerName;
  s.CardNumber = c.numbers;
  BoardLoadStep(t());
  // Stops the test on failure, as the first element is read below.
  ASSERT_EQ(readers.opened.size(), c.opened ? 1u : 0u);
  EXPECT_EQ(readers.alive, c.opened ? 1 : 0);
  EXPECT_EQ(t().cardLogin.IsOpen(), c.opened.has_value());
  if (!c.opened) return;
  const CardReaderChoice& choice = readers.opened[0];
  EXPECT_EQ(choice.kind, *c.opened);
  // Handed on as it stands, also when empty; an empty name leaves the choice at the first reader.
  EXPECT_EQ(choice.pcscReader, c.readerName);
  EXPECT_EQ(choice.devicePath, c.path);
  // Just HEX in capitals switches to hexadecimal numbers. Any other text, hex included, leaves
  // them decimal.
  EXPECT_EQ(choice.hexNumbers, c.numbers == "HEX");
  t().cardLogin.Close();
  // Close has to destroy the reader, not merely forget it.
  EXPECT_EQ(readers.alive, 0);
}

// The settings are compared with regard to case, so pcsc opens nothing. Neither does EVDEV:
// without a path, nor any setting in client mode.
INSTANTIATE_TEST_SUITE_P(
    Settings, CardReaderSetting,
    ::testing::Values(OpenCase{"no setting", "", "", "", false, std::nullopt, ""},
                      OpenCase{"first PC/SC reader", "PCSC", "", "", false, CardReaderKind::Pcsc, ""},
                      OpenCase{"named PC/SC reader", "PCSC", "ACS ACR122U", "", false, CardReaderKind::Pcsc,
                               ""},
                      OpenCase{"decimal wedge", "EVDEV:/dev/input/by-id/usb-rfid-event-kbd", "", "", false,
                               CardReaderKind::Evdev, "/dev/input/by-id/usb-rfid-event-kbd"},
                      OpenCase{"hexadecimal wedge", "EVDEV:/dev/input/event5", "", "HEX", false,
                               CardReaderKind::Evdev, "/dev/input/event5"},
                      OpenCase{"lower case hex is decimal", "EVDEV:/dev/input/event5", "", "hex", false,
                               CardReaderKind::Evdev, "/dev/input/event5"},
                      OpenCase{"wedge without a path", "EVDEV:", "", "", false, std::nullopt, ""},
                      OpenCase{"lower case pcsc", "pcsc", "", "", false, std::nullopt, ""},
                      OpenCase{"client mode", "PCSC", "", "", true, std::nullopt, ""}),
    NameOfRow());

TEST_F(CardLoginTest, AnUnknownSettingIsLoggedAndNoReaderOpened) {
  t().settings.LogLevel = 2;
  t().settings.CardReader = "USB";
  BoardLoadStep(t());
  EXPECT_TRUE(readers.opened.empty());
  EXPECT_EQ(Log(), Line(1, 0, "Kaartlezer onbekend", "USB"));
}

TEST_F(CardLoginTest, WhatTheReaderSaysBeforeTheClockRunsCarriesTheComputersTime) {
  t().clock = ClockState{};  // the board's first tick starts it
  // Different from the 09:05 of the fixture's clock, so the line shows which of the two clocks it
  // took its time from.
  tt.clock.Set({2013, 4, 10, 8, 59, 30});
  t().settings.CardReader = "PCSC";
  BoardLoadStep(t());
  readers.events->Ready("Virtual PCD 00 00");
  EXPECT_EQ(Log(), FormatLogEntry(1, 0, "10-04-2013", "08:59", "Kaartlezer gevonden", "Virtual PCD 00 00"));
}

// As the programs run, the log echoes on standard error: a problem stands
// there once, not once from the reader and once from the log.
TEST_F(CardLoginTest, AProblemIsOneLineOnStandardErrorWhenTheLogEchoesThere) {
  std::ostringstream err;
  // Everything written to standard error is caught from here on, both from the log's echo and from
  // direct output.
  std::streambuf* const before = std::cerr.rdbuf(err.rdbuf());
  Services services;
  services.cards = &readers;
  services.logEcho = &std::cerr;
  UseServices(services);
  t().settings.CardReader = "PCSC";
  BoardLoadStep(t());
  readers.events->Problem(CardProblem::NoService, "pcscd is niet bereikbaar");
  // Put back before the first ASSERT, which may leave the test early; err is destroyed at the end
  // and std::cerr must not keep pointing into it.
  std::cerr.rdbuf(before);
  const std::string said = err.str();
  const std::size_t first = said.find("Kaartlezer zonder pcscd");
  ASSERT_NE(first, std::string::npos) << said;
  // Searches on from just after the first hit, so a second copy anywhere behind it fails the test.
  EXPECT_EQ(said.find("Kaartlezer zonder pcscd", first + 1), std::string::npos) << said;
}

TEST_F(CardLoginTest, WithoutCardReadersNothingIsOpened) {
  // Empty services have no card readers at all. The setting is valid, so the missing service alone
  // decides.
  UseServices(Services{});
  t().settings.CardReader = "PCSC";
  BoardLoadStep(t());
  EXPECT_FALSE(t().cardLogin.IsOpen());
}

TEST_F(CardLoginTest, EachProblemIsLoggedOnceUntilTheReaderWorksAgain) {
  t().settings.CardReader = "PCSC";
  BoardLoadStep(t());
  ASSERT_NE(readers.events, nullptr);
  CardEvents& e = *readers.events;
  Member(7, kCard);
  // Three reports of the same kind give one line.
  for (int i = 0; i < 3; ++i) e.Problem(CardProblem::NoService, "pcscd is niet bereikbaar");
  e.Ready("Virtual PCD 00 00");
  e.Ready("Virtual PCD 00 00");  // found again with nothing lost: no line
  for (int i = 0; i < 2; ++i) e.Problem(CardProblem::CardRemoved, "Virtual PCD 00 00");
  e.CardRead(kCard);  // a card was read: its problems may be told again
  e.Problem(CardProblem::CardRemoved, "Virtual PCD 00 00");
  e.Problem(CardProblem::ReaderRemoved, "Virtual PCD 00 00");
  e.Problem(CardProblem::NoService, "pcscd is weggevallen");
  // Already told since the reader last worked. The NoService report in between is another kind and
  // does not make this one new again.
  e.Problem(CardProblem::ReaderRemoved, "Virtual PCD 00 00");
  e.Ready("Virtual PCD 00 00");
  // Twelve events leave eight lines, one of them the login by the card that was read. The whole
  // log is compared, so an extra line, a missing one or another order fails.
  EXPECT_EQ(Log(), Line(1, 0, "Kaartlezer zonder pcscd", "pcscd is niet bereikbaar") +
                       Line(1, 0, "Kaartlezer gevonden", "Virtual PCD 00 00") +
                       Line(1, 0, "Kaart weg tijdens lezen", "Virtual PCD 00 00") +
                       Line(5, 7, "Login with Card") +
                       Line(1, 0, "Kaart weg tijdens lezen", "Virtual PCD 00 00") +
                       Line(1, 0, "Kaartlezer verwijderd", "Virtual PCD 00 00") +
                       Line(1, 0, "Kaartlezer zonder pcscd", "pcscd is weggevallen") +
                       Line(1, 0, "Kaartlezer gevonden", "Virtual PCD 00 00"));
}

}  // namespace
}  // namespace quorim::testing
