#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_screen.h"
#include "board/login.h"
#include "core/board_face.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "core/member_marks.h"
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

// Indexes into the menu's CmdAction buttons, so the values are fixed by the menu and must not be
// renumbered. The gaps are positions these tests give no name.
enum { kReserve = 0, kPlay = 1, kCancel = 2, kCode = 3, kOk = 4, kSelect = 8, kMembers = 9,
       kEnd = 10, kSystem = 11, kBackup = 13, kRestore = 14 };

TEST(ReserveActionTest, HandsTheBoardOverOrRefusesBeforeValidity) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  ClickMenuAction(b.t(), kReserve);
  EXPECT_TRUE(b.ui.messages.empty());
  // The click itself books nothing. It only switches the board to reserve mode, in which a later
  // click on a court makes the booking.
  EXPECT_EQ(b.t().session.BoardClickMode, kClickReserve);
  EXPECT_TRUE(b.t().session.MemberOnBoard);
  EXPECT_EQ(b.t().board.face.CmdDo[4].caption, "Terug");
  EXPECT_EQ(b.t().session.ReservationType, kReserveOrdinary);

  // Runs the refusal twice: with the message confirmed, which brings the menu back, and with the
  // box closed otherwise, which does not.
  for (bool ok : {true, false}) {
    BookingTerminal late;
    // One day after the terminal's date of 10 April, the nearest date that must still be refused.
    SetField(late.Member(7).ValidFrom, "11-04-2013");
    late.LoggedIn(7, kClickLogin);
    late.ui.infoAnswers = {ok};
    ClickMenuAction(late.t(), kReserve);
    EXPECT_EQ(late.ui.messages,
              std::vector<std::string>{"U kunt slechts reserveren vanaf\rDonderdag 11 April 2013"});
    EXPECT_EQ(late.ui.Count(Dialog::Menu), ok ? 1 : 0);
    EXPECT_EQ(late.t().session.BoardClickMode, kClickLogin);
    EXPECT_FALSE(late.t().session.MemberOnBoard);
  }
}

// Playing is normally for today, so the day buttons stay hidden until late in the evening. The
// limit itself already counts: a member gets them at 22:00 and a coach at 20:00, while 21:30 and
// 19:59 are still too early.
TEST(PlayActionTest, DayButtonsLateInTheEvening) {
  struct Case {
    const char* name;
    int16 kind;
    const char* time;
    bool dayButtons;
    int16 type;
  } cases[] = {
      {"Member2130", kMember, "21:30", false, kReserveOrdinary},
      {"Member2200", kMember, "22:00", true, kReserveOrdinary},
      {"Coach1959", kCoach, "19:59", false, kReserveLesson},
      {"Coach2000", kCoach, "20:00", true, kReserveLesson},
  };
  for (const Case& c : cases) {
    BookingTerminal b;
    b.Member(7, c.kind);
    b.LoggedIn(7, kClickLogin);
    b.At("04-10-2013", c.time);
    // Starts on another day with half-hour rows, so that the return to today and to hour rows can
    // be seen.
    b.Board("04-12-2013", 0, true);
    ClickMenuAction(b.t(), kPlay);
    const BoardFace& board = b.t().board.face;
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(board.CmdDo[3].visible);
    EXPECT_EQ(board.CmdDo[1].visible, c.dayButtons);
    EXPECT_EQ(board.CmdDo[2].visible, c.dayButtons);
    if (c.dayButtons) {
      EXPECT_EQ(board.CmdDo[1].caption, "Dag\rachteruit");
      EXPECT_EQ(board.CmdDo[2].caption, "Dag\rvooruit");
      EXPECT_EQ(b.t().board.NavigationUnit, kUnitDay);
    }
    EXPECT_EQ(b.t().session.ReservationType, c.type);
    EXPECT_EQ(b.t().session.BoardClickMode, kClickPlay);
    EXPECT_EQ(b.t().board.BoardDate, "04-10-2013");  // back to today
    EXPECT_FALSE(b.t().board.HalfHourRows);
  }
}

// A booking of member 7 today at 10:00 (slot 20) on court 2, in memory and on file.
void BookAtTen(BookingTerminal& b) {
  // Changes the record in place, so the caller must have set up member 7 first.
  MemberRecord& m = b.t().Members[7];
  m.HasReservation = 1;
  SetField(m.ReservationDate, "10-04-2013");
  m.ReservationSlot = 20;
  m.ReservationCourt = 2;
  b.t().Day[20].Status[1] = 4;
  b.t().Day[20].Players[4] = 7;
  // A second player on the court, so the tests can see that a cancellation empties the other
  // places too and not just the holder's.
  b.t().Day[20].Players[5] = 31;
  ASSERT_TRUE(SaveDay(b.t(), "04-10-2013"));
  ASSERT_TRUE(SaveMember(b.t(), 7));
}

// Wednesday 10 April 2013, slot 20: record 3 * 48 + 20 + 1 of week1315.dat.
constexpr std::size_t kSlot20 = (3 * 48 + 20) * 316;

TEST(CancelActionTest, LateCancellationBansAndShowsTheMenuAgain) {
  BookingTerminal b;
  // At this level the late cancellation is logged. The whole log is compared further on, so the
  // login and the saves must not add a line of their own.
  b.t().settings.LogLevel = 5;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  BookAtTen(b);
  b.At("04-10-2013", "08:30");  // slot 16: four slots ahead is late
  ClickMenuAction(b.t(), kCancel);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{"Annulatie komt te laat."});
  // Written beside the punishment of a missed booking, for the usage report.
  EXPECT_EQ(ReadFileBytes(b.dir.File(kLogFileName)), "007 4 10-04-2013 08:30 Late cancel 10-04-2013" +
                                                         std::string(8, ' ') +
                                                         " New From = 17-04-2013 hour was 10\r\n");
  const MemberRecord& m = b.t().Members[7];
  EXPECT_EQ(m.HasReservation, 0);
  // Seven days after the cancelled booking of 10 April.
  EXPECT_EQ(m.ValidFrom, "17-04-2013");
  EXPECT_EQ(b.t().Day[20].Status[1], 0);
  EXPECT_EQ(b.t().Day[20].Players[5], 0);
  const std::string week = ReadFileBytes(b.dir.File("week1315.dat"));
  // The slot's record starts at 164 * 316 = 51824. Players sit at its start, two bytes each, so
  // Players[4] is at +8 and Players[5] at +10. The statuses begin at +34, which puts Status[1] at
  // +36, byte 51860 of the file.
  EXPECT_EQ(GetInt16(week, kSlot20 + 34 + 2), 0);  // status of court 1
  EXPECT_EQ(GetInt16(week, kSlot20 + 8), 0);       // holder of court 1
  EXPECT_EQ(GetInt16(week, kSlot20 + 10), 0);
  const std::string members = ReadFileBytes(b.dir.File("leden.dat"));
  // Records are 133 bytes and member 1 comes first, so member 7 starts at 6 * 133 = 798. The
  // reservation flag is then at byte 860 and the ten characters of ValidFrom start at 838.
  EXPECT_EQ(GetInt16(members, 6 * 133 + 62), 0);
  EXPECT_EQ(members.substr(6 * 133 + 40, 10), "17-04-2013");
  // The late notice took the menu's place, so the menu is shown once more. A timely cancellation
  // only redraws the open one.
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_EQ(b.t().session.menu.LblRes.text, "Reservatie: Geen");
}

TEST(CancelActionTest, TimelyCancellationKeepsTheMenuOpen) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  BookAtTen(b);
  b.t().settings.LogLevel = 5;
  // Three hours ahead of the booking: no notice, no ban and no line in the log.
  b.At("04-10-2013", "07:00");
  ClickMenuAction(b.t(), kCancel);
  EXPECT_TRUE(b.ui.messages.empty());
  EXPECT_EQ(ReadFileBytes(b.dir.File(kLogFileName)), "");
  EXPECT_EQ(b.t().Members[7].HasReservation, 0);
  EXPECT_EQ(b.t().Members[7].ValidFrom, "01-01-2013");
  EXPECT_EQ(b.t().Day[20].Status[1], 0);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);  // it never closed
  EXPECT_EQ(b.t().session.menu.LblRes.text, "Reservatie: Geen");
  // With the booking gone the member may reserve again, so the button has to be usable without
  // leaving the menu.
  EXPECT_TRUE(b.t().session.menu.CmdAction[0].enabled);
}

TEST(CancelActionTest, CancelledCourtIsRedrawnWhenItsRowIsShown) {
  // The button is row * 4 + court index, with the row counted from the board's first slot. From
  // slot 10 in hour rows, slot 20 is row (20 - 10) / 2 = 5, giving 5 * 4 + 1 = 21. From slot 15 in
  // half-hour rows it is row 5 as well. The last case would give button 9 if only the slot were
  // compared, so the date has to be checked too.
  const struct {
    const char* board;
    int boardSlot;
    bool halfHourRows;
    int button;  // -1: the row is not shown, the button keeps what it showed
  } cases[] = {
      {"04-10-2013", 20, false, 1},   // first row
      {"04-10-2013", 10, false, 21},  // last of six hour rows
      {"04-10-2013", 15, true, 21},   // last of six half-hour rows
      {"04-10-2013", 22, false, -1},
      {"04-11-2013", 16, false, -1},  // another day
  };
  for (const auto& c : cases) {
    BookingTerminal b;
    b.Member(7);
    b.LoggedIn(7, kClickLogin);
    BookAtTen(b);
    b.Board(c.board, c.boardSlot, c.halfHourRows);
    // Gives all buttons a caption and colour the board would not draw, so one that was left alone
    // can be told from one redrawn as free.
    for (ButtonFace& button : b.t().board.face.CmdTerrein) {
      button.caption = "old";
      button.colour = Colour{1, 2, 3};
    }
    b.At("04-10-2013", "07:00");
    ClickMenuAction(b.t(), kCancel);
    // Looks at all 24 buttons, six rows of four courts, because redrawing a wrong one is as much
    // an error as missing the right one.
    for (int i = 0; i < 24; ++i) {
      const ButtonFace& button = b.t().board.face.CmdTerrein[static_cast<std::size_t>(i)];
      const bool redrawn = i == c.button;
      EXPECT_EQ(button.caption, redrawn ? "" : "old") << c.board << " " << c.boardSlot << " " << i;
      EXPECT_EQ(button.colour, redrawn ? kFreeCourtColour : (Colour{1, 2, 3})) << c.boardSlot << " " << i;
    }
  }
}

TEST(CancelActionTest, LateMessageClosedByTheIdleLogoutStillCancelsButShowsNoMenu) {
  BookingTerminal b;
  // A manager, so that the logout also has a manager mode to end.
  b.Member(7, kManager);
  b.LoggedIn(7, kClickLogin);
  BookAtTen(b);
  b.At("04-10-2013", "08:30");
  b.ui.infoAnswers = {false};
  // The logout runs while the click is still waiting for the message box. When the box returns,
  // the rest of the cancellation works with a session that has already ended: it must still free
  // the court, but may not open a menu for nobody.
  b.ui.whileShown[Dialog::Info].push_back([&] { IdleLogout(b.t()); });
  ClickMenuAction(b.t(), kCancel);
  EXPECT_EQ(b.t().Members[7].HasReservation, 0);
  EXPECT_EQ(b.t().Day[20].Status[1], 0);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
  EXPECT_FALSE(b.t().session.ManagerMode);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickNone);
}

TEST(CancelActionTest, ClientModeSendsTheCancellation) {
  BookingTerminal b;
  b.t().settings.ClientMode = true;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  MemberRecord& m = b.t().Members[7];
  m.HasReservation = 1;
  SetField(m.ReservationDate, "10-04-2013");
  // Nothing is saved locally first: the request is built from the member's record alone.
  m.ReservationSlot = 30;
  m.ReservationCourt = 4;
  ClickMenuAction(b.t(), kCancel);
  // The record's court 4 goes out as 3, because the request counts courts from 0. Only the first
  // call is checked, so others may follow it.
  EXPECT_EQ(b.link.calls.front(), "R 10-04-2013 7 30 10 3");
  EXPECT_TRUE(b.ui.messages.empty());
}

TEST(CancelActionTest, NothingWithoutABooking) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  ClickMenuAction(b.t(), kCancel);
  EXPECT_TRUE(b.ui.messages.empty());
  // Not even a redraw: without a booking the click ends before it touches the menu.
  EXPECT_EQ(b.ui.refreshes[Surface::Menu], 0);
}

TEST(ChangeCodeTest, SixDigitsAreStoredAsFive) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  // In the order the keypad asks: current code, new code, repeat. The repeat is typed in full, and
  // the cut to five digits comes with storing.
  b.ui.keypadEntries = {"1234", "123456", "123456"};
  ClickMenuAction(b.t(), kCode);
  EXPECT_EQ(b.ui.keypadPrompts,
            (std::vector<std::string>{"Geef uw huidig codenummer:", "Geef uw nieuw codenummer:",
                                      "Herhaal uw nieuw codenummer:"}));
  EXPECT_EQ(b.t().dialogs.KeypadMode, 3);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{"Nieuwe Code aanvaard!"});
  EXPECT_EQ(b.t().Members[7].SecretCode, "12345");
  // The code is five characters wide and sits 78 bytes into the record, at byte 798 + 78 = 876 for
  // member 7.
  EXPECT_EQ(ReadFileBytes(b.dir.File("leden.dat")).substr(6 * 133 + 78, 5), "12345");
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);

  // The next keypad login needs the five digits.
  BookingTerminal next;
  next.Member(7);
  next.t().Members[7].SecretCode = "12345";
  // Two logins, each a member number and a code. The typed code is not cut the way the stored one
  // was, so the six digits chosen by the member are refused and the first five are accepted.
  next.ui.keypadEntries = {"7", "123456", "7", "12345"};
  ClickLogin(next.t());
  EXPECT_EQ(next.ui.messages, std::vector<std::string>{"Ongeldig codenummer !!!"});
  ClickLogin(next.t());
  EXPECT_EQ(next.ui.Count(Dialog::Menu), 1);
}

TEST(ChangeCodeTest, RefusalsKeepTheCode) {
  // The number of entries shows how far the dialog gets: a wrong current code stops it after one.
  // An empty optional is a keypad closed without an entry, which ends the action with no message
  // and no menu.
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> entries;
    std::vector<std::string> messages;
    int menus;
  } cases[] = {
      {"WrongCurrent", {"9999"}, {"Ongeldig codenummer !!!"}, 1},
      {"Mismatch", {"1234", "555", "556"}, {"Code niet aanvaard!"}, 1},
      {"ShortCode", {"1234", "55", "55"}, {"Nieuwe Code aanvaard!"}, 1},
      {"IdleAtFirst", {std::nullopt}, {}, 0},
      {"IdleAtRepeat", {"1234", "555", std::nullopt}, {}, 0},
  };
  for (const Case& c : cases) {
    BookingTerminal b;
    b.Member(7);
    b.LoggedIn(7, kClickLogin);
    for (const auto& e : c.entries) b.ui.keypadEntries.push_back(e);
    ClickMenuAction(b.t(), kCode);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(b.ui.messages, c.messages);
    EXPECT_EQ(b.ui.Count(Dialog::Menu), c.menus);
    // The field keeps its width of five, so the untouched code reads back with a trailing space.
    EXPECT_EQ(b.t().Members[7].SecretCode, std::string(c.name) == "ShortCode" ? "55   " : "1234 ");
  }
}

TEST(OkActionTest, LogsTheMemberOut) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  b.t().session.MemberOnBoard = true;
  // Owner 999 is how this terminal marks a member as its own, so the logout may remove the mark.
  MarkMemberInUse(b.t(), 7, 999, true);
  ClickMenuAction(b.t(), kOk);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickNone);
  EXPECT_FALSE(b.t().session.MemberOnBoard);
  EXPECT_FALSE(b.t().marks.MemberInUse[7]);
}

TEST(OkActionTest, ReleaseLeavesAMarkOfAnotherOwner) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  // The mark belongs to owner 3, and a release only clears marks of the terminal that asks for it.
  // Otherwise a logout here would free a member still in use elsewhere.
  MarkMemberInUse(b.t(), 7, 3, true);  // a remote terminal holds it
  ClickMenuAction(b.t(), kOk);
  EXPECT_TRUE(b.t().marks.MemberInUse[7]);
}

TEST(OkActionTest, ManagerActingForAMemberGoesBackToTheOwnMenuThenOut) {
  BookingTerminal b;
  b.Member(1, kManager);
  b.Member(20);
  b.LoggedIn(1, kClickLogin);
  // Builds the manager's menu first, as it would be before another member is chosen. The member is
  // then put in by hand, with the mark that choosing would have set.
  BuildMenu(b.t());
  b.t().session.CurrentMember = 20;
  MarkMemberInUse(b.t(), 20, 999, true);
  ClickMenuAction(b.t(), kOk);
  EXPECT_FALSE(b.t().marks.MemberInUse[20]);
  // The first click only ends the work for member 20. The manager stays logged in, and keeps the
  // wider range of 28 weeks.
  EXPECT_EQ(b.t().session.CurrentMember, 1);
  EXPECT_TRUE(b.t().session.ManagerMode);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin);
  EXPECT_EQ(b.t().session.menu.LblId.text, "Nr. 1");
  EXPECT_EQ(b.t().board.WeeksAhead, 28);

  // The current member is now the manager, so the same button logs out for good and puts the range
  // back to 4 weeks ahead and 1 back.
  ClickMenuAction(b.t(), kOk);
  EXPECT_FALSE(b.t().session.ManagerMode);
  EXPECT_EQ(b.t().session.ManagerMember, 0);
  EXPECT_EQ(b.t().board.WeeksAhead, 4);
  EXPECT_EQ(b.t().board.WeeksBack, 1);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickNone);
}

TEST(OkActionTest, ClientModeUnlocksAtTheServer) {
  BookingTerminal b;
  b.t().settings.ClientMode = true;
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  ClickMenuAction(b.t(), kOk);
  // The unlock is the only call to the server. Nothing else may be sent for a plain logout.
  EXPECT_EQ(b.link.calls, std::vector<std::string>{"U 7"});
}

// A manager logged in as member 1 and marked in use by this terminal, with members 20 and 100 to
// choose from. The menu is built last, since it is drawn from the session set up before it.
struct Manager : BookingTerminal {
  Manager() {
    Member(1, kManager);
    Member(20);
    Member(100);
    LoggedIn(1, kClickLogin);
    MarkMemberInUse(t(), 1, 999, true);
    BuildMenu(t());
  }
};

TEST(SelectMemberTest, FirstFourDigitsSelectAndClaimTheMember) {
  Manager b;
  b.t().session.CurrentMember = 20;
  MarkMemberInUse(b.t(), 20, 999, true);
  // Only the first four digits count: "0100" gives member 100. All five would give 1005, which is
  // no member.
  b.ui.keypadEntries = {"01005"};
  ClickMenuAction(b.t(), kSelect);
  EXPECT_EQ(b.ui.keypadPrompts, std::vector<std::string>{"Geef een lidnummer:"});
  EXPECT_EQ(b.t().session.CurrentMember, 100);
  EXPECT_TRUE(b.t().marks.MemberInUse[100]);
  EXPECT_FALSE(b.t().marks.MemberInUse[20]);  // the previous member is let go
  EXPECT_TRUE(b.t().marks.MemberInUse[1]);    // the manager is not
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_EQ(b.t().session.menu.LblId.text, "Nr. 100");
  EXPECT_TRUE(b.t().session.menu.CmdAction[8].visible);
}

TEST(SelectMemberTest, MemberInUseElsewhereKeepsThePrevious) {
  Manager b;
  // Held by another owner. The claim must fail without changing that owner, and the manager stays
  // the current member.
  MarkMemberInUse(b.t(), 100, 4, true);
  b.ui.keypadEntries = {"100"};
  ClickMenuAction(b.t(), kSelect);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{"Lidnummer 100 is reeds\rin gebruik."});
  EXPECT_EQ(b.t().session.CurrentMember, 1);
  EXPECT_EQ(b.t().marks.MemberInUseOwner[100], 4);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
}

TEST(SelectMemberTest, NumbersOutsideTheMembersKeepTheCurrentMember) {
  // Members run from 1 to 1000, so 1001 is the first number too high. An empty entry and 0 select
  // nobody, and the long one must not overflow: its first four digits give 9999, which is out of
  // range too.
  for (const char* entry : {"5000", "1001", "0", "", "99999999999999999999"}) {
    Manager b;
    b.ui.keypadEntries = {entry};
    ClickMenuAction(b.t(), kSelect);
    EXPECT_TRUE(b.ui.messages.empty()) << entry;
    EXPECT_EQ(b.t().session.CurrentMember, 1) << entry;
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1) << entry;
    EXPECT_FALSE(b.t().marks.MemberInUse[1001]) << entry;
  }
}

TEST(SelectMemberTest, KeypadClosedByTheIdleLogout) {
  Manager b;
  // No entry at all, unlike the empty text above: that one brings the menu back, while this one
  // leaves the screen to the logout.
  b.ui.keypadEntries = {std::nullopt};
  ClickMenuAction(b.t(), kSelect);
  EXPECT_EQ(b.t().session.CurrentMember, 1);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
}

TEST(SelectMemberTest, ClientModeFetchesAndLocks) {
  Manager b;
  b.t().settings.ClientMode = true;
  b.ui.keypadEntries = {"100"};
  ClickMenuAction(b.t(), kSelect);
  // The record is fetched before the member is locked. No unlock is sent, because the previous
  // current member is the manager, whose own lock has to stay.
  EXPECT_EQ(b.link.calls, (std::vector<std::string>{"L 100", "K 100"}));
  // Kind 0 shows that the local copy was emptied for the fetch, so no old data passes for the
  // server's answer.
  EXPECT_EQ(b.t().Members[100].Kind, 0);  // the server did not answer in this test
}

TEST(MemberScreenActionTest, OpensOnTheCurrentMember) {
  for (bool back : {true, false}) {
    BookingTerminal b;
    b.Member(1, kManager);
    b.LoggedIn(1, kClickLogin);
    b.t().session.CurrentMember = 1;
    // Left over from an earlier visit: the screen must open on the current member and not on this
    // one.
    b.t().admin.ShownMember = 55;
    // Also a leftover. If it were not cleared before the screen opens, any way of closing it would
    // count as "Terug" and bring back the menu.
    b.t().dialogs.InfoConfirmed = true;
    // Filled in while the screen is open, since its state afterwards would not show what the
    // manager saw. It stays 0 if the screen never opens.
    int shownWhileOpen = 0;
    b.ui.whileShown[Dialog::MemberScreen].push_back([&] {
      shownWhileOpen = b.t().admin.ShownMember;
      EXPECT_FALSE(b.t().dialogs.InfoConfirmed);
      b.t().dialogs.InfoConfirmed = back;  // "Terug"
    });
    ClickMenuAction(b.t(), kMembers);
    EXPECT_EQ(shownWhileOpen, 1);
    EXPECT_EQ(b.ui.Count(Dialog::MemberScreen), 1);
    EXPECT_EQ(b.ui.Count(Dialog::Menu), back ? 1 : 0);
  }
}

TEST(EndProgramActionTest, ClosesSoundAndTouchReaderAndEnds) {
  BookingTerminal b;
  b.Member(1, kManager);
  b.LoggedIn(1, kClickLogin);
  // As if the touch reader were running, with its poll timer, so that closing both can be seen.
  b.t().touch.Open = true;
  b.ui.timers[TimerId::TouchPoll] = true;
  ClickMenuAction(b.t(), kEnd);
  EXPECT_EQ(b.sound.commands, std::vector<std::string>{"Close"});
  EXPECT_FALSE(b.t().touch.Open);
  EXPECT_FALSE(b.ui.timers[TimerId::TouchPoll]);
  EXPECT_TRUE(b.ui.ended);

  EXPECT_EQ(b.sockets.closes, 0);

  // With the touch reader disabled, the first socket is closed in its place, but only if it is
  // connected. A socket that merely listens is left alone, and the program ends either way.
  for (int16 state : {kSocketConnected, kSocketListening}) {
    BookingTerminal noTouch;
    noTouch.Member(1, kManager);
    noTouch.LoggedIn(1, kClickLogin);
    noTouch.t().settings.TouchDisabled = true;
    noTouch.t().touch.Open = true;
    noTouch.sockets.state0 = state;
    ClickMenuAction(noTouch.t(), kEnd);
    EXPECT_TRUE(noTouch.t().touch.Open);  // WS 0 instead of the touch reader
    EXPECT_EQ(noTouch.sockets.closes, state == kSocketConnected ? 1 : 0);
    EXPECT_TRUE(noTouch.ui.ended);
  }
}

TEST(SystemSettingsActionTest, ColoursTheChoicesAndShowsTheDialog) {
  BookingTerminal b;
  b.Member(1, kManager);
  b.LoggedIn(1, kClickLogin);
  ClickMenuAction(b.t(), kSystem);
  EXPECT_EQ(b.ui.Count(Dialog::Settings), 1);
  EXPECT_GE(b.ui.refreshes[Surface::Settings], 1);
  // The choice in force is painted green when the dialog opens, so the colours must be set before
  // it is shown.
  EXPECT_EQ(b.t().admin.settingsFace.CmdAction[0].colour, (Colour{0, 255, 0}));  // Keyb BE
}

TEST(BackupRestoreActionTest, RefusedWhileTheOtherRuns) {
  // Backup and restore exclude each other. Each case tries one while the other is marked as
  // running, and neither state may change, so the running job goes on undisturbed.
  struct Case {
    int action;
    int16 backupState, restoreState;
    const char* message;
  } cases[] = {{kBackup, 0, 1, "Restore bezig"}, {kRestore, 1, 0, "Backup bezig"}};
  for (const Case& c : cases) {
    for (bool ok : {true, false}) {
      BookingTerminal b;
      b.Member(1, kManager);
      b.LoggedIn(1, kClickLogin);
      b.t().admin.BackupState = c.backupState;
      b.t().admin.RestoreState = c.restoreState;
      b.ui.infoAnswers = {ok};
      ClickMenuAction(b.t(), c.action);
      EXPECT_EQ(b.ui.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(b.ui.Count(Dialog::Menu), ok ? 1 : 0);
      EXPECT_EQ(b.t().admin.BackupState, c.backupState);
      EXPECT_EQ(b.t().admin.RestoreState, c.restoreState);
    }
  }
}

TEST(BackupRestoreActionTest, StartsTheBackupOrAsksTheRestoreDay) {
  BookingTerminal b;
  b.Member(1, kManager);
  b.LoggedIn(1, kClickLogin);
  ClickMenuAction(b.t(), kBackup);
  // The click only sets the state and starts the timer. The copying is left to the steps that
  // follow.
  EXPECT_EQ(b.t().admin.BackupState, 1);
  EXPECT_TRUE(b.ui.timers[TimerId::Backup]);

  BookingTerminal r;
  r.Member(1, kManager);
  r.LoggedIn(1, kClickLogin);
  // The keypad is closed without a day, so the restore may not start.
  r.ui.keypadEntries = {std::nullopt};
  ClickMenuAction(r.t(), kRestore);
  EXPECT_EQ(r.ui.keypadPrompts, std::vector<std::string>{"Welke dag(1-7):"});
  EXPECT_EQ(r.t().admin.RestoreState, 0);
}

TEST(MenuActionTest, UnusedButtonsDoNothing) {
  // Indexes without an action, among them -1, which must be turned away before it is used to reach
  // a button.
  for (int index : {6, 12, 15, -1}) {
    BookingTerminal b;
    b.Member(1, kManager);
    b.LoggedIn(1, kClickLogin);
    ClickMenuAction(b.t(), index);
    // No dialog of any kind was shown, and the member is still logged in.
    EXPECT_TRUE(b.ui.shown.empty()) << index;
    EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin) << index;
  }
}

}  // namespace
}  // namespace quorim
