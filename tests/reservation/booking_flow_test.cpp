// A member at the terminal in local mode: keypad login, "Reserveren", taps on
// the board, and the idle logout at every dialog of the way.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_screen.h"
#include "board/court_taps.h"
#include "board/login.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "reservation/action_menu.h"
#include "reservation/booking_fixture.h"
#include "reservation/session_state.h"
#include "support/bytes.h"
#include "terminal/menu_actions.h"

namespace quorim {
namespace {

using testing::BookingTerminal;
using testing::GetInt16;
using testing::ReadFileBytes;

// Drives one terminal from keypad login through the menu and board taps to a stored booking, and
// logs it out idle at successive dialogs on the way. A test queues keypad entries and dialog
// actions first and then calls the click handlers as the buttons would. A queued action runs while
// its dialog is shown, so it executes inside the handler that opened the dialog; the queues must
// therefore be filled before the click that leads there. The booking test also reads the week and
// member files byte by byte, while the idle tests look at the session and board state left behind.
enum { kReserveButton = 0, kOkButton = 4 };
const char* const kPast = "U kunt enkel reserveren in\rhet heden en de toekomst!";

// Member 7 does the booking and member 1 is the manager of the idle tests; Member gives both the
// code 1234.
struct Flow : BookingTerminal {
  Flow() {
    t().settings.LogLevel = 9;
    SetField(Member(7).Name, "Jan Peeters");
    Member(1, kManager);
    LoadDay(t(), "04-10-2013");  // as the board's first drawing does
  }
  // Queues one button press for a coming menu. Calls add up in order, so the first press answers
  // the first menu shown, the second press the second menu.
  void MenuDoes(int button) {
    ui.whileShown[Dialog::Menu].push_back([this, button] { ClickMenuAction(t(), button); });
  }
  void TapPast() {
    Board("04-10-2013", 16, false);  // 08:00, two slots before 09:05
    ClickCourt(t(), 0);
  }
  // A row holds four courts and, with hour rows, covers two slots: index 6 is 1 * 4 + 2, and the
  // slot is 36 + 1 * 2 = 38.
  void TapFree() {
    Board("04-10-2013", 36, false);
    ClickCourt(t(), 6);  // row 1, court 2: 19:00
  }
};

TEST(BookingFlowTest, KeypadLoginReserveRefusedThenBooked) {
  Flow f;
  f.ui.keypadEntries = {"7", "1234"};
  f.MenuDoes(kReserveButton);  // after the login
  f.MenuDoes(kReserveButton);  // after the refusal
  f.MenuDoes(kOkButton);       // after the booking
  ClickLogin(f.t());
  EXPECT_EQ(f.t().session.BoardClickMode, kClickReserve);
  EXPECT_TRUE(f.t().session.MemberOnBoard);
  EXPECT_EQ(f.t().board.face.CmdDo[4].caption, "Terug");

  f.TapPast();
  EXPECT_EQ(f.ui.messages, std::vector<std::string>{kPast});
  EXPECT_EQ(f.ui.Count(Dialog::Menu), 2);
  // The refusal brings the menu back, and its queued press chooses reserving again, so the next
  // tap still counts as a booking.
  EXPECT_EQ(f.t().session.BoardClickMode, kClickReserve);

  f.TapFree();
  EXPECT_EQ(f.ui.Count(Dialog::Menu), 3);
  // Still just the refusal: a successful booking adds no message.
  EXPECT_EQ(f.ui.messages.size(), 1u);

  // Week 15 of 2013, Wednesday (day 3 of the file), slot 38: record 3 * 48 + 38 + 1.
  const std::string week = ReadFileBytes(f.dir.File("week1315.dat"));
  // Records are 316 bytes long, so the 182 records in front put this one at offset 57512. Its
  // first 34 bytes are 17 two-byte player entries; the court statuses follow.
  const std::size_t r = (3 * 48 + 38) * 316;
  ASSERT_GE(week.size(), r + 316);
  EXPECT_EQ(GetInt16(week, r + 34 + 2 * 2), 4);  // status of court 2: ordinary, unconfirmed
  EXPECT_EQ(GetInt16(week, r + 8 * 2), 7);       // holder of court 2
  for (int c : {0, 1, 3}) EXPECT_EQ(GetInt16(week, r + 34 + 2 * c), 0) << c;
  // Entry 8 is the holder of court 2, from 2 * 4. The other entries must be zero, which shows that
  // the tap added no fellow players and touched no other court.
  for (int e = 0; e < 17; ++e)
    if (e != 8) {
      EXPECT_EQ(GetInt16(week, r + 2 * e), 0) << e;
    }
  EXPECT_EQ(week.substr(r + 44, 16), std::string(16, ' '));

  // Member 7: record 7 of leden.dat.
  const std::string members = ReadFileBytes(f.dir.File("leden.dat"));
  // Six records of 133 bytes come before member 7, so the record starts at 798. Its dates are
  // day-first, unlike the month-first dates of the clock and board.
  const std::size_t m = 6 * 133;
  ASSERT_GE(members.size(), m + 133);
  EXPECT_EQ(members.substr(m, 16), "Jan Peeters     ");
  EXPECT_EQ(GetInt16(members, m + 60), 3);  // kind
  EXPECT_EQ(GetInt16(members, m + 62), 1);  // holds a booking
  EXPECT_EQ(members.substr(m + 64, 10), "10-04-2013");
  EXPECT_EQ(GetInt16(members, m + 74), 38);
  EXPECT_EQ(GetInt16(members, m + 76), 3);
  EXPECT_EQ(members.substr(m + 78, 5), "1234 ");

  // The board shows the booking; the menu showed it before "Ok".
  const ButtonFace& court = f.t().board.face.CmdTerrein[6];
  EXPECT_EQ(court.caption, "Jan Peeters");
  EXPECT_EQ(court.colour, (Colour{0, 255, 0}));
  // The text numbers courts from 1, so court index 2 reads as Terrein 3.
  EXPECT_EQ(f.t().session.menu.LblRes.text,
            "Reservatie: Woensdag 10 April 2013    19:00  Terrein 3");
  EXPECT_FALSE(f.t().session.menu.CmdAction[0].enabled);

  // "Ok" ended the session.
  EXPECT_EQ(f.t().session.BoardClickMode, kClickNone);
  EXPECT_FALSE(f.t().session.MemberOnBoard);
  EXPECT_FALSE(f.t().marks.MemberInUse[7]);
  EXPECT_NE(ReadFileBytes(f.dir.File("Quorim.log")).find("Login without Touchkey"), std::string::npos);
}

// The script fills the UI queues before the login and puts the logout callback at the dialog
// showing where it must strike.
struct IdleCase {
  const char* name;
  std::function<void(Flow&, std::function<void()>)> script;
  friend void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }
};

class IdleLogoutDuringFlow : public ::testing::TestWithParam<IdleCase> {};

// The logout comes while a click handler is still waiting on its dialog. When the dialog returns,
// the handler has to notice that the session is gone and open nothing more.
TEST_P(IdleLogoutDuringFlow, LeavesTheBoardIdle) {
  const IdleCase& c = GetParam();
  Flow f;
  std::size_t dialogsAtLogout = 0;
  bool loggedOut = false;
  auto logout = [&] {
    IdleLogout(f.t());
    loggedOut = true;
    // Taken with the interrupted dialog already counted, so a dialog opened later makes the totals
    // differ.
    dialogsAtLogout = f.ui.shown.size();
  };
  SetField(f.t().Members[1].SecretCode, "1234");
  c.script(f, logout);
  ClickLogin(f.t());
  // The board may still be tapped after the logout: nothing happens then.
  if (f.t().session.BoardClickMode == kClickReserve) f.TapPast();
  // MenuAfterBooking is the case that gets here in reserve mode; in the others the logout has
  // already set kClickNone.
  if (f.t().session.BoardClickMode == kClickReserve) f.TapFree();

  ASSERT_TRUE(loggedOut);
  EXPECT_EQ(f.ui.shown.size(), dialogsAtLogout);  // nothing shown after the logout
  EXPECT_EQ(f.t().session.BoardClickMode, kClickNone);
  EXPECT_FALSE(f.t().session.MemberOnBoard);
  EXPECT_FALSE(f.t().session.ManagerMode);
  EXPECT_EQ(f.t().board.face.CmdDo[4].caption, "Inloggen op\rlidnumer");
  for (int n = 1; n <= kMaxMember; ++n) ASSERT_FALSE(f.t().marks.MemberInUse[n]) << n;
}

// Takes the first keypad's place in the queue, so that the logout falls on the second one, which
// asks for the code.
void Noop() {}

INSTANTIATE_TEST_SUITE_P(
    Flow, IdleLogoutDuringFlow,
    ::testing::Values(
        IdleCase{"KeypadOfTheNumber",
                 [](Flow& f, std::function<void()> logout) {
                   // An empty optional stands for a keypad that closes without an entry, as when
                   // the logout takes it away.
                   f.ui.keypadEntries = {std::nullopt};
                   f.ui.whileShown[Dialog::Keypad] = {logout};
                 }},
        IdleCase{"KeypadOfTheCode",
                 [](Flow& f, std::function<void()> logout) {
                   f.ui.keypadEntries = {"7", std::nullopt};
                   f.ui.whileShown[Dialog::Keypad] = {Noop, logout};
                 }},
        IdleCase{"MenuAfterLogin",
                 [](Flow& f, std::function<void()> logout) {
                   f.ui.keypadEntries = {"7", "1234"};
                   f.ui.whileShown[Dialog::Menu] = {logout};
                 }},
        IdleCase{"RefusalMessage",
                 [](Flow& f, std::function<void()> logout) {
                   f.ui.keypadEntries = {"7", "1234"};
                   f.MenuDoes(kReserveButton);
                   // False answers for a message that the logout closed, not the member.
                   f.ui.infoAnswers = {false};
                   f.ui.whileShown[Dialog::Info] = {logout};
                 }},
        IdleCase{"MenuAfterRefusal",
                 [](Flow& f, std::function<void()> logout) {
                   f.ui.keypadEntries = {"7", "1234"};
                   f.MenuDoes(kReserveButton);
                   // Appended behind the press already queued, so it waits for the second menu.
                   f.ui.whileShown[Dialog::Menu].push_back(logout);
                 }},
        IdleCase{"MenuAfterBooking",
                 [](Flow& f, std::function<void()> logout) {
                   f.ui.keypadEntries = {"7", "1234"};
                   f.MenuDoes(kReserveButton);
                   f.MenuDoes(kReserveButton);
                   f.ui.whileShown[Dialog::Menu].push_back(logout);
                 }},
        IdleCase{"ManagerMenu",
                 [](Flow& f, std::function<void()> logout) {
                   f.ui.keypadEntries = {"1", "1234"};
                   f.ui.whileShown[Dialog::Menu] = {logout};
                 }}),
    [](const ::testing::TestParamInfo<IdleCase>& row) { return std::string(row.param.name); });

// The menu state lives in the session object that both logins share, so buttons made visible for
// the manager would still be there if the second login did not set them back. The single queued
// action logs the manager out; member 7's menu has none, which leaves that session open for the
// checks.
TEST(BookingFlowTest, NextLoginAfterAnIdleManagerGetsNoManagerButtons) {
  Flow f;
  SetField(f.t().Members[1].SecretCode, "1234");
  f.ui.keypadEntries = {"1", "1234", "7", "1234"};
  f.ui.whileShown[Dialog::Menu] = {[&] { IdleLogout(f.t()); }};
  ClickLogin(f.t());
  ClickLogin(f.t());
  EXPECT_EQ(f.t().session.CurrentMember, 7);
  EXPECT_FALSE(f.t().session.ManagerMode);
  EXPECT_FALSE(f.t().session.menu.CmdAction[8].visible);
  EXPECT_EQ(f.t().session.menu.height, 240);
}

}  // namespace
}  // namespace quorim
