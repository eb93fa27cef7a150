#pragma once
// A mosquitto broker on 127.0.0.1, started and stopped by the test on a port
// of its choosing with its own configuration (no persistence: a restarted
// broker has forgotten every retained message), and a fresh subscriber's view
// of what it holds retained. Every wait is bounded. Needs libmosquitto and the
// broker's path as MOSQUITTO_BROKER.
#include <mosquitto.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/background_program.h"

namespace quorim::testing {

inline constexpr std::chrono::milliseconds kBrokerPatience{8000};

class Broker {
 public:
  explicit Broker(int port) : port_(port) {
    WriteFileBytes(dir_.File("mosquitto.conf"), "listener " + std::to_string(port) +
                                                    " 127.0.0.1\nallow_anonymous true\npersistence false\n");
  }
  ~Broker() { Stop(); }
  Broker(const Broker&) = delete;
  Broker& operator=(const Broker&) = delete;

  // True once it takes connections.
  bool Start() {
    program_ = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{MOSQUITTO_BROKER, "-c", dir_.File("mosquitto.conf")}, dir_.File("out.txt"),
        dir_.File("err.txt"), true);
    const auto deadline = steady_clock::now() + kBrokerPatience;
    while (steady_clock::now() < deadline) {
      if (Connects(port_)) return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }
  void Stop() {
    if (!program_) return;
    program_->Signal(SIGTERM);
    program_->WaitExit(kBrokerPatience);
    program_.reset();
  }
  int port() const { return port_; }

 private:
  int port_;
  TempDir dir_;
  std::unique_ptr<BackgroundProgram> program_;
};

struct Received {
  std::string payload;
  bool retained = false;
  int qos = -1;
};

// What the broker holds retained, as a new subscriber to "#" gets it: asked
// again until `count` topics have come in, fewer after the limit.
inline std::map<std::string, Received> RetainedOnBroker(int port, std::size_t count) {
  static std::once_flag library;
  std::call_once(library, [] { mosquitto_lib_init(); });
  std::map<std::string, Received> got;
  const auto deadline = steady_clock::now() + kBrokerPatience;
  while (got.size() < count && steady_clock::now() < deadline) {
    got.clear();
    mosquitto* sub = mosquitto_new(nullptr, true, &got);
    mosquitto_message_callback_set(sub, [](mosquitto*, void* self, const mosquitto_message* m) {
      // A message published after the subscription is live, not held.
      if (!m->retain) return;
      auto& held = *static_cast<std::map<std::string, Received>*>(self);
      held[m->topic] = {
          std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen)),
          m->retain, m->qos};
    });
    if (mosquitto_connect(sub, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS) {
      mosquitto_subscribe(sub, nullptr, "#", 1);
      const auto turn = steady_clock::now() + milliseconds(300);
      while (got.size() < count && steady_clock::now() < turn) mosquitto_loop(sub, 50, 1);
      mosquitto_disconnect(sub);
    } else {
      std::this_thread::sleep_for(milliseconds(50));
    }
    mosquitto_destroy(sub);
  }
  return got;
}

}  // namespace quorim::testing
