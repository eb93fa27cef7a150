/*
 * Drives a simulated booking terminal through logins by keypad, by touch key and in client mode,
 * and checks what they leave in the messages, prompts, dialogs, log file and session. A test fills
 * in members and settings, queues the keypad's answers in ui.keypadEntries and then calls
 * ClickLogin or TouchLoginTimer; the answers must be queued first, as the login takes them while
 * it runs. BoardClickMode and the in-use marks carry state from one login to the next. The last
 * test calls MarkMemberInUse directly, for the rules of claiming and releasing a member.
 */
#include "board/login.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/member_marks.h"
#include "core/member_record.h"
#include "reservation/booking_fixture.h"
#include "reservation/session_state.h"

namespace quorim {
namespace {

using testing::BookingTerminal;
using testing::ReadFileBytes;

struct Failure {
  const char* name;
  std::vector<std::optional<std::string>> entries;
  // The number as the login understood it, not as typed: "00099" leaves 9 in CurrentMember.
  int typedMember;
  std::string message;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
  // bytes of the struct.
  friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

class KeypadLoginFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(KeypadLoginFailure, ShowsTheMessageAndLeavesTheBoardIdle) {
  const Failure& c = GetParam();
  BookingTerminal b;
  // One member for each reason to refuse: 7 has the fixture's code, which the rows mistype, 8 must
  // use a key, 9 is taken already and 6 has an empty code.
  b.Member(7);
  b.Member(8).TouchRequired = 1;
  b.Member(9);
  b.t().marks.MemberInUse[9] = true;
  SetField(b.Member(6).SecretCode, "");
  for (const auto& e : c.entries) b.ui.keypadEntries.push_back(e);
  ClickLogin(b.t());
  // Comparing the whole list also proves that no second message followed.
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{c.message});
  EXPECT_EQ(b.t().session.CurrentMember, c.typedMember);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickNone);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
  // Member 9 is left out here: the setup marked it itself, so its mark tells nothing about this
  // login.
  EXPECT_FALSE(b.t().marks.MemberInUse[7]);
  EXPECT_FALSE(b.t().marks.MemberInUse[8]);
}

// The number is cut to four characters before it is read: "00099" becomes "0009", member 9, and
// the twenty nines become 9999. An empty entry leaves CurrentMember at 0 and two blanks in the
// message where the number would stand. The code is not cut: "12345" is refused although it begins
// with the right 1234.
INSTANTIATE_TEST_SUITE_P(
    Login, KeypadLoginFailure,
    ::testing::Values(
        Failure{"AboveThousand", {"1001"}, 1001, "Lidnummer 1001 bestaat niet."},
        Failure{"Empty", {""}, 0, "Lidnummer  bestaat niet."},
        Failure{"HugeEntry", {"99999999999999999999"}, 9999, "Lidnummer 9999 bestaat niet."},
        Failure{"FreeNumber", {"55"}, 55, "Lidnummer 55 bestaat niet."},
        Failure{"FifthDigitCut", {"00099"}, 9, "Lidnummer 9 is reeds\rgeselecteerd."},
        Failure{"InUse", {"9"}, 9, "Lidnummer 9 is reeds\rgeselecteerd."},
        Failure{"TouchOnly", {"8"}, 8, "Lidnummer 8 kan enkel\rinloggen met een sleutel."},
        Failure{"WrongCode", {"7", "4321"}, 7, "Ongeldig codenummer !!!"},
        Failure{"CodeWithExtraDigit", {"7", "12345"}, 7, "Ongeldig codenummer !!!"},
        Failure{"NoCodeTakesNoEmptyEntry", {"6", ""}, 6, "Ongeldig codenummer !!!"}),
    [](const ::testing::TestParamInfo<Failure>& row) { return std::string(row.param.name); });

TEST(KeypadLoginTest, FirstFourCharactersGiveTheNumber) {
  BookingTerminal b;
  b.Member(123);
  // "01234" is cut to "0123", which reads as 123; with all five characters it would have been
  // 1234.
  b.ui.keypadEntries = {"01234", "1234"};
  ClickLogin(b.t());
  EXPECT_TRUE(b.ui.messages.empty());
  EXPECT_EQ(b.t().session.CurrentMember, 123);
  EXPECT_EQ(b.ui.keypadPrompts,
            (std::vector<std::string>{"Geef uw lidnummer:", "Geef uw geheim codenummer:"}));
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
}

TEST(KeypadLoginTest, SuccessClaimsTheMemberLogsAndShowsTheMenu) {
  BookingTerminal b;
  // Level 6 records a login; the next test shows that level 5 does not.
  b.t().settings.LogLevel = 6;
  b.Member(7);
  b.ui.keypadEntries = {"7", "1234"};
  int modeInMenu = -1;
  // Runs while the menu is up, so it sees the mode the menu works with; a check after ClickLogin
  // alone would miss a mode set too late.
  b.ui.whileShown[Dialog::Menu].push_back([&] { modeInMenu = b.t().session.BoardClickMode; });
  ClickLogin(b.t());
  EXPECT_EQ(modeInMenu, kClickLogin);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin);  // as the menu leaves it
  EXPECT_TRUE(b.t().marks.MemberInUse[7]);
  EXPECT_EQ(b.t().marks.MemberInUseOwner[7], kOwnerThisBoard);
  EXPECT_EQ(b.t().session.menu.LblId.text, "Nr. 7");
  // Masked entry for the code.
  EXPECT_EQ(b.t().dialogs.KeypadMode, 3);
  EXPECT_EQ(ReadFileBytes(b.dir.File("Quorim.log")),
            "007 5 10-04-2013 09:05 Login without Touchkey        \r\n");
}

TEST(KeypadLoginTest, LogLevelFiveDoesNotRecordTheLogin) {
  BookingTerminal b;
  b.t().settings.LogLevel = 5;
  b.Member(7);
  b.ui.keypadEntries = {"7", "1234"};
  ClickLogin(b.t());
  EXPECT_TRUE(b.t().marks.MemberInUse[7]);
  EXPECT_TRUE(ReadFileBytes(b.dir.File("Quorim.log")).empty());
}

TEST(KeypadLoginTest, CodeIsComparedWithoutItsTrailingBlanks) {
  // The blanks that pad the stored code are dropped, but the typed text counts as it stands, so
  // "42 " is refused. "042" shows that text is compared, not the number 42.
  for (const auto& [typed, accepted] :
       std::vector<std::pair<std::string, bool>>{{"42", true}, {"042", false}, {"42 ", false}}) {
    // A fresh terminal each round: the mark left by the accepted "42" would get the next round
    // refused as in use.
    BookingTerminal b;
    SetField(b.Member(7).SecretCode, "42");  // "42   "
    b.ui.keypadEntries = {"7", typed};
    ClickLogin(b.t());
    EXPECT_EQ(b.ui.Count(Dialog::Menu), accepted ? 1 : 0) << typed;
    EXPECT_EQ(b.t().marks.MemberInUse[7], accepted) << typed;
  }
}

TEST(KeypadLoginTest, SecondLoginOfAMemberOnTheBoardIsRefused) {
  BookingTerminal b;
  b.Member(7);
  // The second login gets a number only, as the in-use check comes before the question for the
  // code.
  b.ui.keypadEntries = {"7", "1234", "7"};
  ClickLogin(b.t());
  b.t().session.BoardClickMode = kClickNone;  // the board is idle again, the mark stays
  ClickLogin(b.t());
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{"Lidnummer 7 is reeds\rgeselecteerd."});
}

TEST(KeypadLoginTest, ClientModeFetchesTheMemberAndLocksItAtTheServer) {
  BookingTerminal b;
  b.t().settings.ClientMode = true;
  // High enough to record a login at the board itself, so the empty log at the end shows that
  // client mode leaves that out.
  b.t().settings.LogLevel = 9;
  b.Member(8).TouchRequired = 1;  // no touch reader in client mode
  // Copied before the login, because the request clears the kind in Members[8]; writing this copy
  // back plays the server's answer.
  const MemberRecord server = b.t().Members[8];
  b.link.onRequestMember = [&](LinkTerminal& t, int16 n) { t.Members[n] = server; };
  b.ui.keypadEntries = {"8", "1234"};
  ClickLogin(b.t());
  EXPECT_TRUE(b.ui.messages.empty());
  // The fetch comes before the lock. In the next test the member stays unknown and no lock is
  // sent.
  EXPECT_EQ(b.link.calls, (std::vector<std::string>{"L 8", "K 8"}));
  EXPECT_FALSE(b.t().marks.MemberInUse[8]);  // the server's reply sets it
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_TRUE(ReadFileBytes(b.dir.File("Quorim.log")).empty());
}

TEST(KeypadLoginTest, ClientModeMemberUnknownToTheServer) {
  BookingTerminal b;
  b.t().settings.ClientMode = true;
  b.Member(8);  // a stale copy: the request clears its kind first
  // No onRequestMember is set, so nothing restores the cleared kind and the local record does not
  // count.
  b.ui.keypadEntries = {"8"};
  ClickLogin(b.t());
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{"Lidnummer 8 bestaat niet."});
  EXPECT_EQ(b.link.calls, std::vector<std::string>{"L 8"});
}

TEST(KeypadLoginTest, KeypadClosedByTheIdleLogoutEndsTheLogin) {
  // 0 closes the keypad at the number, 1 at the code, hence closedAt + 1 keypads shown. A nullopt
  // is a closed keypad and ends the login silently, unlike "", which is an answer and gets a
  // message.
  for (int closedAt : {0, 1}) {
    BookingTerminal b;
    b.Member(7);
    if (closedAt == 0) b.ui.keypadEntries = {std::nullopt};
    else b.ui.keypadEntries = {"7", std::nullopt};
    ClickLogin(b.t());
    EXPECT_TRUE(b.ui.messages.empty());
    EXPECT_EQ(b.ui.Count(Dialog::Keypad), closedAt + 1);
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
    EXPECT_FALSE(b.t().marks.MemberInUse[7]);
  }
}

TEST(KeypadLoginTest, TerugWhileTheBoardIsHandedOverReturnsToTheMenu) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  // In this state the same click asks for no number: it goes back to the menu, restores the
  // caption and keeps the mode kClickReserve.
  b.t().session.MemberOnBoard = true;
  b.t().board.face.CmdDo[4].caption = "Terug";
  ClickLogin(b.t());
  EXPECT_TRUE(b.ui.keypadPrompts.empty());
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_EQ(b.t().board.face.CmdDo[4].caption, "Inloggen op\rlidnumer");
  EXPECT_EQ(b.t().session.BoardClickMode, kClickReserve);
}

TEST(TouchLoginTest, UnknownKey) {
  BookingTerminal b;
  b.t().session.BoardClickMode = kClickLogin;
  b.t().session.UnknownKey = true;
  // Started by hand, so the check below passes only if the handler stops it.
  b.ui.timers[TimerId::TouchLogin] = true;
  TouchLoginTimer(b.t());
  EXPECT_FALSE(b.ui.timers[TimerId::TouchLogin]);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{"Onbekende sleutel."});
  EXPECT_EQ(b.t().session.BoardClickMode, kClickNone);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
}

TEST(TouchLoginTest, KnownKeyShowsTheMenuWithoutInUseCheckOrMark) {
  BookingTerminal b;
  b.Member(7);
  b.t().marks.MemberInUse[7] = true;  // logged in at the board already
  b.t().session.CurrentMember = 7;
  b.t().session.BoardClickMode = kClickLogin;
  b.ui.timers[TimerId::TouchLogin] = true;
  TouchLoginTimer(b.t());
  EXPECT_FALSE(b.ui.timers[TimerId::TouchLogin]);
  EXPECT_TRUE(b.ui.messages.empty());
  EXPECT_TRUE(b.ui.keypadPrompts.empty());
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_EQ(b.t().session.menu.LblNaam.text, "Jan Peeters");

  // Member 7 was marked beforehand above, which hides whether a key login sets the mark; here it
  // starts clear.
  BookingTerminal fresh;
  fresh.Member(7);
  fresh.t().session.CurrentMember = 7;
  fresh.t().session.BoardClickMode = kClickLogin;
  TouchLoginTimer(fresh.t());
  EXPECT_FALSE(fresh.t().marks.MemberInUse[7]);
}

TEST(MarkMemberInUseTest, ClaimKeepsTheFirstOwnerReleaseNeedsTheOwner) {
  BookingTerminal b;
  Terminal& t = b.t();
  MarkMemberInUse(t, 7, 999, true);
  // The second claim changes nothing, so the release by 5 below is refused as well and only 999
  // can clear the mark.
  MarkMemberInUse(t, 7, 5, true);
  EXPECT_TRUE(t.marks.MemberInUse[7]);
  EXPECT_EQ(t.marks.MemberInUseOwner[7], 999);
  MarkMemberInUse(t, 7, 5, false);
  EXPECT_TRUE(t.marks.MemberInUse[7]);
  MarkMemberInUse(t, 7, 999, false);
  EXPECT_FALSE(t.marks.MemberInUse[7]);
  EXPECT_EQ(t.marks.MemberInUseOwner[7], 999);  // the owner value stays

  // The owner number refused above may release a member that it claimed itself.
  MarkMemberInUse(t, 8, 5, true);
  MarkMemberInUse(t, 8, 5, false);
  EXPECT_FALSE(t.marks.MemberInUse[8]);
  EXPECT_EQ(t.marks.MemberInUseOwner[8], 5);

  // Numbers that belong to no member are ignored without an error; the entries 0 and 1001 are read
  // back to show that nothing was written there.
  for (int outside : {-1, 0, 1001, 5000}) MarkMemberInUse(t, outside, 999, true);
  EXPECT_FALSE(t.marks.MemberInUse[0]);
  EXPECT_FALSE(t.marks.MemberInUse[1001]);
}

}  // namespace
}  // namespace quorim
