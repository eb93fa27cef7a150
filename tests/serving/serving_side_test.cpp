// A local-mode terminal serving other terminals, against a scripted socket
// set: the replies from its own data, the in-use marks of connections, the
// elements, ALLOW, and the requests that change the club's data.
#include <gtest/gtest.h>

#include <string>

#include "core/day_board.h"
#include "core/event_log.h"
#include "core/member_record.h"
#include "reservation/board_render.h"
#include "serving/serving_socket.h"
#include "support/counting_files.h"
#include "support/fake_socket_set.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"
#include "wire/crc.h"
#include "wire/date_time_message.h"
#include "wire/request_texts.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

using testing::FakeSocketSet;

// Month first, as day requests, the board date and the day files take it; reservation requests and
// log lines write the same day as 10-04-2013, day first. Swapping the two forms gives 4 October,
// which is a valid date and so fails without a clear message.
constexpr const char* kToday = "04-10-2013";  // a Wednesday, 09:05 on the terminal's clock

// The fixture runs a real terminal on a scripted socket set and a temporary directory, so each
// test sends request bytes, then checks the reply bytes, the terminal's memory and the files. The
// socket set and files are declared before the terminal because members are destroyed in reverse
// order and the terminal uses both until its end.
struct Serving : ::testing::Test {
  FakeSocketSet ws;
  testing::CountingFiles files;
  testing::TestTerminal tt{{2013, 4, 10, 9, 5, 0}};

  Serving() : Serving(nullptr) {}
  // On another medium than the counting one.
  explicit Serving(FileOps* medium) {
    // Services go in before any setting or file work, so that the members saved below already pass
    // through the chosen files. The socket opens last, when the settings, clock and members that
    // requests rely on are in place.
    Services s;
    s.sockets = &ws;
    s.files = medium ? medium : &files;
    tt.UseServices(s);
    t().settings.InternetEnabled = true;
    t().settings.ServerPort = "4000";
    t().settings.SeasonBeginDate = "01-04-2013";
    t().settings.SeasonEndDate = "30-09-2013";
    t().settings.LogLevel = 9;
    tt.StartClock();
    t().board.BoardDate = kToday;
    Member(12, "Marc Lid");
    Member(13, "Jens Jeugd");
    OpenServingSocket(t().serving);
  }
  Terminal& t() { return tt.t(); }

  // Fills a member in the table and writes it to the file, so memory and disk agree at the start
  // of a test. The validity dates surround the test day in 2013. An ASSERT needs a void function,
  // and a failing one leaves only this helper: the constructor goes on.
  void Member(int n, const std::string& name) {
    MemberRecord& m = t().Members[n];
    SetField(m.Name, name);
    m.Kind = kMember;
    m.TurnLimit = -1;
    SetField(m.SecretCode, "1234");
    SetField(m.ValidFrom, "01-01-2000");
    SetField(m.ValidUntil, "31-12-2030");
    ASSERT_TRUE(SaveMember(t(), n));
  }
  // Reads the file into a fresh table instead of looking at the terminal's memory, so a change
  // that was made but not written shows as a difference. It returns a value, hence EXPECT: after a
  // failed read the test goes on with whatever the table holds.
  MemberRecord StoredMember(int n) {
    MemberTable table;
    std::string error;
    EXPECT_TRUE(ReadMemberFile(tt.dir.File("leden.dat"), table, error));
    return table[n];
  }
  // Takes the date month first and reads from disk, as StoredMember does, past the days the
  // terminal keeps in memory.
  DayBoard StoredDay(const std::string& monthFirst) {
    DayBoard day;
    std::string error;
    EXPECT_TRUE(ReadDayFromDirectory(tt.dir.path(), monthFirst, day, error));
    return day;
  }
  // Takes what was sent and empties it, so a second call shows only later bytes. An empty result
  // therefore means that nothing was sent since the previous call or ClearSent.
  std::string Reply(int connection) {
    std::string all = ws.Sent(connection);
    ws.elements[connection].sent.clear();
    return all;
  }
};

TEST_F(Serving, AnswersMemberDayTimeAndMarksFromItsOwnData) {
  // Element 0 is the listening socket, so the first peer gets element 1; Arrive gives 0 for a peer
  // that is turned away.
  const int c = ws.Arrive("127.0.0.1");
  ASSERT_EQ(c, 1);
  ws.Send(c, MemberRequestText(12));
  EXPECT_EQ(Reply(c), MemberReplyText(12, t().Members[12], false));

  ws.Send(c, MemberLockRequestText(12, true));
  EXPECT_EQ(Reply(c), LockReplyText(12, true));
  EXPECT_TRUE(t().marks.MemberInUse[12]);
  EXPECT_EQ(t().marks.MemberInUseOwner[12], c);

  ws.Send(c, DayRequestText(kToday));
  EXPECT_EQ(Reply(c), DayReplyText(StoredDay(kToday)));

  ws.Send(c, WithCrc("T"));
  EXPECT_EQ(Reply(c), ShortDateTimeReplyText({2013, 4, 10, 9, 5, 0}));
  ws.Send(c, DateTimeRequestText(true));
  // Season 1 April (day 91) to 30 September (day 273).
  EXPECT_EQ(Reply(c), DateTimeReplyText({2013, 4, 10, 9, 5, 0}, 'v', 91, 273));
  // Cuts the CRC off, puts other digits in the four characters after the request letter and adds a
  // new CRC. The message is still whole, so it gets an answer, with 'x' where the earlier one had
  // 'v' and the same time and season days.
  std::string otherVersion = DateTimeRequestText(false).substr(0, 70);
  otherVersion.replace(1, 4, "0097");
  ws.Send(c, WithCrc(otherVersion));
  EXPECT_EQ(Reply(c), DateTimeReplyText({2013, 4, 10, 9, 5, 0}, 'x', 91, 273));
}

TEST_F(Serving, MarksHeldByOthersStayWithTheirOwner) {
  const int one = ws.Arrive("127.0.0.1"), two = ws.Arrive("127.0.0.1");
  MarkMemberInUse(t(), 5, kOwnerThisBoard, true);
  // The lock reply only echoes the request and does not say who holds the mark: this one is
  // answered as usual while the board stays the owner. Likewise, the release by the second
  // connection below is acknowledged but leaves the first one's mark in place.
  ws.Send(one, MemberLockRequestText(5, true));
  EXPECT_EQ(Reply(one), LockReplyText(5, true));
  EXPECT_EQ(t().marks.MemberInUseOwner[5], kOwnerThisBoard);
  ws.Send(one, MemberLockRequestText(6, true));
  ws.Send(two, MemberLockRequestText(6, false));
  EXPECT_EQ(Reply(two), LockReplyText(6, false));
  EXPECT_TRUE(t().marks.MemberInUse[6]);
}

TEST_F(Serving, JoinedRequestsAreAllAnsweredAndGarbageIsNot) {
  const int c = ws.Arrive("127.0.0.1");
  // Three requests arrive in one piece; the replies must come in the order of the requests, with
  // none lost at the joins.
  ws.Send(c, MemberRequestText(12) + MemberLockRequestText(13, true) +
                 EventReportRequestText(5, 12, "10-04-2013", "09:05", "Login without Touchkey", ""));
  EXPECT_EQ(Reply(c),
            MemberReplyText(12, t().Members[12], false) + LockReplyText(13, true) + EventReportAckText());
  // A date that is no date, members 0 and 1001, and a byte that starts nothing.
  ws.Send(c, DayRequestText("13-45-2013") + MemberRequestText(0) + MemberRequestText(1001));
  // The start of an "L" request behind the stray byte must go too. If it stayed in the buffer, it
  // would be joined to the next request and spoil that one.
  ws.Send(c, "xL0001");
  EXPECT_EQ(Reply(c), "");
  EXPECT_EQ(t().serving.state.ConnectionBuffer[1], "");
}

TEST_F(Serving, ClosedElementsAreReusedAndMarksGoEvenMember1000s) {
  for (int i = 1; i <= kMaxConnections; ++i) ASSERT_EQ(ws.Arrive("127.0.0.1"), i);
  ws.Send(3, MemberLockRequestText(12, true));
  // 1000 is the highest member number, so a clearing loop that stops one short would leave this
  // mark set after the connection is gone.
  ws.Send(3, MemberLockRequestText(1000, true));
  ASSERT_TRUE(t().marks.MemberInUse[1000]);
  ws.PeerClose(3);
  EXPECT_EQ(ws.State(3), kSocketClosed);
  EXPECT_FALSE(t().marks.MemberInUse[12]);
  EXPECT_FALSE(t().marks.MemberInUse[1000]);
  EXPECT_EQ(ws.Arrive("127.0.0.1"), 3);
}

// Silent peers cannot lock the club out: when every element is taken, the
// oldest that never sent a whole request gives way; one that spoke keeps its
// element however long it is quiet, and when all have spoken the newcomer is
// refused.
TEST_F(Serving, ANewConnectionTakesTheElementOfTheOldestSilentPeer) {
  for (int i = 1; i <= kMaxConnections; ++i) ASSERT_EQ(ws.Arrive("127.0.0.1"), i);
  ws.Send(1, MemberLockRequestText(12, true));
  ws.Send(2, "L00");  // a start, no whole request
  // Element 1 sent a whole request and is passed over although it is the oldest; element 2 sent
  // only a fragment, which counts as silence.
  EXPECT_EQ(ws.Arrive("127.0.0.1"), 2);
  EXPECT_EQ(t().marks.MemberInUseOwner[12], 1);
  EXPECT_TRUE(t().marks.MemberInUse[12]);
  // Element 2 now belongs to the newcomer, silent as well but younger than the peer on 3. The
  // choice goes by age, not by the lowest element number.
  EXPECT_EQ(ws.Arrive("127.0.0.1"), 3);
  // Starts at 2 because element 1 has already spoken; after this no element can be taken over.
  for (int i = 2; i <= kMaxConnections; ++i) ws.Send(i, WithCrc("T"));
  ws.ClearSent();
  EXPECT_EQ(ws.Arrive("127.0.0.1"), 0);
  EXPECT_EQ(ws.refused.size(), 1u);
  for (int i = 1; i <= kMaxConnections; ++i) EXPECT_EQ(ws.State(i), kSocketConnected) << i;
  EXPECT_NE(testing::ReadFileBytes(tt.dir.File("Quorim.log")).find("127.0.0.1: all 11 connections in use"),
            std::string::npos);
}

TEST_F(Serving, OnlyPeersOnTheAllowListAreServed) {
  // The fixture has already opened the socket, so it is closed and opened again to listen under
  // the new list.
  ws.Close(0);
  t().settings.AllowList = "127.0.0.1, 10.1.2.0/24";
  OpenServingSocket(t().serving);
  EXPECT_EQ(ws.Arrive("127.0.0.2"), 0);
  EXPECT_EQ(ws.State(1), kSocketClosed);
  EXPECT_NE(testing::ReadFileBytes(tt.dir.File("Quorim.log")).find("Verbinding geweigerd"),
            std::string::npos);
  EXPECT_NE(testing::ReadFileBytes(tt.dir.File("Quorim.log")).find("127.0.0.2"), std::string::npos);
  const int ok = ws.Arrive("::ffff:10.1.2.3");
  ASSERT_GT(ok, 0);
  ws.Send(ok, MemberRequestText(12));
  EXPECT_FALSE(Reply(ok).empty());
}

TEST_F(Serving, TheServingSocketListensWithTheClubKeyOrPlainWithout) {
  EXPECT_EQ(ws.keyAtListen, "");
  ws.Close(0);
  // The key is handed over when listening starts, so it is set between the close and the new open.
  t().settings.LinkKey = "0123456789abcdef-club";
  OpenServingSocket(t().serving);
  EXPECT_TRUE(ws.listening);
  EXPECT_EQ(ws.keyAtListen, "0123456789abcdef-club");
}

// Peers whose secured link failed never became connections; each is logged
// with its address and why, as a peer outside ALLOW is.
TEST_F(Serving, APeerWithoutTheClubKeyIsLoggedWithItsAddressAndWhy) {
  struct Case {
    const char* name;
    LinkRefusal why;
    const char* reason;
  };
  const Case cases[] = {
      {"another club key", LinkRefusal::WrongKey, "wrong club key"},
      {"the plain link", LinkRefusal::NotSecured, "no TLS: plain link or no LINK_KEY"},
      {"a handshake never finished", LinkRefusal::NoHandshake, "TLS handshake not completed"},
  };
  t().settings.LinkKey = "0123456789abcdef-club";
  int peer = 0;
  for (const Case& c : cases) {
    // Each case has its own address, ending in 10, 11 and 12. Refusals are logged once per address
    // per minute, so a shared address could swallow the lines of the later cases.
    const std::string address = "127.0.0." + std::to_string(10 + peer++);
    ::testing::internal::CaptureStderr();
    ws.RefuseLink(address, c.why);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "quorim: verbinding van " + address + " geweigerd (" + c.reason + ")\n") << c.name;
    const std::string log = testing::ReadFileBytes(tt.dir.File("Quorim.log"));
    const std::string line =
        FormatLogEntry(1, 0, "10-04-2013", "09:05", "Verbinding geweigerd", address + ": " + c.reason);
    EXPECT_NE(log.find(line), std::string::npos) << c.name << "\n" << log;
    // The key itself must not end up in the log, whatever the reason for the refusal.
    EXPECT_EQ(log.find("0123456789abcdef"), std::string::npos) << c.name;
  }
  EXPECT_EQ(t().serving.state.ConnectionCount, 0);
}

TEST_F(Serving, WithoutAnAllowListOnlyThisMachineIsServed) {
  EXPECT_EQ(ws.Arrive("192.168.1.20"), 0);
  // The IPv6 loopback address counts as this machine too.
  EXPECT_GT(ws.Arrive("::1"), 0);
}

TEST_F(Serving, ABookingLandsInBothFilesAndTheDayGoesToItsWatchersOnly) {
  const int booker = ws.Arrive("127.0.0.1"), watcher = ws.Arrive("127.0.0.1"), other = ws.Arrive("127.0.0.1");
  // Asking for a day is what makes a connection its watcher; the third connection asks for the
  // next day, so it must hear nothing of this booking.
  ws.Send(watcher, DayRequestText(kToday));
  ws.Send(other, DayRequestText("04-11-2013"));
  ws.ClearSent();
  // Slots are half hours, so slot 30 is 15:00. The request counts courts from 0 and the member
  // record from 1: index 1 is stored as court 2. A court has four places in the day, so its first
  // player stands at 1 * 4 = 4.
  ws.Send(booker, ReservationRequestText("10-04-2013", 12, 30, kActionOrdinary, 1));
  const MemberRecord stored = StoredMember(12);
  EXPECT_EQ(stored.HasReservation, 1);
  EXPECT_EQ(stored.ReservationSlot, 30);
  EXPECT_EQ(stored.ReservationCourt, 2);
  EXPECT_EQ(Reply(booker), MemberReplyText(12, stored, false));
  const DayBoard day = StoredDay(kToday);
  EXPECT_EQ(day[30].Players[4], 12);
  EXPECT_EQ(day[30].Status[1], 4);
  EXPECT_EQ(Reply(watcher), DayPushText(day));
  EXPECT_EQ(Reply(other), "");
  EXPECT_TRUE(t().linkState.BoardRefreshPending);  // the board shows that day
  EXPECT_EQ(t().Day[30].Players[4], 12);

  // The same court again, for another member: refused, never double-booked.
  ws.Send(booker, ReservationRequestText("10-04-2013", 13, 30, kActionOrdinary, 1));
  // A refusal has no message of its own: the sender gets the member's record as it stands, without
  // a reservation. The day did not change, so the watcher gets no push.
  EXPECT_EQ(Reply(booker), MemberReplyText(13, t().Members[13], false));
  EXPECT_EQ(StoredMember(13).HasReservation, 0);
  EXPECT_EQ(StoredDay(kToday)[30].Players[4], 12);
  EXPECT_EQ(Reply(watcher), "");
}

// Changed at the serving terminal's own board, not through the link: the
// watcher is told at once, and the day asked again is the new one.
TEST_F(Serving, ADayChangedAtTheOwnBoardGoesToItsWatchersAndIsAskedNew) {
  const int c = ws.Arrive("127.0.0.1"), other = ws.Arrive("127.0.0.1");
  ws.Send(c, DayRequestText(kToday));
  ws.Send(other, DayRequestText("04-11-2013"));
  const std::string before = Reply(c);
  ws.ClearSent();
  t().Day[10].Status[3] = 7;
  t().Day[10].Players[12] = 13;
  // Saving is what sends the push; no request is involved. Only the connection that asked for this
  // day gets it.
  ASSERT_TRUE(SaveDay(t(), kToday));
  EXPECT_EQ(Reply(c), DayPushText(StoredDay(kToday)));
  EXPECT_EQ(Reply(other), "");
  ws.Send(c, DayRequestText(kToday));
  const std::string after = Reply(c);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, DayReplyText(StoredDay(kToday)));
}

TEST_F(Serving, ABookingServedForAnotherTerminalShowsAtTheBoardsNextRedraw) {
  t().board.HalfHourRows = false;
  t().board.BoardSlot = 26;  // hour rows from 13:00: slot 30 is row 2
  RedrawBoard(t());          // the board's day is kept from here on
  // Buttons are numbered row * 4 + court. Slot 30 is (30 - 26) / 2 = row 2 when each row is an
  // hour, so court index 1 is button 9.
  ASSERT_EQ(t().board.face.CmdTerrein[2 * 4 + 1].caption, "");
  const int c = ws.Arrive("127.0.0.1");
  ws.Send(c, ReservationRequestText("10-04-2013", 12, 30, kActionOrdinary, 1));
  // Emptied by hand, so the name found afterwards can only come from the redraw that follows.
  t().board.face.CmdTerrein[2 * 4 + 1].caption.clear();
  RedrawBoard(t());
  EXPECT_EQ(t().board.face.CmdTerrein[2 * 4 + 1].caption, "Marc Lid");
  EXPECT_EQ(t().board.face.CmdTerrein[2 * 4 + 1].colour, (Colour{0, 255, 0}));
}

TEST_F(Serving, DaysAreServedFromWhatTheTerminalKeepsAndAreNeverOlderThanTheFile) {
  const int c = ws.Arrive("127.0.0.1");
  ws.Send(c, DayRequestText(kToday));
  // The first request may read the file; from here the count must stay at zero, which shows that
  // the second answer came from the kept day.
  files.Reset();
  ws.Send(c, DayRequestText(kToday));
  EXPECT_EQ(files.ReadsOf("week1315.dat"), 0);
  // The board's own court tap writes the day; the next answer has it.
  LoadDay(t(), kToday);
  t().Day[36].Status[3] = 5;
  t().Day[36].Players[12] = 13;
  ASSERT_TRUE(SaveDay(t(), kToday));
  ws.ClearSent();
  ws.Send(c, DayRequestText(kToday));
  EXPECT_EQ(Reply(c), DayReplyText(StoredDay(kToday)));
  EXPECT_EQ(StoredDay(kToday)[36].Players[12], 13);
}

// Slot 20 is 10:00 and the clock says 09:05, so the cancel comes 55 minutes ahead. The court is
// freed all the same, but the member's ValidFrom moves seven days on, from 10 to 17 April.
TEST_F(Serving, ALateCancelFreesTheCourtAndBansTheMemberForAWeek) {
  t().settings.LogLevel = 5;
  const int c = ws.Arrive("127.0.0.1");
  ws.Send(c, ReservationRequestText("10-04-2013", 12, 20, kActionOrdinary, 0));  // 10:00, soon
  ws.ClearSent();
  ws.Send(c, ReservationRequestText("10-04-2013", 12, 20, kActionCancel, 0));
  const MemberRecord stored = StoredMember(12);
  EXPECT_EQ(stored.HasReservation, 0);
  EXPECT_EQ(stored.ValidFrom, FitText("17-04-2013", 10));
  EXPECT_EQ(StoredDay(kToday)[20].Status[0], 0);
  EXPECT_EQ(Reply(c), MemberReplyText(12, stored, false));
  const std::string log = testing::ReadFileBytes(tt.dir.File(kLogFileName));
  EXPECT_NE(
      log.find(" Late cancel 10-04-2013" + std::string(8, ' ') + " New From = 17-04-2013 hour was 10\r\n"),
      std::string::npos)
      << log;
}

TEST_F(Serving, AReleaseTakesOnlyTheMembersOwnLessonOrFixedHour) {
  DayBoard day = StoredDay(kToday);
  t().Day = day;
  t().Day[40].Status[2] = 6;
  t().Day[40].Players[8] = 12;
  t().Day[42].Status[2] = 6;
  t().Day[42].Players[8] = 13;
  ASSERT_TRUE(SaveDay(t(), kToday));
  const int c = ws.Arrive("127.0.0.1");
  ws.Send(c, ReservationRequestText("10-04-2013", 12, 40, kActionRelease, 2));
  // Member 12 names the hour that stands under member 13; the court must keep its status.
  ws.Send(c, ReservationRequestText("10-04-2013", 12, 42, kActionRelease, 2));
  day = StoredDay(kToday);
  EXPECT_EQ(day[40].Status[2], 0);
  EXPECT_EQ(day[42].Status[2], 6);
}

TEST_F(Serving, AStoredMemberIsWrittenAcknowledgedAndPushedToTheOthers) {
  const int sender = ws.Arrive("127.0.0.1"), other = ws.Arrive("127.0.0.1");
  MemberRecord changed = t().Members[12];
  SetField(changed.Name, "Marc Nieuw");
  ws.Send(sender, StoreMemberRequestText(12, changed, false));
  EXPECT_EQ(Reply(sender), StoreMemberAckText());
  EXPECT_EQ(StoredMember(12).Name, FitText("Marc Nieuw", 16));
  // Unlike a day, a changed member goes to a connection that never asked for it. The sender gets
  // the acknowledgement alone.
  EXPECT_EQ(Reply(other), MemberPushText(12, t().Members[12], false));
}

// A terminal whose member file could not be read serves no member from the
// empty table and writes none; days, the time, the log and releases go on.
TEST_F(Serving, WhileTheMemberFileIsUnreadableNoMemberIsServedOrWritten) {
  const int c = ws.Arrive("127.0.0.1");
  // The file itself stays readable here; the problem text alone must stop the member requests.
  // StoredMember can therefore still show that nothing was written.
  t().MemberFileProblem = "leden.dat: Input/output error";
  const MemberRecord before = StoredMember(12);
  for (const std::string& request : {MemberRequestText(12), MemberLockRequestText(12, true),
                                     ReservationRequestText("10-04-2013", 12, 30, kActionOrdinary, 1),
                                     StoreMemberRequestText(12, MemberRecord{}, false),
                                     PlayChangeRequestText(kToday, 30, 1, {12, 0, 0, 0}, 4)}) {
    ws.Send(c, request);
    EXPECT_EQ(Reply(c), "") << request.substr(0, 1);
  }
  EXPECT_FALSE(t().marks.MemberInUse[12]);
  EXPECT_EQ(StoredMember(12).Name, before.Name);
  EXPECT_EQ(StoredDay(kToday)[30].Players[4], 0);
  ws.Send(c, DayRequestText(kToday));
  EXPECT_EQ(Reply(c), DayReplyText(StoredDay(kToday)));
  ws.Send(c, WithCrc("T"));
  EXPECT_EQ(Reply(c), ShortDateTimeReplyText({2013, 4, 10, 9, 5, 0}));
  // Giving up a mark is answered even now, though taking one was not.
  ws.Send(c, MemberLockRequestText(12, false));
  EXPECT_EQ(Reply(c), LockReplyText(12, false));
  ws.Send(c, EventReportRequestText(5, 12, "10-04-2013", "09:05", "Login without Touchkey", ""));
  EXPECT_EQ(Reply(c), EventReportAckText());
}

// A base of its own, because bases are built in the order listed and before any member. The medium
// thus exists when the Serving constructor saves its members through it, and it outlives the
// terminal.
struct MediumHolder {
  testing::ReadOnlyAfter medium;
};

struct ServingOnAFailingMedium : MediumHolder, Serving {
  ServingOnAFailingMedium() : Serving(&medium) {}
};

// A record that did not land is not acknowledged (the sender's time-out tells
// its member) and not pushed to the others.
TEST_F(ServingOnAFailingMedium, AMemberThatCannotBeStoredGetsNoAcknowledgement) {
  const int sender = ws.Arrive("127.0.0.1"), other = ws.Arrive("127.0.0.1");
  MemberRecord changed = t().Members[12];
  SetField(changed.Name, "Marc Nieuw");
  // Switched only now, since the fixture had to write its members first. The error output during
  // the request is captured and dropped.
  medium.readOnly = true;
  ::testing::internal::CaptureStderr();
  ws.Send(sender, StoreMemberRequestText(12, changed, false));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Reply(sender), "");
  EXPECT_EQ(Reply(other), "");
  medium.readOnly = false;
  EXPECT_EQ(StoredMember(12).Name, FitText("Marc Lid", 16));
}

// The fourth court is index 3; an index past it names no court and gets
// nothing (a court 4 would write the next slot's entries).
TEST_F(Serving, APlayChangeForTheFourthCourtAndNoneForCourtIndexFour) {
  t().Day = StoredDay(kToday);
  t().Day[20].Status[3] = 4;
  t().Day[20].Players[12] = 13;
  ASSERT_TRUE(SaveDay(t(), kToday));
  const int c = ws.Arrive("127.0.0.1");
  // A sender may place only members whose mark it holds, so without this the valid request at the
  // end would not put 12 on the court.
  ws.Send(c, MemberLockRequestText(12, true));
  ws.ClearSent();
  std::string beyond = PlayChangeRequestText(kToday, 20, 3, {13, 12, 0, 0}, 4);
  // Characters 15 to 18 hold the court index. The CRC is then made anew, so the request is turned
  // down for its court and not for a wrong checksum.
  beyond.replace(15, 4, "0004");
  ws.Send(c, WithCrc(beyond.substr(0, beyond.size() - 4)));
  EXPECT_EQ(Reply(c), "");
  // Court index 4 would start at place 4 * 4 = 16, one past the 16 places of slot 20, which is the
  // first place of slot 21.
  EXPECT_EQ(StoredDay(kToday)[21].Players[0], 0);
  ws.Send(c, PlayChangeRequestText(kToday, 20, 3, {13, 12, 0, 0}, 4));
  EXPECT_EQ(Reply(c), PlayChangeAckText());
  EXPECT_EQ(StoredDay(kToday)[20].Players[13], 12);
}

TEST_F(Serving, AnEventReportGoesIntoTheLog) {
  const int c = ws.Arrive("127.0.0.1");
  ws.Send(c, EventReportRequestText(5, 12, "10-04-2013", "09:05", "Login without Touchkey", "extra"));
  EXPECT_EQ(Reply(c), EventReportAckText());
  // The whole file is compared, so the report must give exactly one entry and nothing else may
  // have been logged.
  EXPECT_EQ(testing::ReadFileBytes(tt.dir.File("Quorim.log")),
            FormatLogEntry(5, 12, "10-04-2013", "09:05", "Login without Touchkey", "extra"));
}

TEST_F(Serving, APlayChangeTakesOnlyTheSendersOwnMembers) {
  t().Day = StoredDay(kToday);
  t().Day[20].Status[0] = 4;
  t().Day[20].Players[0] = 13;
  ASSERT_TRUE(SaveDay(t(), kToday));
  const int c = ws.Arrive("127.0.0.1");
  ws.Send(c, MemberLockRequestText(12, true));
  // 12 joins (its own), and the sender also tries to confirm 13's booking
  // and put member 40 on the court.
  ws.Send(c, PlayChangeRequestText(kToday, 20, 0, {13, 12, 40, 0}, 4 | kConfirmedFlag));
  const DayBoard day = StoredDay(kToday);
  EXPECT_EQ(day[20].Players[1], 12);
  EXPECT_EQ(day[20].Players[2], 0);
  EXPECT_EQ(day[20].Status[0], 4);
  EXPECT_EQ(Reply(c), LockReplyText(12, true) + PlayChangeAckText());
}

}  // namespace
}  // namespace quorim
