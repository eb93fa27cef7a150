#pragma once
// The relays' broker over libmosquitto. One thread of its own makes the
// connection, publishes and keeps it: a broker that is down or goes away is
// tried again after growing waits (doubling up to a limit, from the first
// again once a connection was made), each outage told once, and after every
// connection the last payload of each topic goes out again. Nothing here
// blocks the caller's thread; the end stops the thread within a loop turn.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lights/lights_devices.h"

struct mosquitto;

namespace quorim {

class MqttPublisher final : public LightsPublisher {
 public:
  struct Timing {
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds lastRetry{60000};
    // A broker that accepts the connection but does not answer it.
    std::chrono::milliseconds connectLimit{10000};
    int keepAliveSeconds = 20;
  };

  MqttPublisher(std::string host, int port, Timing timing);
  ~MqttPublisher() override;
  MqttPublisher(const MqttPublisher&) = delete;
  MqttPublisher& operator=(const MqttPublisher&) = delete;

  // False when the library could not make a client (then nothing is sent).
  bool Made() const { return client_ != nullptr; }

  void Publish(const std::string& topic, const std::string& payload) override;
  std::vector<LinkNote> TakeNotes() override;

 private:
  void Run();
  // One connection from the attempt to its end; false when it was never made.
  bool Connection();
  void SendPending();
  void Down(const std::string& why);
  bool Stopping();
  static void OnConnect(mosquitto* client, void* self, int code);

  const std::string host_;
  const int port_;
  const Timing timing_;
  mosquitto* client_ = nullptr;

  std::mutex mutex_;  // guards what follows
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, std::string> retained_;
  std::set<std::string> pending_;  // topics whose payload has not gone out yet
  std::vector<LinkNote> notes_;

  // The thread's own.
  bool up_ = false;             // the broker accepted this connection
  bool connectedOnce_ = false;  // some connection was made
  bool downNoted_ = false;      // the present outage has been told
  std::string refusal_;         // why the broker refused the connection

  std::thread thread_;
};

}  // namespace quorim
