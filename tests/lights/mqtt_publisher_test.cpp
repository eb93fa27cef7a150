// The publisher against a real mosquitto broker on loopback, started by the
// test on a free port with its own configuration (no persistence: a restarted
// broker has forgotten every retained message). Every wait is bounded.
#include "lights/mqtt_publisher.h"

#include <gtest/gtest.h>
#include <mosquitto.h>
#include <poll.h>
#include <signal.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "app/background_program.h"

namespace quorim {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using testing::BackgroundProgram;
using testing::TempDir;

constexpr milliseconds kPatience{8000};

MqttPublisher::Timing Quick() {
  MqttPublisher::Timing t;
  t.firstRetry = milliseconds(50);
  t.lastRetry = milliseconds(400);
  t.connectLimit = milliseconds(300);
  return t;
}

// mosquitto on 127.0.0.1:port, started and stopped by the test.
class Broker {
 public:
  explicit Broker(int port) : port_(port) {
    testing::WriteFileBytes(
        dir_.File("mosquitto.conf"),
        "listener " + std::to_string(port) + " 127.0.0.1\nallow_anonymous true\npersistence false\n");
  }
  bool Start() {
    program_ = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{MOSQUITTO_BROKER, "-c", dir_.File("mosquitto.conf")}, dir_.File("out.txt"),
        dir_.File("err.txt"), true);
    const auto deadline = steady_clock::now() + kPatience;
    while (steady_clock::now() < deadline) {
      if (testing::Connects(port_)) return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }
  void Stop() {
    if (!program_) return;
    program_->Signal(SIGTERM);
    program_->WaitExit(kPatience);
    program_.reset();
  }
  ~Broker() { Stop(); }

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

// A fresh subscriber's view of "#": what the broker holds retained, once
// `count` topics have come in; fewer after the limit.
std::map<std::string, Received> RetainedOnBroker(int port, std::size_t count) {
  std::map<std::string, Received> got;
  mosquitto* sub = mosquitto_new(nullptr, true, &got);
  mosquitto_message_callback_set(sub, [](mosquitto*, void* self, const mosquitto_message* m) {
    auto& map = *static_cast<std::map<std::string, Received>*>(self);
    map[m->topic] = {
        std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen)), m->retain,
        m->qos};
  });
  if (mosquitto_connect(sub, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS) {
    mosquitto_subscribe(sub, nullptr, "#", 1);
    const auto deadline = steady_clock::now() + kPatience;
    while (got.size() < count && steady_clock::now() < deadline) mosquitto_loop(sub, 50, 1);
    mosquitto_disconnect(sub);
  }
  mosquitto_destroy(sub);
  return got;
}

// The notes, gathered until `count` have come or the limit passed.
std::vector<LinkNote> NotesUntil(MqttPublisher& p, std::vector<LinkNote>& so, std::size_t count) {
  const auto deadline = steady_clock::now() + kPatience;
  while (so.size() < count && steady_clock::now() < deadline) {
    for (LinkNote& n : p.TakeNotes()) so.push_back(std::move(n));
    std::this_thread::sleep_for(milliseconds(10));
  }
  return so;
}

TEST(MqttPublisher, EachTopicKeepsItsLastPayloadRetainedAtQos1) {
  const int port = testing::FreeLoopbackPort();
  Broker broker(port);
  ASSERT_TRUE(broker.Start());
  MqttPublisher p("127.0.0.1", port, Quick());
  p.Publish("club/1/light", "ON");
  p.Publish("club/2/light", "OFF");
  p.Publish("club/1/light", "OFF");
  p.Publish("club/1/light", "ON");
  std::vector<LinkNote> notes;
  NotesUntil(p, notes, 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].connected);
  const auto held = RetainedOnBroker(port, 2);
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held.at("club/1/light").payload, "ON");
  EXPECT_EQ(held.at("club/2/light").payload, "OFF");
  for (const auto& [topic, r] : held) {
    EXPECT_TRUE(r.retained) << topic;
    EXPECT_EQ(r.qos, 1) << topic;
  }
}

TEST(MqttPublisher, ARestartedBrokerGetsEveryStateAgainAndTheOutageIsToldOnce) {
  const int port = testing::FreeLoopbackPort();
  Broker broker(port);
  ASSERT_TRUE(broker.Start());
  MqttPublisher p("127.0.0.1", port, Quick());
  for (int c = 1; c <= 4; ++c) p.Publish("club/" + std::to_string(c) + "/light", c == 3 ? "ON" : "OFF");
  ASSERT_EQ(RetainedOnBroker(port, 4).size(), 4u);

  broker.Stop();
  std::this_thread::sleep_for(milliseconds(600));  // several failed tries
  p.Publish("club/3/light", "OFF");                // decided while the broker is away
  ASSERT_TRUE(broker.Start());
  std::vector<LinkNote> notes;
  NotesUntil(p, notes, 3);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_TRUE(notes[0].connected);
  EXPECT_FALSE(notes[1].connected);
  EXPECT_FALSE(notes[1].detail.empty());
  EXPECT_TRUE(notes[2].connected);

  const auto held = RetainedOnBroker(port, 4);
  ASSERT_EQ(held.size(), 4u);
  for (const auto& [topic, r] : held) EXPECT_EQ(r.payload, "OFF") << topic;
}

// A port that accepts connections: counts them, and closes each at once or
// holds it without a word.
class Listener {
 public:
  explicit Listener(bool silent) : silent_(silent) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = testing::Loopback(0);
    socklen_t size = sizeof a;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 8) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
      port_ = ntohs(a.sin_port);
    }
    thread_ = std::thread([this] {
      std::vector<int> held;
      while (!stop_) {
        pollfd fd{fd_, POLLIN, 0};
        if (poll(&fd, 1, 20) <= 0) continue;
        const int peer = accept(fd_, nullptr, nullptr);
        if (peer < 0) continue;
        ++accepted;
        if (silent_) {
          held.push_back(peer);
        } else {
          close(peer);
        }
      }
      for (int fd : held) close(fd);
    });
  }
  ~Listener() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  std::atomic<int> accepted{0};

 private:
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(MqttPublisher, ABrokerThatHangsUpIsTriedAgainAfterGrowingWaitsAndToldOnce) {
  Listener hangsUp(false);
  auto p = std::make_unique<MqttPublisher>("127.0.0.1", hangsUp.port(), Quick());
  p->Publish("club/1/light", "ON");
  std::this_thread::sleep_for(milliseconds(1600));
  // Waits of 50, 100, 200, 400, 400 ms: some six tries, not the thirty of a steady 50 ms.
  EXPECT_GE(hangsUp.accepted.load(), 2);
  EXPECT_LE(hangsUp.accepted.load(), 9);
  std::vector<LinkNote> notes = p->TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(notes[0].connected);
  const auto before = steady_clock::now();
  p.reset();
  EXPECT_LT(steady_clock::now() - before, milliseconds(1000));  // the end does not wait for a broker
}

TEST(MqttPublisher, ABrokerThatNeverAnswersIsGivenUpAfterTheLimitAndTriedAgain) {
  Listener silent(true);
  MqttPublisher p("127.0.0.1", silent.port(), Quick());
  std::vector<LinkNote> notes;
  NotesUntil(p, notes, 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].detail, "geen antwoord op de verbinding");
  const auto deadline = steady_clock::now() + kPatience;
  while (silent.accepted.load() < 2 && steady_clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(10));
  EXPECT_GE(silent.accepted.load(), 2);
}

TEST(MqttPublisher, NoBrokerAtTheStartIsToldOnceAndTheStateGoesOutWhenOneComes) {
  const int port = testing::FreeLoopbackPort();
  MqttPublisher p("127.0.0.1", port, Quick());
  p.Publish("club/2/light", "ON");
  std::vector<LinkNote> notes;
  NotesUntil(p, notes, 1);
  std::this_thread::sleep_for(milliseconds(500));
  NotesUntil(p, notes, 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(notes[0].connected);
  EXPECT_EQ(notes[0].detail, "Connection refused");
  Broker broker(port);
  ASSERT_TRUE(broker.Start());
  const auto held = RetainedOnBroker(port, 1);
  ASSERT_EQ(held.count("club/2/light"), 1u);
  EXPECT_EQ(held.at("club/2/light").payload, "ON");
}

}  // namespace
}  // namespace quorim
