// The member screen's buttons: moving through the numbers, new, save, wipe and
// back, in local mode and against a scripted server in client mode.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "admin/member_screen.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;

// The buttons are pressed by calling their Click functions, and the results are read from
// admin.ShownMember, the face and whatever was saved. LocalScreen looks for saves in leden.dat,
// where member n takes the 133 bytes from (n - 1) * 133. ClientScreen swaps the link for a
// ScriptedLink that logs each request, so its tests check the order of release, fetch, lock and
// store instead. In both modes edits go into the Members table first and reach the file or the
// server only on a save or a wipe.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '\0'); }

class LocalScreen : public ::testing::Test {
 protected:
  Terminal& t() { return tt.t(); }
  // Reads as empty while nothing has been saved, which the tests use as proof that a button did
  // not write.
  std::string MemberFile() { return ReadFileBytes(tt.dir.File("leden.dat")); }
  TestTerminal tt;
};

TEST_F(LocalScreen, MovesStayWithinOneTo1001) {
  const struct {
    int16 from;
    bool next;
    int16 to;
  } cases[] = {{1000, true, 1001}, {1001, true, 1001}, {1, false, 1}, {2, false, 1},
               {1001, false, 1000}, {7, true, 8}};
  for (const auto& c : cases) {
    t().admin.ShownMember = c.from;
    // The "?" is overwritten only by a fill. At 1 and 1001 a move that goes nowhere must leave it,
    // so the screen isn't filled again.
    t().admin.lid.LblLidnr = "?";
    c.next ? ClickVolgend(t()) : ClickVorig(t());
    EXPECT_EQ(t().admin.ShownMember, c.to) << c.from << (c.next ? " next" : " previous");
    EXPECT_EQ(t().admin.lid.LblLidnr, c.to == c.from ? "?" : std::to_string(c.to));
  }
}

// The edit lives in the Members table, so it survives moving to 5 and back to 4, while the file
// stays unwritten until a save.
TEST_F(LocalScreen, MovingNeitherSavesNorDiscardsEdits) {
  t().admin.ShownMember = 4;
  LeaveTextBox(t(), LidBox::Naam, "Piet");
  ClickVolgend(t());
  ClickVorig(t());
  EXPECT_EQ(t().Members[4].Name, "Piet            ");
  EXPECT_EQ(t().admin.lid.TxtNaam, "Piet            ");
  EXPECT_EQ(MemberFile(), "");
}

TEST_F(LocalScreen, NieuwTakesTheLowestFreeNumber) {
  // Entries start out free, so all of 1 to 1000 are taken first; then just 5 and 900 are freed and
  // the lower one has to win.
  for (int n = 1; n <= 1000; ++n) t().Members[n].Kind = kMember;
  t().Members[1].Kind = kManager;
  t().Members[5].Kind = kFree;
  t().Members[900].Kind = kFree;
  t().admin.ShownMember = 1;
  t().board.TickCount = 4321;
  ClickNieuw(t());
  EXPECT_EQ(t().admin.ShownMember, 5);
  EXPECT_EQ(t().admin.lid.LblLidnr, "5");
  EXPECT_EQ(t().admin.lid.FocusBox, static_cast<int>(LidBox::Code));
  EXPECT_EQ(t().admin.lid.FocusRequests, 1);
  // Nieuw copies the current tick count to both marks, so a press counts as use of the terminal.
  EXPECT_EQ(t().board.ReturnMark, 4321);
  EXPECT_EQ(t().board.LogoutMark, 4321);

  t().Members[5].Kind = kYouth;
  t().Members[900].Kind = kYouth;
  t().Members[1000].Kind = kFree;
  ClickNieuw(t());
  EXPECT_EQ(t().admin.ShownMember, 1000);  // the last number is a member's too
  EXPECT_EQ(t().admin.lid.LblLidnr, "1000");

  t().Members[1000].Kind = kYouth;
  ClickNieuw(t());
  // With 1 to 1000 all taken, the button falls back to the spare entry 1001.
  EXPECT_EQ(t().admin.ShownMember, 1001);
  EXPECT_EQ(t().admin.lid.LblLidnr, "1001");
}

TEST_F(LocalScreen, OpslaanResetsTurnsUsedOnlyForLimit99) {
  // 98 is the neighbouring limit that must keep its 7 used turns; only 99 sets them to 0, in
  // memory and in the saved record alike.
  for (int16 limit : {int16{99}, int16{98}}) {
    t().admin.ShownMember = 3;
    WipeMember(t().Members[3]);
    t().Members[3].TurnLimit = limit;
    t().Members[3].TurnsUsed = 7;
    t().board.TickCount = 17;
    ClickOpslaan(t());
    const int16 expected = limit == 99 ? 0 : 7;
    EXPECT_EQ(t().Members[3].TurnsUsed, expected) << limit;
    const std::string file = MemberFile();
    // Saving member 3 into a file that doesn't exist yet makes it three records long, so that
    // record 3 lands at its own place.
    ASSERT_EQ(file.size(), 3u * 133u);
    const std::string turns = {static_cast<char>(limit), 0, static_cast<char>(expected), 0};
    // The limit is at byte 34 of the record and the used turns at 36, each two bytes with the low
    // one first: limit 98 with 7 turns gives 98, 0, 7, 0.
    EXPECT_EQ(file.substr(2 * 133 + 34, 4), turns);
    EXPECT_EQ(t().board.ReturnMark, 17);
    EXPECT_EQ(t().board.LogoutMark, 17);
  }
}

TEST_F(LocalScreen, WissenSavesTheWipedRecordAtOnce) {
  // Record 1 written by hand; member 2 full of data.
  const std::string record1 = "Beheerder" + std::string(124, 'x');
  WriteFileBytes(tt.dir.File("leden.dat"), record1);
  MemberRecord& m = t().Members[2];
  SetField(m.Name, "Karel");
  SetField(m.TouchId, "ABCDEF");
  m.SpareNumber = 5;
  m.TurnLimit = 10;
  m.TurnsUsed = 2;
  m.PlayDays = 3;
  m.ValidFrom = "01-01-2004";
  m.ValidUntil = "31-12-2004";
  m.Kind = kMember;
  m.HasReservation = 1;
  m.ReservationDate = "12-03-2004";
  m.ReservationSlot = 37;
  m.ReservationCourt = 3;
  SetField(m.SecretCode, "12345");
  m.TouchRequired = 1;
  m.FixedDay = 3;
  m.FixedSlot = 37;
  m.PlayDate = "11-03-2004";
  m.PlaySlot = 30;
  m.PlayState = 2;
  SetField(m.SpareText, "S");

  t().admin.ShownMember = 2;
  ClickWissen(t());

  // The record in file order: name, touch id, four numbers, the two dates, kind and reservation
  // flag, reservation date, slot and court, code, touch flag, fixed day and slot, play date, slot
  // and state, spare text. The fixed day 3 and slot 37 (hex 25) set above are still there after
  // the wipe; the other fields are blank, zero or a standard date.
  const std::string wiped = Blanks(16) + Blanks(16) + Zeros(8) + "31-12-2030" + "01-01-2002" + Zeros(4) +
                            Blanks(10) + Zeros(4) + Blanks(5) + Zeros(2) + std::string("\x03\x00\x25\x00", 4) +
                            Blanks(10) + Zeros(4) + Blanks(30);
  ASSERT_EQ(wiped.size(), 133u);
  EXPECT_EQ(MemberFile(), record1 + wiped);
  EXPECT_EQ(t().admin.lid.TxtTouch, "202020202020");
  EXPECT_EQ(t().admin.lid.TxtVanaf, "31-12-2030");
  EXPECT_EQ(t().admin.lid.TxtDagvu, "Di");
  EXPECT_EQ(t().admin.lid.LblReserv, "");
  EXPECT_EQ(t().admin.lid.LblStatus, "Vrij");
}

// Member 1 is exempt: neither its record nor the file changes.
TEST_F(LocalScreen, WissenLeavesMember1Alone) {
  t().Members[1].Kind = kManager;
  SetField(t().Members[1].Name, "Beheerder");
  const MemberRecord before = t().Members[1];
  t().admin.ShownMember = 1;
  ClickWissen(t());
  EXPECT_EQ(t().Members[1], before);
  EXPECT_EQ(MemberFile(), "");
}

TEST_F(LocalScreen, TerugConfirmsAndHides) {
  t().dialogs.InfoConfirmed = false;
  t().admin.ShownMember = 12;
  LeaveTextBox(t(), LidBox::Naam, "Niet bewaard");
  // Leaving the screen saves nothing and undoes nothing: the name stays in memory and the file is
  // still empty.
  ClickQuit(t());
  EXPECT_TRUE(t().dialogs.InfoConfirmed);
  EXPECT_FALSE(tt.ui.IsShown(Dialog::MemberScreen));
  EXPECT_EQ(t().Members[12].Name, "Niet bewaard    ");
  EXPECT_EQ(MemberFile(), "");
}

TEST_F(LocalScreen, TheSpareEntryCanBeEditedAndSaved) {
  t().admin.ShownMember = 1001;
  LeaveTextBox(t(), LidBox::Naam, "Reserve");
  ClickOpslaan(t());
  const std::string file = MemberFile();
  // Entry 1001 is written as the last record, at 1000 * 133.
  ASSERT_EQ(file.size(), 1001u * 133u);
  EXPECT_EQ(file.substr(1000 * 133, 16), "Reserve         ");
}

TEST_F(LocalScreen, ActivationFillsTheShownMemberAndKeepsNieuwInLocalMode) {
  t().admin.ShownMember = 9;
  t().Members[9].Kind = kCoach;
  ActivateMemberScreen(t());
  EXPECT_EQ(t().admin.lid.LblLidnr, "9");
  // The kind's value is also the index of its button.
  EXPECT_TRUE(t().admin.lid.OptSoort[kCoach]);
  EXPECT_TRUE(t().admin.lid.CmdNieuwVisible);
  EXPECT_EQ(tt.ui.refreshes[Surface::MemberScreen], 1);
}

// ---- Client mode -------------------------------------------------------------

// A server that answers fetches from a table and reports in-use members.
class ScriptedLink : public LinkClient {
 public:
  std::vector<std::string> calls;
  std::set<int> inUseElsewhere;
  std::map<int, int16> kindAtFetch;  // the record's kind when it was fetched

  // The answer is there when the call returns, so the screen can read the record and the in-use
  // mark straight away.
  void RequestMember(LinkTerminal& t, int16 member) override {
    calls.push_back("fetch " + std::to_string(member));
    // Must be noted before the next line overwrites the kind, since it shows what the screen did
    // to the entry before asking.
    kindAtFetch[member] = t.Members[member].Kind;
    t.Members[member].Kind = kMember;
    SetField(t.Members[member].Name, "Server " + std::to_string(member));
    t.marks.MemberInUse[member] = inUseElsewhere.count(member) != 0;
  }
  // Locks and stores are only logged; in-use marks change solely through a fetch.
  void RequestMemberLock(LinkTerminal&, int16 member, bool lock) override {
    calls.push_back((lock ? "lock " : "release ") + std::to_string(member));
  }
  void StoreMember(LinkTerminal&, int16 member) override { calls.push_back("store " + std::to_string(member)); }
};

class ClientScreen : public ::testing::Test {
 protected:
  ClientScreen() {
    Services services;
    services.computerClock = &clock;
    services.ui = &ui;
    services.link = &link;
    terminal = std::make_unique<Terminal>(services);
    // The scripted screen needs the terminal's address, so it can be bound only once the terminal
    // exists.
    ui.Bind(terminal.get());
    t().settings.DataDirectory = dir.path();
    t().settings.ClientMode = true;
    // The session belongs to member 3, both as current member and as manager, which gives this
    // number its special treatment in the tests below.
    t().session.CurrentMember = 3;
    t().session.ManagerMember = 3;
    t().Members[7].Kind = kMember;
    SetField(t().Members[7].Name, "Zeven");
    t().Members[8].Kind = kYouth;
    t().admin.ShownMember = 7;
    VulVeld(t(), 7);
  }
  Terminal& t() { return *terminal; }

  testing::TempDir dir;
  ManualClock clock{DateTimeParts{2013, 4, 10, 9, 5, 0}};
  testing::ScriptedUi ui;
  ScriptedLink link;
  // Declared last, so it is destroyed first, while the clock, screen and link it points to still
  // exist.
  std::unique_ptr<Terminal> terminal;
};

TEST_F(ClientScreen, MovingReleasesFetchesAndLocks) {
  ClickVolgend(t());
  EXPECT_EQ(link.calls, (std::vector<std::string>{"release 7", "fetch 8", "lock 8"}));
  // Member 8 was set up as a youth, so finding it free here shows that the old entry is cleared
  // before the fetch and can't pass for the server's answer.
  EXPECT_EQ(link.kindAtFetch[8], kFree);
  EXPECT_EQ(t().admin.ShownMember, 8);
  EXPECT_EQ(t().admin.lid.TxtNaam, "Server 8        ");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClientScreen, AMemberInUseElsewhereIsRefused) {
  link.inUseElsewhere = {8};
  ClickVolgend(t());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Lidnummer 8 is reeds\rgeselecteerd.");
  // The in-use mark is known only after the fetch, so the screen has already let go of 7 and must
  // return to it. Member 8 is never locked.
  EXPECT_EQ(t().admin.ShownMember, 7);
  EXPECT_EQ(t().admin.lid.LblLidnr, "7");
  EXPECT_EQ(t().admin.lid.TxtNaam, "Zeven           ");
  // 7 was released for the move and is held again as the screen stays on it.
  EXPECT_EQ(link.calls, (std::vector<std::string>{"release 7", "fetch 8", "lock 7"}));
}

TEST_F(ClientScreen, TheSessionsOwnMembersAreNeitherReleasedNorRefused) {
  t().admin.ShownMember = 2;
  link.inUseElsewhere = {3};  // the manager's own mark, as the server reports it
  ClickVolgend(t());
  EXPECT_EQ(t().admin.ShownMember, 3);
  EXPECT_TRUE(ui.messages.empty());
  ClickVolgend(t());
  // Member 3 is fetched and locked on arrival, its in-use mark being the session's own. Moving on
  // sends no "release 3", which would drop the manager's mark while the session still runs.
  EXPECT_EQ(link.calls, (std::vector<std::string>{"release 2", "fetch 3", "lock 3", "fetch 4", "lock 4"}));
  ClickQuit(t());
  EXPECT_EQ(link.calls.back(), "release 4");
  EXPECT_TRUE(t().dialogs.InfoConfirmed);
}

TEST_F(ClientScreen, SaveAndWipeGoToTheServerAndNieuwIsHidden) {
  t().Members[7].TurnLimit = 99;
  t().Members[7].TurnsUsed = 4;
  ClickOpslaan(t());
  EXPECT_EQ(t().Members[7].TurnsUsed, 0);
  ClickWissen(t());
  // Save and wipe each send one store, and the local member file stays unwritten. The reset of
  // used turns at limit 99 applies here too.
  EXPECT_EQ(link.calls, (std::vector<std::string>{"store 7", "store 7"}));
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), "");

  ActivateMemberScreen(t());
  EXPECT_FALSE(t().admin.lid.CmdNieuwVisible);
  // Hiding the button isn't enough: a click that arrives anyway must leave the shown member at 7.
  ClickNieuw(t());
  EXPECT_EQ(t().admin.ShownMember, 7);
}

TEST_F(ClientScreen, TerugOnTheManagersOwnRecordKeepsItsMark) {
  t().admin.ShownMember = 3;
  ClickQuit(t());
  // Quitting from any other member releases it, as with 4 above; on the session's own number no
  // request may go out.
  EXPECT_TRUE(link.calls.empty());
}

}  // namespace
}  // namespace quorim
