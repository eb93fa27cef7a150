#pragma once
// Serving other terminals: the board screen's socket set in local mode, WS 0
// listening and up to eleven accepted connections, each answered from this
// terminal's own data.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/socket_control.h"
#include "core/types.h"
#include "serving/allow_list.h"

namespace quorim {

struct LinkTerminal;

inline constexpr int kMaxConnections = 11;

struct ServingState {
  int ConnectionCount = 0;  // highest element created so far
  std::array<std::string, kMaxConnections + 1> ConnectionBuffer;
  // The day each connection last asked for: it is told when that day changes.
  std::array<std::string, kMaxConnections + 1> WatchedDay;
  std::vector<AddressRange> Allowed;
  // The "d" of each day asked for, as long as no day has been saved since.
  struct BuiltDay {
    std::uint64_t writes = 0;
    std::string reply;
  };
  std::map<std::string, BuiltDay> Days;
};

class ServingSide : public SocketEvents {
 public:
  explicit ServingSide(LinkTerminal& t) : t_(t) {}
  ServingSide(const ServingSide&) = delete;
  ServingSide& operator=(const ServingSide&) = delete;

  ServingState state;
  bool attached = false;  // the socket set's events come here

  // Listening starts: the buffers are cleared and ALLOW is read.
  void Start();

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

 private:
  void Send(int connection, const std::string& bytes);
  // A connection that ended: its element can be reused, its marks go.
  void EndConnection(int connection);
  void Serve(int connection, const std::string& request);
  // The "d" reply of a day, built once per change of the week files; empty
  // when its week file cannot be read.
  const std::string& DayReply(const std::string& monthFirst);

  LinkTerminal& t_;
};

}  // namespace quorim
