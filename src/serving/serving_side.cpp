#include "serving/serving_side.h"

#include <iostream>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "core/member_marks.h"
#include "core/software_clock.h"
#include "serving/link_refusal.h"
#include "link/link_terminal.h"
#include "wire/date_time_message.h"
#include "wire/member_message.h"
#include "wire/request_cutter.h"
#include "wire/served_requests.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

constexpr const char* kAcceptedVersion = "0098";

// Day of the year of a day-first season date; 0 when it is empty or no date.
int16 SeasonDay(const std::string& dayFirst) {
  const std::string monthFirst = SwapDayMonth(TrimRight(dayFirst));
  return IsRealMonthFirstDate(monthFirst) ? DayOfYear(monthFirst).day : int16{0};
}

}  // namespace

void ServingSide::Start() {
  for (auto& buffer : state.ConnectionBuffer) buffer.clear();
  std::string bad;
  if (!ParseAllowList(t_.settings.AllowList, state.Allowed, bad)) {
    // A list that does not read lets nobody from outside in.
    std::cerr << "quorim: ALLOW bevat \"" << bad << "\", geen adres: alleen deze computer mag verbinden\n";
    state.Allowed = LoopbackOnly();
  }
}

void ServingSide::OnConnectionRequest(int index, int32 requestId) {
  if (index == 0) AcceptConnection(requestId);
}

void ServingSide::AcceptConnection(int32 requestId) {
  SocketControl* ws = t_.sockets();
  if (!ws) return;
  int chosen = 0;
  for (int i = 1; i <= state.ConnectionCount && !chosen; ++i)
    if (ws->State(i) == kSocketClosed) chosen = i;
  if (!chosen) {
    if (state.ConnectionCount >= kMaxConnections) {
      ws->Refuse(requestId);
      return;
    }
    chosen = ws->Load();
    if (chosen < 1 || chosen > kMaxConnections) {
      ws->Refuse(requestId);
      return;
    }
    state.ConnectionCount = std::max(state.ConnectionCount, chosen);
  }
  state.ConnectionBuffer[static_cast<std::size_t>(chosen)].clear();
  state.WatchedDay[static_cast<std::size_t>(chosen)].clear();
  ws->SetLocalPort(chosen, 0);
  if (!ws->Accept(chosen, requestId)) return;
  const std::string peer = ws->RemoteHost(chosen);
  if (!AddressAllowed(state.Allowed, peer)) {
    ws->Close(chosen);
    std::cerr << "quorim: verbinding van " << peer << " geweigerd (niet in ALLOW)\n";
    WriteLog(t_, 1, 0, ClockDateDayFirst(t_), ClockHourMinute(t_), "Verbinding geweigerd", peer);
  }
}

// A peer without our club key, logged like one outside ALLOW.
void ServingSide::OnLinkRefused(int index, const std::string& peer, LinkRefusal why) {
  if (index != 0) return;
  const std::string reason = LinkRefusalText(why);
  if (why == LinkRefusal::Unavailable) {
    std::cerr << "quorim: LINK_KEY is gezet maar TLS is hier niet beschikbaar: geen andere terminals\n";
    return;
  }
  std::cerr << "quorim: verbinding van " << peer << " geweigerd (" << reason << ")\n";
  WriteLog(t_, 1, 0, ClockDateDayFirst(t_), ClockHourMinute(t_), "Verbinding geweigerd",
           peer + ": " + reason);
}

void ServingSide::OnDataArrival(int index, int32) {
  SocketControl* ws = t_.sockets();
  if (!ws || index < 1 || index > kMaxConnections) return;
  ServeRequest(index, ws->GetData(index));
}

void ServingSide::OnClose(int index) {
  if (index >= 1 && index <= kMaxConnections) EndConnection(index);
}

void ServingSide::OnError(int index) {
  SocketControl* ws = t_.sockets();
  if (!ws || index < 1 || index > kMaxConnections) return;
  if (ws->State(index) != kSocketClosed) EndConnection(index);
}

void ServingSide::EndConnection(int connection) {
  const auto i = static_cast<std::size_t>(connection);
  state.ConnectionBuffer[i].clear();
  state.WatchedDay[i].clear();
  if (SocketControl* ws = t_.sockets()) ws->Close(connection);
  // A terminal that went away must not keep its members locked everywhere.
  for (int n = 1; n <= kMaxMember; ++n) MarkMemberInUse(t_, n, static_cast<int16>(connection), false);
}

void ServingSide::Send(int connection, const std::string& bytes) {
  SocketControl* ws = t_.sockets();
  if (ws && ws->State(connection) == kSocketConnected) ws->SendData(connection, bytes);
}

void ServingSide::ServeRequest(int connection, const std::string& received) {
  const auto i = static_cast<std::size_t>(connection);
  for (const std::string& request : CutRequests(state.ConnectionBuffer[i], received)) {
    Serve(connection, request);
    // A reply may have ended the connection (its socket failed).
    if (state.ConnectionBuffer[i].empty() && t_.sockets() && t_.sockets()->State(connection) == kSocketClosed) break;
  }
}

void ServingSide::Serve(int connection, const std::string& request) {
  // An unread member file: no member is told from the empty table and nothing
  // is written; the client's time-out says so.
  if (!t_.MemberFileProblem.empty() && std::string("LRNPK").find(request[0]) != std::string::npos) return;
  switch (request[0]) {
    case 'L':
      if (auto n = RequestedMember(request))
        Send(connection, MemberReplyText(*n, t_.Members[*n], t_.marks.MemberInUse[static_cast<std::size_t>(*n)]));
      return;
    case 'K':
    case 'U':
      if (auto n = RequestedMember(request)) {
        const bool claim = request[0] == 'K';
        MarkMemberInUse(t_, *n, static_cast<int16>(connection), claim);
        Send(connection, LockReplyText(*n, claim));
      }
      return;
    case 'D':
      if (auto date = RequestedDay(request)) {
        state.WatchedDay[static_cast<std::size_t>(connection)] = *date;
        SendDayData(connection, *date);
      }
      return;
    case 'T': {
      const DateTimeParts now = t_.computerClock().Now();
      if (auto full = DecodeDateTimeRequest(request)) {
        const char version = full->ClientVersion == kAcceptedVersion ? 'v' : 'x';
        Send(connection, DateTimeReplyText(now, version, SeasonDay(t_.settings.SeasonBeginDate),
                                           SeasonDay(t_.settings.SeasonEndDate)));
      } else {
        Send(connection, ShortDateTimeReplyText(now));
      }
      return;
    }
    case 'R':
      if (auto r = DecodeReservationRequest(request)) {
        const std::vector<std::string> changed = t_.ServeReservation(*r);
        const auto n = static_cast<std::size_t>(r->Member);
        Send(connection, MemberReplyText(r->Member, t_.Members[r->Member], t_.marks.MemberInUse[n]));
        for (const std::string& day : changed) PushDay(day);
      }
      return;
    case 'N':
      if (auto m = DecodeMemberMessage(request); m && m->Letter == 'N' && m->Number <= kMaxMember) {
        MemberRecord record = t_.Members[m->Number];
        MergeReceivedMember(m->Record, record);
        // No acknowledgement for a record that did not land: the sender's
        // time-out tells its member.
        if (!t_.ServeStoreMember(m->Number, record)) return;
        Send(connection, StoreMemberAckText());
        PushMember(m->Number, connection);
      }
      return;
    case 'I':
      if (auto e = DecodeEventReportRequest(request)) {
        WriteLog(t_, e->Level, e->Number, e->Date, e->Time, e->Message, e->Extra);
        Send(connection, EventReportAckText());
      }
      return;
    case 'P':
      if (auto p = DecodePlayChangeRequest(request)) {
        const std::vector<std::string> changed = t_.ServePlayChange(connection, *p);
        Send(connection, PlayChangeAckText());
        for (const std::string& day : changed) PushDay(day);
      }
      return;
    default:
      return;
  }
}

const std::string& ServingSide::DayReply(const std::string& monthFirst) {
  ServingState::BuiltDay& built = state.Days[monthFirst];
  if (built.writes == t_.DayFileWrites && !built.reply.empty()) return built.reply;
  if (state.Days.size() > 64) {  // a few weeks of days at most
    state.Days.clear();
    return DayReply(monthFirst);
  }
  built.writes = t_.DayFileWrites;
  built.reply.clear();
  std::string error;
  // The day as its file holds it, kept by the terminal; a week file that
  // cannot be read gets no reply: never a made-up free day.
  const DayBoard* day = StoredDay(t_, monthFirst, error);
  if (!day) {
    std::cerr << "quorim: " << error << '\n';
    return built.reply;
  }
  built.reply = DayReplyText(*day);
  return built.reply;
}

void ServingSide::SendDayData(int connection, const std::string& monthFirst) {
  const std::string& reply = DayReply(monthFirst);
  if (!reply.empty()) Send(connection, reply);
}

void ServingSide::PushDay(const std::string& monthFirst) {
  std::string error;
  const DayBoard* day = StoredDay(t_, monthFirst, error);
  if (!day) return;
  const std::string push = DayPushText(*day);
  for (int c = 1; c <= state.ConnectionCount; ++c)
    if (state.WatchedDay[static_cast<std::size_t>(c)] == monthFirst) Send(c, push);
}

void ServingSide::PushMember(int16 member, int exceptConnection) {
  const std::string push =
      MemberPushText(member, t_.Members[member], t_.marks.MemberInUse[static_cast<std::size_t>(member)]);
  for (int c = 1; c <= state.ConnectionCount; ++c)
    if (c != exceptConnection) Send(c, push);
}

}  // namespace quorim
