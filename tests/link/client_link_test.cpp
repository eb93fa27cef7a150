// The client link against a scripted server socket: start-up, requests and
// their waits, pushes, time-outs, the status dialog and a lost connection.
#include <gtest/gtest.h>

#include <string>

#include "core/day_board.h"
#include "core/event_log.h"
#include "link/client_link.h"
#include "link/connection_status.h"
#include "link/reply_dispatch.h"
#include "support/fake_server_socket.h"
#include "support/test_terminal.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"
#include "wire/date_time_message.h"
#include "wire/hex_fields.h"
#include "wire/request_texts.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

using testing::FakeServerSocket;

// Drives a client-mode terminal through its link while a scripted socket plays the server. A test
// queues callbacks for the moment a dialog is shown or a request waits, then makes the call that
// leads there; the callbacks run inside that call, so they must be queued first. They accept,
// refuse, deliver bytes or let the request time out, and afterwards the test reads the requests
// sent, the messages shown and the terminal's state. The dispatch tests skip the socket and hand a
// message straight to DispatchReply.
MemberRecord ServerMember(const std::string& name, int16 kind) {
  MemberRecord m;
  SetField(m.Name, name);
  m.Kind = kind;
  SetField(m.SecretCode, "1234");
  SetField(m.ValidFrom, "01-01-2000");
  SetField(m.ValidUntil, "31-12-2030");
  return m;
}

// Start-up tests let PrepareTerminal read the ini file written here; the others call Running() or
// fill in the settings by hand. ws is declared before link because link is built on it.
struct ClientFixture : ::testing::Test {
  testing::TestTerminal tt{{2013, 4, 10, 9, 5, 0}};
  FakeServerSocket ws;
  ClientLink link{ws};

  ClientFixture() {
    Services s;
    s.link = &link;
    tt.UseServices(s);
    link.Attach(t());
    testing::WriteFileBytes(tt.dir.File("quorim.ini"),
                            "[Settings]\r\nCLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=4000\r\n");
  }
  Terminal& t() { return tt.t(); }
  testing::ScriptedUi& ui() { return tt.ui; }

  // The server accepts while the status dialog is shown.
  void AcceptAtStart() {
    ui().whileShown[Dialog::ConnectionStatus].push_back([this] { ws.Accept(); });
  }
  // The server answers the next request with these bytes.
  void Answer(const std::string& bytes) {
    // The bytes are captured by copy, as the callback runs after Answer has returned and its
    // argument may be gone.
    ui().whileWaiting.push_back([this, bytes] { ws.Deliver(bytes); });
  }
  void TimeOut() {
    // Calls the time-out handler directly, so no test sits out a real time limit.
    ui().whileWaiting.push_back([this] { RequestTimedOut(t()); });
  }
  // The server answers every day and every mark at once, as ours does.
  void AnswersDaysAndMarks() {
    // Answers from inside the send. A day request gets an empty board; K and U get their mark
    // echoed for the member number in the four hex digits after the letter. Other requests stay
    // unanswered and need Answer().
    ws.onSend = [this](const std::string& request) {
      if (request[0] == 'D') ws.Deliver(DayReplyText(DayBoard{}));
      if (request[0] == 'K' || request[0] == 'U')
        ws.Deliver(LockReplyText(HexToInt16(request.substr(1, 4)), request[0] == 'K'));
    };
  }
  // Connected and running, as after start-up.
  void Running() {
    t().settings.ClientMode = true;
    // Set without dialling, so ws.connects still counts from 0 in the tests that reconnect.
    ws.state = kSocketConnected;
    // A close by the peer ends the program only once this is set; before that it is left to the
    // request's time-out.
    t().clock.ClockStarted = true;
    // Month first: this is 10 April, which the event reports below write as 10-04-2013.
    t().clock.ClockDate = "04-10-2013";
    t().clock.ClockTime = "09:05:00";
  }
};

TEST_F(ClientFixture, StartUpConnectsAndTakesTheServersClockAndSeason) {
  AcceptAtStart();
  // 12 April 14:30:05 differs from the terminal's own 10 April 09:05, so the clock checks pass
  // only with the server's time. It is day 102 of 2013, between the 90 and 280 sent along.
  Answer(DateTimeReplyText({2013, 4, 12, 14, 30, 5}, 'v', 90, 280));
  ASSERT_TRUE(PrepareTerminal(t()));
  EXPECT_EQ(ws.host, "127.0.0.1");
  EXPECT_EQ(ws.port, 4000);
  ASSERT_EQ(ws.sent.size(), 1u);
  EXPECT_EQ(ws.sent[0], DateTimeRequestText(false));
  EXPECT_EQ(t().clock.ClockDate, "04-12-2013");
  EXPECT_EQ(t().clock.ClockTime, "14:30:05");
  EXPECT_EQ(t().linkState.SeasonBeginDay, 90);
  EXPECT_EQ(t().linkState.SeasonEndDay, 280);
  EXPECT_TRUE(t().board.InSeason);
  EXPECT_EQ(t().board.BoardSlot, 26);
  // A timer left running would report a time-out for a request already answered.
  EXPECT_FALSE(ui().timers[TimerId::RequestTimeout]);
  EXPECT_FALSE(t().linkState.RequestPending);
  EXPECT_FALSE(ui().ended);
}

TEST_F(ClientFixture, AnotherVersionLetterAsksForNewSoftwareAndEnds) {
  AcceptAtStart();
  Answer(DateTimeReplyText({2013, 4, 12, 14, 30, 5}, 'x', 0, 0));
  EXPECT_FALSE(PrepareTerminal(t()));
  ASSERT_EQ(ui().messages.size(), 1u);
  EXPECT_EQ(ui().messages[0], "Gelieve een nieuwe client software te downloaden");
  EXPECT_EQ(ws.state, kSocketClosed);
}

TEST_F(ClientFixture, NoAnswerAtStartShowsTheTimeOutAndEnds) {
  AcceptAtStart();
  TimeOut();
  EXPECT_FALSE(PrepareTerminal(t()));
  ASSERT_EQ(ui().messages.size(), 1u);
  EXPECT_EQ(ui().messages[0], "Server timeout.");
  EXPECT_TRUE(t().linkState.ServerTimedOut);
  // During start-up a time-out ends the program, whereas a terminal whose clock runs goes on after
  // one.
  EXPECT_TRUE(ui().ended);
}

TEST_F(ClientFixture, CancelWhileConnectingEndsWithoutAMessage) {
  ui().whileShown[Dialog::ConnectionStatus].push_back([this] {
    ClickConnectNow(t());  // nothing while "Connecting"
    EXPECT_EQ(ws.connects, 1);
    ClickStatusCancel(t());
  });
  EXPECT_FALSE(PrepareTerminal(t()));
  EXPECT_TRUE(ui().messages.empty());
  EXPECT_TRUE(ws.sent.empty());
  EXPECT_EQ(ws.state, kSocketClosed);
}

TEST_F(ClientFixture, AnErrorCountsDownFromFiveAndReconnectsOnTheFifthTick) {
  t().settings.ClientMode = true;
  t().settings.ServerHost = "127.0.0.1";
  t().settings.ServerPort = "4000";
  std::vector<std::string> labels;
  // Runs inside ws.Fail(), before that call returns, so labels is complete when it is checked
  // below.
  ui().whileShown[Dialog::ConnectionStatus].push_back([&] {
    labels.push_back(t().linkState.StatusText);
    // Four ticks give five labels: 5 on opening, then 4, 3, 2 and 1. The fifth tick dials instead
    // of counting on to 0.
    for (int tick = 0; tick < 4; ++tick) {
      ReconnectTick(t());
      labels.push_back(t().linkState.StatusText);
    }
    EXPECT_EQ(ws.connects, 0);
    ReconnectTick(t());
    EXPECT_EQ(ws.connects, 1);
    EXPECT_EQ(t().linkState.StatusText, "Connecting");
    EXPECT_FALSE(ui().timers[TimerId::Reconnect]);
    ws.Accept();
  });
  ws.Fail();
  ASSERT_EQ(labels.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(labels[static_cast<std::size_t>(i)], CountdownText(static_cast<int16>(5 - i)));
  EXPECT_EQ(labels[0], "Attempting to reconnect\rwithin 5\rseconds");
  EXPECT_EQ(t().linkState.ReconnectCountdown, 1);  // not reset by the attempt
  EXPECT_FALSE(ui().IsShown(Dialog::ConnectionStatus));
  EXPECT_EQ(ws.state, kSocketConnected);
}

TEST_F(ClientFixture, StartUpDialsWithTheClubKeyOfTheIniOrPlainWithout) {
  for (const std::string key : {"", "0123456789abcdef-club"}) {
    testing::WriteFileBytes(
        tt.dir.File("quorim.ini"),
        "[Settings]\r\nCLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=4000\r\nLINK_KEY=" + key + "\r\n");
    // A value neither key equals, so a round that never dialled cannot pass on what the round
    // before left.
    ws.keyAtConnect = "<not dialled>";
    // Cancel ends the start-up without a server; the key was already handed over when the dial
    // began, which is all this test reads.
    ui().whileShown[Dialog::ConnectionStatus].push_back([this] { ClickStatusCancel(t()); });
    EXPECT_FALSE(PrepareTerminal(t()));
    EXPECT_EQ(ws.keyAtConnect, key);
  }
}

// A failed handshake is an error like any other: the countdown and the retry.
// Its reason is said once however often the retry fails the same way, and
// again after a connection was made.
TEST_F(ClientFixture, AFailedHandshakeCountsDownAndSaysWhyOnce) {
  Running();
  // A terminal that reconnects asks again for its day and its marks, so the server has to answer
  // those here.
  AnswersDaysAndMarks();
  t().settings.ServerHost = ws.host = "127.0.0.1";
  t().settings.ServerPort = "4000";
  ws.port = 4000;
  t().settings.LinkKey = "0123456789abcdef-club";
  int countdowns = 0;
  auto retryFailingThenAccept = [&] {
    // Counts the refusal that opened the dialog; the second count below is for the refusal that
    // came while it was already open. Both must leave the countdown at 5, hence the 2 expected at
    // the end.
    countdowns += t().linkState.ReconnectCountdown == 5;
    ClickConnectNow(t());
    EXPECT_EQ(ws.keyAtConnect, t().settings.LinkKey);
    ws.RefuseLink(LinkRefusal::WrongKey);
    countdowns += t().linkState.ReconnectCountdown == 5;
    ClickConnectNow(t());
    ws.RefuseLink(LinkRefusal::NoHandshake);
    ClickConnectNow(t());
    ws.Accept();
  };
  ::testing::internal::CaptureStderr();
  ui().whileShown[Dialog::ConnectionStatus].push_back(retryFailingThenAccept);
  ws.RefuseLink(LinkRefusal::WrongKey);
  EXPECT_EQ(ws.state, kSocketConnected);
  ui().whileShown[Dialog::ConnectionStatus].push_back([&] { ws.Accept(); });
  ws.RefuseLink(LinkRefusal::WrongKey);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countdowns, 2);
  // Four refusals give three lines: the first wrong key, its repeat left out, the unfinished
  // handshake, and the wrong key once more after the Accept between.
  EXPECT_EQ(err,
            "quorim: geen verbinding met de server 127.0.0.1:4000: verkeerde clubsleutel\n"
            "quorim: geen verbinding met de server 127.0.0.1:4000: TLS-handshake niet voltooid\n"
            "quorim: geen verbinding met de server 127.0.0.1:4000: verkeerde clubsleutel\n");
  // The line may name the key as the reason but must not print it.
  EXPECT_EQ(err.find(t().settings.LinkKey), std::string::npos);
  EXPECT_TRUE(ui().messages.empty());
  EXPECT_FALSE(ui().ended);
}

// A refusal that comes while a request waits ends the wait at once, and the
// member reads why; once the server answers again no refusal stands.
TEST_F(ClientFixture, ARefusalEndsTheWaitingRequestAndSaysWhy) {
  Running();
  AnswersDaysAndMarks();
  ui().whileWaiting.push_back([this] { ws.RefuseLink(LinkRefusal::NotAllowed); });
  ui().whileShown[Dialog::ConnectionStatus].push_back([this] {
    // The reason stands above the whole countdown text, with \r as the line break.
    EXPECT_EQ(t().linkState.StatusText, "Geweigerd: niet toegelaten\r" + CountdownText(5));
    ws.Accept();
  });
  ::testing::internal::CaptureStderr();
  t().link().RequestMember(t(), 12);
  // Running() sets no host or port, hence the bare ":0" in the line.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "quorim: geen verbinding met de server :0: niet toegelaten\n");
  ASSERT_EQ(ui().messages.size(), 1u);
  EXPECT_EQ(ui().messages[0], "Server timeout.\rGeweigerd: niet toegelaten");
  Answer(MemberReplyText(12, ServerMember("Marc Lid", kMember), false));
  t().link().RequestMember(t(), 12);
  EXPECT_FALSE(t().linkState.Refusal);
  EXPECT_EQ(t().Members[12].Name, FitText("Marc Lid", 16));
}

// A server lets a connection that never speaks give way, and knows nothing
// of a new one: a terminal connected again asks at once for the day its board
// shows and marks again the members it holds.
TEST_F(ClientFixture, AReconnectedTerminalAsksForItsDayAndMarksItsMembersAgain) {
  Running();
  AnswersDaysAndMarks();
  // 11 April, not the 10 April of the clock, so the request after reconnecting must follow the day
  // on the board and not today.
  LoadDay(t(), "04-11-2013");
  t().link().RequestMemberLock(t(), 12, true);
  t().link().RequestMemberLock(t(), 13, true);
  // Marked and freed again: member 13 is no longer held and must not be marked anew.
  t().link().RequestMemberLock(t(), 13, false);
  ws.sent.clear();
  // Cleared so that finding it set afterwards shows the day was taken in again after the
  // reconnection.
  t().linkState.BoardRefreshPending = false;
  ui().whileShown[Dialog::ConnectionStatus].push_back([this] { ws.Accept(); });
  ws.Fail();
  // Comparing the whole list fixes the order, the day before the marks, and rules out any further
  // request, such as one for member 13.
  EXPECT_EQ(ws.sent,
            (std::vector<std::string>{DayRequestText("04-11-2013"), MemberLockRequestText(12, true)}));
  EXPECT_TRUE(t().linkState.BoardRefreshPending);
  EXPECT_TRUE(t().marks.MemberInUse[12]);
  EXPECT_TRUE(ui().messages.empty());
}

TEST_F(ClientFixture, ConnectNowDuringACountdownTriesAtOnce) {
  Running();
  ui().whileShown[Dialog::ConnectionStatus].push_back([&] {
    ClickConnectNow(t());
    // No tick has passed, so this dial comes from the click alone.
    EXPECT_EQ(ws.connects, 1);
    ws.Accept();
  });
  ws.Fail();
  EXPECT_EQ(ws.state, kSocketConnected);
}

TEST_F(ClientFixture, CancelDuringACountdownAfterStartUpEndsTheProgram) {
  Running();
  int closesBefore = -1;
  ui().whileShown[Dialog::ConnectionStatus].push_back([&] {
    closesBefore = ws.closes;
    ClickStatusCancel(t());
  });
  ws.Fail();
  EXPECT_TRUE(ui().ended);
}

TEST_F(ClientFixture, APeerCloseAfterStartUpShowsTheTimeOutOnceAndExits) {
  Running();
  // Unlike ws.Fail(), which opens the status dialog and leads to a retry, a close by the peer ends
  // the program.
  ws.PeerClose();
  ASSERT_EQ(ui().messages.size(), 1u);
  EXPECT_EQ(ui().messages[0], "Server timeout.");
  EXPECT_TRUE(ui().ended);
}

TEST_F(ClientFixture, APeerCloseWhileTheTimeOutIsShownOpensNoSecondDialog) {
  Running();
  // The close arrives while the first message is still open, so its handling runs nested inside
  // RequestTimedOut.
  ui().whileShown[Dialog::Info].push_back([this] { ws.PeerClose(); });
  RequestTimedOut(t());
  EXPECT_EQ(ui().Count(Dialog::Info), 1);
  EXPECT_TRUE(ui().ended);
}

TEST_F(ClientFixture, APeerCloseBeforeTheClockRunsIsLeftToTheTimeOut) {
  // Running() is not used because it would set ClockStarted, the very condition that has to be
  // missing here.
  t().settings.ClientMode = true;
  ws.state = kSocketConnected;
  ws.PeerClose();
  EXPECT_TRUE(ui().messages.empty());
  EXPECT_FALSE(ui().ended);
}

TEST_F(ClientFixture, MemberRequestMergesTheReplyAndItsMark) {
  Running();
  // The last argument is the in-use mark that travels with the record; both must arrive from this
  // one reply.
  Answer(MemberReplyText(12, ServerMember("Van Server", kMember), true));
  link.RequestMember(t(), 12);
  EXPECT_EQ(ws.sent.back(), MemberRequestText(12));
  EXPECT_EQ(t().Members[12].Name, FitText("Van Server", 16));
  EXPECT_TRUE(t().marks.MemberInUse[12]);
  EXPECT_TRUE(t().marks.MemberFetched[12]);
  EXPECT_TRUE(ui().messages.empty());
}

TEST_F(ClientFixture, PushesAreMergedWhileARequestWaits) {
  Running();
  DayBoard pushed;
  pushed[28].Players[4] = 7;
  pushed[28].Status[1] = 3;
  // The push and the first half of the reply, then the rest.
  const std::string reply = LockReplyText(12, true);
  // One delivery carries a whole push and only four characters of the reply: the push must be
  // merged at once and the fragment kept until the rest comes.
  Answer(DayPushText(pushed) + reply.substr(0, 4));
  ui().whileWaiting.push_back([&] {
    EXPECT_EQ(t().Day[28].Status[1], 3);
    EXPECT_TRUE(t().linkState.BoardRefreshPending);
    // The push must not pass for the awaited answer, so the request is still open and member 12
    // still unmarked.
    EXPECT_TRUE(t().linkState.RequestPending);
    EXPECT_FALSE(t().marks.MemberInUse[12]);
    ws.Deliver(reply.substr(4));
  });
  link.RequestMemberLock(t(), 12, true);
  EXPECT_TRUE(t().marks.MemberInUse[12]);
  EXPECT_EQ(t().Day[28].Players[4], 7);
  EXPECT_FALSE(t().linkState.RequestPending);
  // Left-over characters would stand in front of the next reply and spoil its reading.
  EXPECT_EQ(t().linkState.ReceiveBuffer, "");
}

TEST_F(ClientFixture, ADayRequestThatTimesOutSaysSoAndKeepsTheDay) {
  Running();
  // A value set by hand beforehand, to show that the failed request neither clears nor replaces
  // the day.
  t().Day[10].Status[0] = 2;
  TimeOut();
  link.RequestDay(t(), "04-10-2013");
  EXPECT_EQ(ws.sent.back(), DayRequestText("04-10-2013"));
  // Two messages: the general one of the time-out, then the day request's own.
  ASSERT_EQ(ui().messages.size(), 2u);
  EXPECT_EQ(ui().messages[0], "Server timeout.");
  EXPECT_EQ(ui().messages[1], "Server Timeout bij het opvragen\rvan terrein gegevens");
  EXPECT_EQ(t().Day[10].Status[0], 2);
  EXPECT_FALSE(ui().ended);  // the clock runs: the terminal goes on
}

TEST_F(ClientFixture, AReplyAfterTheTimeOutIsNotTaken) {
  Running();
  TimeOut();
  link.RequestMember(t(), 12);
  ws.Deliver(MemberReplyText(12, ServerMember("Te Laat", kMember), false));
  EXPECT_EQ(t().Members[12].Kind, 0);
  // The late reply is dropped, not stored; kept in the buffer, it would be there when the next
  // request looks for its answer.
  EXPECT_EQ(t().linkState.ReceiveBuffer, "");
}

TEST_F(ClientFixture, ARequestWithoutAConnectionEndsAtOnceAsATimeOut) {
  Running();
  ws.state = kSocketError;
  link.RequestMember(t(), 12);
  EXPECT_TRUE(ws.sent.empty());
  // With the socket in error nothing is sent and no wait begins, so the time-out is told without
  // any delay.
  EXPECT_EQ(ui().waits, 0);
  ASSERT_EQ(ui().messages.size(), 1u);
  EXPECT_EQ(ui().messages[0], "Server timeout.");
  EXPECT_TRUE(t().linkState.ServerTimedOut);
  // No reply is awaited any more, so a later message cannot be taken as the answer to this
  // request.
  EXPECT_EQ(t().linkState.ExpectedLetter, '\0');
}

TEST_F(ClientFixture, AnEventReportWithoutAConnectionIsDroppedQuietly) {
  Running();
  ws.state = kSocketClosed;
  link.SendEventReport(t(), 5, 12, "10-04-2013", "09:05", "Login without Touchkey", "");
  EXPECT_TRUE(ws.sent.empty());
  EXPECT_TRUE(ui().messages.empty());
  // A lost event report stays silent and leaves this flag alone, whereas a member request in the
  // same position sets it and shows a message.
  EXPECT_FALSE(t().linkState.ServerTimedOut);
}

TEST_F(ClientFixture, AnUnansweredEventReportEndsItsWaitQuietly) {
  Running();
  TimeOut();
  link.SendEventReport(t(), 5, 12, "10-04-2013", "09:05", "Login without Touchkey", "");
  EXPECT_EQ(ws.sent.back(),
            EventReportRequestText(5, 12, "10-04-2013", "09:05", "Login without Touchkey", ""));
  EXPECT_TRUE(ui().messages.empty());
  EXPECT_FALSE(t().linkState.ServerTimedOut);
}

TEST_F(ClientFixture, StoreMemberSendsTheRecordAndItsMark) {
  Running();
  t().Members[40] = ServerMember("Nieuw Lid", kMember);
  // The mark is part of the request, so it is set before saving and compared along with the
  // record.
  t().marks.MemberInUse[40] = true;
  Answer(StoreMemberAckText());
  SaveMember(t(), 40);
  EXPECT_EQ(ws.sent.back(), StoreMemberRequestText(40, t().Members[40], true));
  EXPECT_TRUE(ui().messages.empty());
}

TEST_F(ClientFixture, TheLogGoesToTheServerWhateverTheLogLevel) {
  Running();
  t().settings.LogLevel = 0;
  Answer(EventReportAckText());
  WriteLog(t(), 5, 4, "10-04-2013", "09:05", "Login without Touchkey", "");
  EXPECT_EQ(ws.sent.back(),
            EventReportRequestText(5, 4, "10-04-2013", "09:05", "Login without Touchkey", ""));
  // In client mode the entry goes to the server in place of the local log file.
  EXPECT_EQ(testing::ReadFileBytes(tt.dir.File("Quorim.log")), "");
}

// What the server sends, merged: each row one message and what it changes.
struct DispatchCase {
  // Becomes part of the test's name, for which googletest takes only letters, digits and
  // underscores, each name once.
  const char* name;
  std::string message;
  bool before;  // member 12's in-use mark before and after
  bool after;
};

class Dispatch : public ClientFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, MergesOnlyWhatTheMessageCarries) {
  Running();
  const DispatchCase& c = GetParam();
  t().marks.MemberInUse[12] = c.before;
  // Called with no request waiting: merging a message does not depend on anyone having asked for
  // it.
  DispatchReply(t(), c.message);
  EXPECT_EQ(t().marks.MemberInUse[12], c.after);
  EXPECT_FALSE(t().marks.MemberInUse[13]);
}

// K and U carry the mark alone, L and M a whole record with its mark. The wrong-CRC row keeps the
// first eight characters of a good K and ends in X; the N row starts marked to show that an
// acknowledgement does not clear it.
INSTANTIATE_TEST_SUITE_P(
    Replies, Dispatch,
    ::testing::Values(DispatchCase{"KMarksMember12InUse", LockReplyText(12, true), false, true},
                      DispatchCase{"UFreesMember12", LockReplyText(12, false), true, false},
                      DispatchCase{"LWithMarkLSetsInUse", MemberReplyText(12, MemberRecord{}, true), false,
                                   true},
                      DispatchCase{"MWithMarkUFrees", MemberPushText(12, MemberRecord{}, false), true, false},
                      DispatchCase{"KWithAWrongCrcChangesNothing", LockReplyText(12, true).substr(0, 8) + "X",
                                   false, false},
                      DispatchCase{"NAcknowledgementChangesNothing", StoreMemberAckText(), true, true}),
    [](const ::testing::TestParamInfo<DispatchCase>& row) { return std::string(row.param.name); });

TEST_F(ClientFixture, AMemberNumberOutsideTheTableIsRejectedWhole) {
  Running();
  // One number past the table, one negative, and 0, which has a slot in the array but is not
  // accepted as a member number.
  for (int16 n : {int16{1002}, int16{-1}, int16{0}}) {
    DispatchReply(t(), LockReplyText(n, true));
    DispatchReply(t(), MemberPushText(n, ServerMember("Buiten", kMember), true));
  }
  // The whole table is searched, slot 0 and the spare included, because a wrong number could land
  // in any slot and not just its own.
  for (int n = 0; n <= kSpareMember; ++n) {
    EXPECT_FALSE(t().marks.MemberInUse[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(t().Members[n].Kind, 0) << n;
  }
}

TEST_F(ClientFixture, AMemberRecordSurvivesManyRoundTripsUnchanged) {
  Running();
  MemberRecord m = ServerMember("Rond Gaan", kMember);
  // Thirty characters, all different, so that a cut or shifted field shows up in the comparison.
  m.SpareText = std::string("abcdefghijklmnopqrstuvwxyz0123");
  t().Members[12] = m;
  // Each round encodes what the round before stored, so a small loss would carry on into the final
  // comparison. The mark alternates, set for 0, 2 and 4, and must not touch the record.
  for (int i = 0; i < 5; ++i) DispatchReply(t(), MemberPushText(12, t().Members[12], i % 2 == 0));
  EXPECT_EQ(t().Members[12], m);
}

}  // namespace
}  // namespace quorim
