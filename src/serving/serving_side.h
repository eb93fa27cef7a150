#pragma once
// Serving other terminals: the board screen's socket set in local mode, WS 0
// listening and up to eleven accepted connections, each answered from this
// terminal's own data. The changes they ask for go through ServedChanges;
// every change of a day, whoever made it, goes to the connections watching
// that day.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/socket_control.h"
#include "core/types.h"
#include "serving/allow_list.h"
#include "serving/peer_log.h"

namespace quorim {

struct CoreTerminal;
class ServedChanges;

inline constexpr int kMaxConnections = 11;

struct ServingState {
  int ConnectionCount = 0;  // highest element created so far
  std::array<std::string, kMaxConnections + 1> ConnectionBuffer;
  // The day each connection last asked for: it is told when that day changes.
  std::array<std::string, kMaxConnections + 1> WatchedDay;
  // The connection has sent a whole request: it keeps its element however
  // long it is quiet. A silent one gives way when all are taken.
  std::array<bool, kMaxConnections + 1> Spoken{};
  std::array<std::uint64_t, kMaxConnections + 1> AcceptedAs{};  // order of acceptance
  std::uint64_t Accepted = 0;
  std::vector<AddressRange> Allowed;
  // The "d" of each day asked for, as long as no day has been saved since.
  struct BuiltDay {
    std::uint64_t writes = 0;
    std::string reply;
  };
  std::map<std::string, BuiltDay> Days;
  RefusalLog Refusals;
};

class ServingSide : public SocketEvents {
 public:
  ServingSide(CoreTerminal& t, SocketControl* sockets) : t_(t), sockets_(sockets) {}
  ~ServingSide() override;
  ServingSide(const ServingSide&) = delete;
  ServingSide& operator=(const ServingSide&) = delete;

  // The terminal's side of the changes; until it is set "R", "N" and "P" get
  // no answer.
  void SetChanges(ServedChanges* changes) { changes_ = changes; }

  ServingState state;
  bool attached = false;  // the socket set's events come here

  // Listening starts: the buffers are cleared, ALLOW is read and changed
  // days are followed. Stop ends the following.
  void Start();
  void Stop();

  void OnConnectionRequest(int index, int32 requestId) override;
  void OnDataArrival(int index, int32 bytesTotal) override;
  void OnClose(int index) override;
  void OnError(int index) override;
  void OnLinkRefused(int index, const std::string& peer, LinkRefusal why) override;

  void AcceptConnection(int32 requestId);
  // Answers every whole request in the connection's buffer.
  void ServeRequest(int connection, const std::string& received);
  void SendDayData(int connection, const std::string& monthFirst);
  // "e" with the day, from its week file, to each connection watching it.
  void PushDay(const std::string& monthFirst);
  // "m" with the member's record to every connection but one.
  void PushMember(int16 member, int exceptConnection);

  // What the request handlers reach.
  CoreTerminal& terminal() const { return t_; }
  SocketControl* sockets() const { return sockets_; }
  ServedChanges* changes() const { return changes_; }
  void Send(int connection, const std::string& bytes);
  void Watch(int connection, const std::string& monthFirst);
  // A connection refused, on standard error and in the log, once per
  // address per minute.
  void LogRefusal(const std::string& peer, const std::string& reason);

 private:
  // A connection that ended: its element can be reused, its marks go.
  void EndConnection(int connection);
  // The element for a new connection: a closed one, a new one, or the one of
  // the oldest connection that never spoke; 0 when every one has spoken.
  int FreeElement();
  // The "d" reply of a day, built once per change of the week files; empty
  // when its week file cannot be read.
  const std::string& DayReply(const std::string& monthFirst);

  CoreTerminal& t_;
  SocketControl* sockets_;
  ServedChanges* changes_ = nullptr;
  int dayListener_ = 0;
};

}  // namespace quorim
