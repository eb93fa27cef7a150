/*
 * Turns the socket's events into blocking requests to the club server. Each request method builds
 * its text and hands it to AwaitReply, which notes the expected letter and length in the
 * terminal's linkState, sends, and runs the event loop until the reply is complete or the wait is
 * cancelled. Arriving data, closes, errors and refusals come in through the socket events while
 * that loop runs. Attach must come before them, since without a terminal they are dropped, as are
 * events of any socket but 0.
 */
#include "link/client_link.h"

#include "core/configuration.h"
#include "core/dialogs.h"
#include "link/connection_status.h"
#include "link/link_terminal.h"
#include "link/reply_dispatch.h"
#include "wire/date_time_message.h"
#include "wire/request_texts.h"

namespace quorim {

// The socket is held by reference and must outlive this object, which takes itself off as its
// event receiver here.
ClientLink::~ClientLink() {
  if (t_) ws_.SetEvents(nullptr);
}

void ClientLink::Attach(LinkTerminal& t) {
  t_ = &t;
  ws_.SetEvents(this);
}

// The status dialog closes after a success as well as after "Cancel", so the result is read from
// the socket itself.
bool ClientLink::Connect(LinkTerminal& t) {
  ShowConnecting(t);
  return ws_.State(0) == kSocketConnected;
}

void ClientLink::CloseConnection(LinkTerminal&) {
  if (ws_.State(0) == kSocketConnected) ws_.Close(0);
}

// Host, port and key are read from the settings on each attempt, and set between the close and the
// new connect.
void ClientLink::Reconnect(LinkTerminal& t) {
  ws_.Close(0);
  ws_.SetRemotePort(0, PortNumber(t.settings.ServerPort));
  ws_.SetRemoteHost(0, t.settings.ServerHost);
  ws_.SetLinkKey(t.settings.LinkKey);
  ws_.Connect(0);
}

void ClientLink::CloseServerSocket(LinkTerminal&) { ws_.Close(0); }

void ClientLink::AwaitReply(LinkTerminal& t, const std::string& message, ExpectedReply reply) {
  LinkState& s = t.linkState;
  s.WaitCancelled = 0;
  s.ExpectedLetter = reply.Letter;
  s.ExpectedLength = reply.Length;
  // These fields are reset before the connection test because RequestTimedOut looks at
  // ExpectedLetter to keep an event report ('i') quiet.
  s.ReplyComplete = 0;
  s.HeldReply.clear();
  if (ws_.State(0) != kSocketConnected) {
    // Nothing can answer: the request ends at once, as a time-out would. An
    // event report is dropped quietly (the log never disturbs a dialog).
    RequestTimedOut(t);
    s.ExpectedLetter = '\0';
    return;
  }
  // The event report arms the timer too, only to end its wait quietly.
  t.ui().SetTimer(TimerId::RequestTimeout, true);
  ws_.SendData(0, message);
  // Events handled during the wait can start another request, as a reconnect does. Restoring the
  // earlier value instead of false keeps board clicks ignored while an outer request still waits.
  const bool outerPending = s.RequestPending;
  s.RequestPending = true;
  t.ui().RunUntil([&s] { return s.ReplyComplete == 1 || s.WaitCancelled != 0; });
  s.RequestPending = outerPending;
  t.ui().SetTimer(TimerId::RequestTimeout, false);
  s.ExpectedLetter = '\0';
  if (s.WaitCancelled != 0 || s.ReplyComplete != 1) {
    if (reply.Letter == kDayReply.Letter && reply.Length == kDayReply.Length)
      ShowMessage(t, TwoLines("Server Timeout bij het opvragen", "van terrein gegevens"));
    return;
  }
  // The reply is moved out of the shared state first, since a request started while it is
  // dispatched would clear HeldReply.
  std::string taken;
  taken.swap(s.HeldReply);
  DispatchReply(t, taken);
}

void ClientLink::RequestDateTime(LinkTerminal& t) {
  AwaitReply(t, DateTimeRequestText(t.settings.ManagementEnabled), kDateTimeReply);
}

void ClientLink::RequestDay(LinkTerminal& t, const std::string& monthFirst) {
  AwaitReply(t, DayRequestText(monthFirst), kDayReply);
}

void ClientLink::RequestMember(LinkTerminal& t, int16 member) {
  AwaitReply(t, MemberRequestText(member), kMemberReply);
}

void ClientLink::RequestMemberLock(LinkTerminal& t, int16 member, bool lock) {
  // The set changes before anything is sent, so a lock that gets no reply is still repeated by
  // SpeakOnReconnect, and a released member is not marked again.
  if (lock) {
    t.linkState.HeldMembers.insert(member);
  } else {
    t.linkState.HeldMembers.erase(member);
  }
  AwaitReply(t, MemberLockRequestText(member, lock), lock ? kLockReply : kUnlockReply);
}

void ClientLink::SendReservation(LinkTerminal& t, const std::string& dayFirst, int16 member, int16 slot,
                                 int16 action, int16 court) {
  AwaitReply(t, ReservationRequestText(dayFirst, member, slot, action, court), kReservationReply);
}

void ClientLink::StoreMember(LinkTerminal& t, int16 member) {
  if (!MemberTable::Valid(member)) return;
  AwaitReply(t,
             StoreMemberRequestText(member, t.Members[member],
                                    t.marks.MemberInUse[static_cast<std::size_t>(member)]),
             kStoreMemberReply);
}

void ClientLink::SendPlayChange(LinkTerminal& t, const std::string& monthFirst, int16 slot, int16 court) {
  // A slot outside 0 to 47 or a court outside 0 to 3 sends nothing. Players lie four to a court in
  // one row: court 2 takes entries 8 to 11.
  if (slot < 0 || slot > 47 || court < 0 || court > 3) return;
  const WeekSlotRecord& record = t.Day[slot];
  std::array<int16, 4> players{};
  for (std::size_t k = 0; k < 4; ++k) players[k] = record.Players[static_cast<std::size_t>(court) * 4 + k];
  AwaitReply(
      t,
      PlayChangeRequestText(monthFirst, slot, court, players, record.Status[static_cast<std::size_t>(court)]),
      kPlayChangeReply);
}

void ClientLink::SendEventReport(LinkTerminal& t, int16 level, int16 number, const std::string& date,
                                 const std::string& time, const std::string& message,
                                 const std::string& extra) {
  AwaitReply(t, EventReportRequestText(level, number, date, time, message, extra), kEventReportReply);
}

void ClientLink::OnConnect(int index) {
  if (!t_ || index != 0) return;
  // A secured link is made only with the right key; a plain one proves
  // nothing until the server answers.
  if (!t_->settings.LinkKey.empty()) RefusalOver(*t_);
  ServerConnected(*t_);
}

void ClientLink::OnDataArrival(int index, int32) {
  if (t_ && index == 0) ReceiveFromServer(*t_, ws_.GetData(0));
}

void ClientLink::OnClose(int index) {
  if (t_ && index == 0) ServerClosedConnection(*t_);
}

void ClientLink::OnError(int index) {
  if (t_ && index == 0) ServerSocketError(*t_);
}

// The status dialog counts down as for any error (the error event follows)
// and shows why; so does standard error, since the server's log cannot be
// reached.
void ClientLink::OnLinkRefused(int index, const std::string& peer, LinkRefusal why) {
  if (t_ && index == 0) ServerRefused(*t_, peer, why);
}

}  // namespace quorim
