/*
 * Logs a member in on a BookingTerminal, changes the record, settings or session, and checks the
 * menu that BuildMenu leaves in the session: its height, visible buttons, captions and labels, and
 * the weeks the board may be turned. A table of cases covers the kinds of member; single tests
 * cover manager mode, a change of member and the label texts. The last two tests follow the way
 * between menu and board: ReturnToMenu restores the board's buttons and shows the menu,
 * HandOverBoard hides the menu and gives the board to the member.
 */
#include "reservation/action_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/member_record.h"
#include "reservation/booking_fixture.h"
#include "reservation/session_state.h"

namespace quorim {
namespace {

using testing::BookingTerminal;

// Reduces the 15 action buttons to the set of visible indices, so one comparison catches both a
// missing and a surplus button.
std::set<int> VisibleButtons(const MenuFace& f) {
  std::set<int> shown;
  for (int i = 0; i < 15; ++i)
    if (f.CmdAction[i].visible) shown.insert(i);
  return shown;
}

// One row of the table: setup changes a terminal on which member 7 is already logged in, and the
// other fields are what BuildMenu must make of it.
struct MenuCase {
  const char* name;
  std::function<void(BookingTerminal&)> setup;
  int height;
  std::set<int> visible;
  const char* caption5;
  const char* caption7;
  int weeks;  // WeeksAhead and WeeksBack afterwards
  // Lets the test framework print the row's name where it would otherwise dump the bytes of the
  // struct.
  friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
};

class BuildMenuVisibility : public ::testing::TestWithParam<MenuCase> {};

TEST_P(BuildMenuVisibility, HeightButtonsAndCaptions) {
  const MenuCase& c = GetParam();
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  // Runs after the login and before the build, so a case can alter the member's record as well as
  // the session the login has set up.
  c.setup(b);
  BuildMenu(b.t());
  const MenuFace& f = b.t().session.menu;
  EXPECT_EQ(f.height, c.height);
  EXPECT_EQ(VisibleButtons(f), c.visible);
  EXPECT_EQ(f.CmdAction[5].caption, c.caption5);
  EXPECT_EQ(f.CmdAction[7].caption, c.caption7);
  EXPECT_EQ(b.t().board.WeeksAhead, c.weeks);
  // The two limits differ for members, 4 weeks ahead but 1 back; a manager gets 28 both ways.
  EXPECT_EQ(b.t().board.WeeksBack, c.weeks == 28 ? 28 : 1);
  // One build asks for one redraw of the menu.
  EXPECT_EQ(b.ui.refreshes[Surface::Menu], 1);
}

// In the table, client mode takes away button 1, and from a manager also 10, 12 and 14. The
// management switch decides whether a manager gets the manager's buttons at all.
void Client(BookingTerminal& b, bool management) {
  b.t().settings.ClientMode = true;
  b.t().settings.ManagementEnabled = management;
}

// The kFixed texts are set for a fixed hour and for managers, even where buttons 5 and 7 stay
// hidden. The kLayout texts are what an ordinary member's hidden buttons keep.
const char* const kFixed5 = "Reserveren\rVast uur";
const char* const kFixed7 = "Annuleren\rVast uur";
const char* const kLayout5 = "Reserveren op vast uur";
const char* const kLayout7 = "Annuleren van een vast uur";

// The height follows the lowest group of buttons needed: 240 for the first five, 319 once 5 and 7
// are shown, 409 with the manager's buttons from 8 on. Button 6 is visible in none of the cases.
INSTANTIATE_TEST_SUITE_P(
    Menu, BuildMenuVisibility,
    ::testing::Values(
        MenuCase{"Member", [](BookingTerminal&) {}, 240, {0, 1, 2, 3, 4}, kLayout5, kLayout7, 4},
        MenuCase{"MemberClient", [](BookingTerminal& b) { Client(b, true); }, 240, {0, 2, 3, 4},
                 kLayout5, kLayout7, 4},
        MenuCase{"FixedHour", [](BookingTerminal& b) { b.t().Members[7].FixedDay = 4; }, 319,
                 {0, 1, 2, 3, 4, 5, 7}, kFixed5, kFixed7, 4},
        MenuCase{"Coach", [](BookingTerminal& b) { b.t().Members[7].Kind = kCoach; }, 319,
                 {0, 1, 2, 3, 4, 5, 7}, "Reserveren\rquorimles", "Annuleren\rquorimles", 4},
        MenuCase{"Event", [](BookingTerminal& b) { b.t().Members[7].Kind = kEvent; }, 319,
                 {0, 1, 2, 3, 4, 5, 7}, "Reserveren\revent", "Annuleren\revent", 4},
        MenuCase{"ManagerLocal", [](BookingTerminal& b) { b.t().Members[7].Kind = kManager; }, 409,
                 {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14}, kFixed5, kFixed7, 28},
        MenuCase{"KindSevenIsManager", [](BookingTerminal& b) { b.t().Members[7].Kind = 7; }, 409,
                 {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14}, kFixed5, kFixed7, 28},
        MenuCase{"ManagerWithFixedHour",
                 [](BookingTerminal& b) {
                   // A fixed hour adds 5 and 7 to the manager's buttons; the height is already 409
                   // and does not grow.
                   b.t().Members[7].Kind = kManager;
                   b.t().Members[7].FixedDay = 2;
                 },
                 409, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}, kFixed5, kFixed7, 28},
        MenuCase{"ManagerClientWithoutManagement",
                 [](BookingTerminal& b) {
                   // Buttons, height and weeks fall back to those of an ordinary member at a
                   // client, yet the captions are still the manager's.
                   b.t().Members[7].Kind = kManager;
                   Client(b, false);
                 },
                 240, {0, 2, 3, 4}, kFixed5, kFixed7, 4},
        MenuCase{"ManagerClientWithManagement",
                 [](BookingTerminal& b) {
                   b.t().Members[7].Kind = kManager;
                   Client(b, true);
                 },
                 409, {0, 2, 3, 4, 8, 9, 11, 13}, kFixed5, kFixed7, 28},
        // A manager acting for a coach: the coach's captions stay.
        MenuCase{"ManagerActingForCoach",
                 [](BookingTerminal& b) {
                   // Member 1 is the manager and 7 stays the logged-in member, so the manager's
                   // buttons come from the session and the captions from the record of 7.
                   b.Member(1, kManager);
                   b.t().Members[7].Kind = kCoach;
                   b.t().session.ManagerMode = true;
                   b.t().session.ManagerMember = 1;
                 },
                 409, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}, "Reserveren\rquorimles",
                 "Annuleren\rquorimles", 28}),
    [](const ::testing::TestParamInfo<MenuCase>& row) { return std::string(row.param.name); });

TEST(BuildMenuTest, ManagerCaptionsAndModeStart) {
  BookingTerminal b;
  b.Member(7, kManager);
  b.LoggedIn(7, kClickLogin);
  // Set to something other than ordinary, so that the reset by BuildMenu shows.
  b.t().session.ReservationType = kReserveEvent;
  BuildMenu(b.t());
  const MenuFace& f = b.t().session.menu;
  EXPECT_TRUE(b.t().session.ManagerMode);
  EXPECT_EQ(b.t().session.ManagerMember, 7);
  EXPECT_EQ(b.t().session.ReservationType, kReserveOrdinary);
  const char* expected[] = {"Selecteren van\reen lid id.", "Beheer van het\rledenbestand",
                            "Programma\rbeeindigen",       "Systeem\rBeheer",
                            "Datum + Tijd\rinstellen",      "Backup Data",
                            "Restore Data"};
  // The expected texts start at button 8, hence the offset: i = 14 reads entry 6, the last.
  for (int i = 8; i <= 14; ++i) EXPECT_EQ(f.CmdAction[i].caption, expected[i - 8]) << i;
  EXPECT_EQ(f.CmdAction[6].caption, "Geven\rquorimles");
  EXPECT_FALSE(f.CmdAction[6].visible);
}

TEST(BuildMenuTest, ButtonsOfAnEarlierMemberAreHiddenAgain) {
  BookingTerminal b;
  b.Member(1, kManager);
  b.Member(7);
  b.LoggedIn(1, kClickLogin);
  BuildMenu(b.t());
  // The first build has switched manager mode on. It is cleared by hand here, because with it the
  // second build would still give member 7 the manager's buttons.
  b.t().session.ManagerMode = false;
  b.t().session.ManagerMember = 0;
  b.t().session.CurrentMember = 7;
  BuildMenu(b.t());
  EXPECT_EQ(VisibleButtons(b.t().session.menu), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(b.t().session.menu.height, 240);
}

TEST(BuildMenuTest, Labels) {
  struct Case {
    const char* name;
    int hasReservation;
    int slot, court;
    bool halfHourRows;
    // A limit of -1 or 0 leaves the card label blank; with a limit of 12 and 3 turns used it reads
    // "3 / 12".
    int turnLimit, turnsUsed;
    std::string res, card;
  } cases[] = {
      {"Hour rows", 1, 19, 2, false, -1, 0,
       "Reservatie: Maandag 03 Januari 2005      9:30  Terrein 2", ""},
      {"Half-hour rows", 1, 19, 2, true, 0, 0,
       "Reservatie: Maandag 03 Januari 2005      9:30  Terrein 6", ""},
      {"Even slot, half-hour rows", 1, 40, 4, true, 12, 3,
       "Reservatie: Maandag 03 Januari 2005    20:00  Terrein 4", "3 / 12"},
      {"Midnight", 1, 0, 1, false, 5, 0,
       "Reservatie: Maandag 03 Januari 2005      0:00  Terrein 1", "0 / 5"},
      {"None", 0, 19, 2, false, -1, 0, "Reservatie: Geen", ""},
  };
  for (const Case& c : cases) {
    BookingTerminal b;
    b.At("01-02-2005", "08:00");  // the booking lies ahead: not punished
    MemberRecord& m = b.Member(7);
    SetField(m.Name, "An De Smet");
    m.HasReservation = static_cast<int16>(c.hasReservation);
    // The record holds day-month-year, while the clock above takes month-day-year: the booking is
    // on 3 January, the clock on 2 January.
    SetField(m.ReservationDate, "03-01-2005");
    // Slots count half hours from midnight, so 19 is 9:30 and 40 is 20:00. With half-hour rows an
    // odd slot adds 4 to the court: slot 19, court 2 reads "Terrein 6", but slot 40, court 4 stays
    // 4.
    m.ReservationSlot = static_cast<int16>(c.slot);
    m.ReservationCourt = static_cast<int16>(c.court);
    m.TurnLimit = static_cast<int16>(c.turnLimit);
    m.TurnsUsed = static_cast<int16>(c.turnsUsed);
    b.t().board.HalfHourRows = c.halfHourRows;
    b.LoggedIn(7, kClickLogin);
    BuildMenu(b.t());
    const MenuFace& f = b.t().session.menu;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.LblId.text, "Nr. 7");
    EXPECT_EQ(f.LblNaam.text, "An De Smet");
    EXPECT_EQ(f.LblRes.text, c.res);
    EXPECT_EQ(f.Lbl12b.text, c.card);
    // Button 0 can be pressed only while the member has no booking.
    EXPECT_EQ(f.CmdAction[0].enabled, c.hasReservation == 0);
  }
}

TEST(ReturnToMenuTest, ResetsTheBoardButtonsAndShowsTheMenu) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  b.t().session.MemberOnBoard = true;
  BoardFace& board = b.t().board.face;
  // The board is put out of its resting state first, so each value checked below must have been
  // restored by ReturnToMenu.
  for (int i = 1; i <= 3; ++i) board.CmdDo[i].visible = false;
  board.CmdDo[4].caption = "Terug";
  board.CmdDo[4].colour = Colour{1, 2, 3};
  b.t().board.WeeksAhead = 9;
  b.t().board.WeeksBack = 9;
  ReturnToMenu(b.t());
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(board.CmdDo[i].visible);
  EXPECT_EQ(board.CmdDo[4].caption, "Inloggen op\rlidnumer");
  EXPECT_EQ(board.CmdDo[4].colour, (Colour{192, 255, 192}));
  EXPECT_EQ(b.t().board.WeeksAhead, 4);
  EXPECT_EQ(b.t().board.WeeksBack, 1);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_EQ(b.t().session.menu.LblId.text, "Nr. 7");
  // Left for the next action to set.
  EXPECT_EQ(b.t().session.BoardClickMode, kClickReserve);
  EXPECT_TRUE(b.t().session.MemberOnBoard);
}

TEST(HandOverBoardTest, BoardGoesToTheMember) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  bool menuHidden = false;
  // The callback runs while the menu is up, as a button press would. What it sees is noted inside
  // it, since once ShowModal has returned a hidden menu would prove nothing.
  b.ui.whileShown[Dialog::Menu].push_back([&] {
    HandOverBoard(b.t(), kClickPlay);
    menuHidden = !b.ui.IsShown(Dialog::Menu);
  });
  b.ui.ShowModal(Dialog::Menu);
  EXPECT_TRUE(menuHidden);
  EXPECT_TRUE(b.t().session.MemberOnBoard);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickPlay);
  EXPECT_EQ(b.t().board.face.CmdDo[4].caption, "Terug");
}

}  // namespace
}  // namespace quorim
