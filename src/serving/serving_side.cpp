#include "serving/serving_side.h"

#include <iostream>

#include "core/core_terminal.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "core/gregorian_days.h"
#include "core/member_marks.h"
#include "serving/link_refusal.h"
#include "serving/request_handlers.h"
#include "wire/request_cutter.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

// Every element holds a terminal that has spoken.
constexpr const char* kAllConnectionsTaken = "all 11 connections in use";

}  // namespace

ServingSide::~ServingSide() {
  Stop();
  if (sockets_ && attached) {
    sockets_->SetEvents(nullptr);
    sockets_->SetPeerFilter({});
  }
}

void ServingSide::Start() {
  for (auto& buffer : state.ConnectionBuffer) buffer.clear();
  std::string bad;
  if (!ParseAllowList(t_.settings.AllowList, state.Allowed, bad)) {
    // A list that does not read lets nobody from outside in.
    std::cerr << "quorim: ALLOW bevat \"" << WithoutControlCharacters(bad)
              << "\", geen adres: alleen deze computer mag verbinden\n";
    state.Allowed = LoopbackOnly();
  }
  // A day changed by anyone (this board, a served request, a restore) goes
  // to whoever watches it.
  if (!dayListener_) dayListener_ = t_.dayChanges.Listen([this](const std::string& day) { PushDay(day); });
}

void ServingSide::Stop() {
  if (dayListener_) t_.dayChanges.Stop(dayListener_);
  dayListener_ = 0;
}

void ServingSide::OnConnectionRequest(int index, int32 requestId) {
  if (index == 0) AcceptConnection(requestId);
}

int ServingSide::FreeElement() {
  SocketControl* ws = sockets_;
  for (int i = 1; i <= state.ConnectionCount; ++i)
    if (ws->State(i) == kSocketClosed) return i;
  if (state.ConnectionCount < kMaxConnections) {
    const int loaded = ws->Load();
    if (loaded < 1 || loaded > kMaxConnections) return 0;
    state.ConnectionCount = std::max(state.ConnectionCount, loaded);
    return loaded;
  }
  // Every element is taken: a peer that never said a word gives way, the
  // oldest first, so that silent peers cannot lock the club's terminals out.
  int oldest = 0;
  for (int i = 1; i <= state.ConnectionCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!state.Spoken[k] &&
        (!oldest || state.AcceptedAs[k] < state.AcceptedAs[static_cast<std::size_t>(oldest)]))
      oldest = i;
  }
  if (oldest) EndConnection(oldest);
  return oldest;
}

void ServingSide::AcceptConnection(int32 requestId) {
  SocketControl* ws = sockets_;
  if (!ws) return;
  const int chosen = FreeElement();
  if (!chosen) {
    const std::string peer = ws->PendingPeer(requestId);
    ws->Refuse(requestId);
    LogRefusal(peer, kAllConnectionsTaken);
    return;
  }
  const auto i = static_cast<std::size_t>(chosen);
  state.ConnectionBuffer[i].clear();
  state.WatchedDay[i].clear();
  state.Spoken[i] = false;
  state.AcceptedAs[i] = ++state.Accepted;
  ws->SetLocalPort(chosen, 0);
  if (!ws->Accept(chosen, requestId)) return;
  // The socket set turns such peers away before they come here; this holds
  // for one that would not.
  const std::string peer = ws->RemoteHost(chosen);
  if (!AddressAllowed(state.Allowed, peer)) {
    ws->Close(chosen);
    LogRefusal(peer, LinkRefusalText(LinkRefusal::NotAllowed));
  }
}

void ServingSide::OnLinkRefused(int index, const std::string& peer, LinkRefusal why) {
  if (index != 0) return;
  if (why == LinkRefusal::Unavailable) {
    std::cerr << "quorim: LINK_KEY is gezet maar TLS is hier niet beschikbaar: geen andere terminals\n";
    return;
  }
  LogRefusal(peer, LinkRefusalText(why));
}

void ServingSide::LogRefusal(const std::string& peer, const std::string& reason) {
  const DateTimeParts now = t_.computerClock().Now();
  const std::string address = peer.empty() ? "onbekend adres" : WithoutControlCharacters(peer);
  if (!state.Refusals.ShouldLog(address, MinuteOf(now))) return;
  // One line a refusal on standard error: the log's own when it echoes there.
  if (!LogEchoes(t_, 1))
    std::cerr << "quorim: verbinding van " << address << " geweigerd (" << reason << ")\n";
  WriteLogNow(t_, 1, 0, "Verbinding geweigerd", address + ": " + reason);
}

void ServingSide::OnDataArrival(int index, int32) {
  if (!sockets_ || index < 1 || index > kMaxConnections) return;
  ServeRequest(index, sockets_->GetData(index));
}

void ServingSide::OnClose(int index) {
  if (index >= 1 && index <= kMaxConnections) EndConnection(index);
}

void ServingSide::OnError(int index) {
  if (!sockets_ || index < 1 || index > kMaxConnections) return;
  if (sockets_->State(index) != kSocketClosed) EndConnection(index);
}

void ServingSide::EndConnection(int connection) {
  const auto i = static_cast<std::size_t>(connection);
  state.ConnectionBuffer[i].clear();
  state.WatchedDay[i].clear();
  state.Spoken[i] = false;
  if (sockets_) sockets_->Close(connection);
  // A terminal that went away must not keep its members locked everywhere.
  for (int n = 1; n <= kMaxMember; ++n) MarkMemberInUse(t_, n, static_cast<int16>(connection), false);
}

void ServingSide::Send(int connection, const std::string& bytes) {
  if (sockets_ && sockets_->State(connection) == kSocketConnected) sockets_->SendData(connection, bytes);
}

void ServingSide::Watch(int connection, const std::string& monthFirst) {
  state.WatchedDay[static_cast<std::size_t>(connection)] = monthFirst;
}

void ServingSide::ServeRequest(int connection, const std::string& received) {
  const auto i = static_cast<std::size_t>(connection);
  for (const std::string& request : CutRequests(state.ConnectionBuffer[i], received)) {
    state.Spoken[i] = true;
    ServeOneRequest(*this, connection, request);
    // A reply may have ended the connection (its socket failed).
    if (!sockets_ || sockets_->State(connection) == kSocketClosed) break;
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
  bool watched = false;
  for (int c = 1; c <= state.ConnectionCount; ++c)
    watched = watched || state.WatchedDay[static_cast<std::size_t>(c)] == monthFirst;
  if (!watched) return;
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
