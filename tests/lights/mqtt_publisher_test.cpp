// The publisher against a real mosquitto broker on loopback (support/mqtt_broker.h).
#include "lights/mqtt_publisher.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <memory>
#include <thread>

#include "support/mqtt_broker.h"

namespace quorim {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using testing::Broker;
using testing::RetainedOnBroker;

// Puts an MqttPublisher in front of two kinds of peer: a broker that can be stopped and started,
// and a bare TCP listener that never speaks MQTT. Each test points a publisher at a loopback port,
// lets its link come up or fail, and gathers the link notes it leaves behind. What reached the
// broker is read back from the broker, not from the publisher. The short times of Quick() let
// several failed tries fit in a second or two.
constexpr milliseconds kPatience = testing::kBrokerPatience;

MqttPublisher::Timing Quick() {
  MqttPublisher::Timing t;
  t.firstRetry = milliseconds(50);
  t.lastRetry = milliseconds(400);
  t.connectLimit = milliseconds(300);
  return t;
}

// The notes, gathered until `count` have come or the limit passed.
std::vector<LinkNote> NotesUntil(MqttPublisher& p, std::vector<LinkNote>& so, std::size_t count) {
  const auto deadline = steady_clock::now() + kPatience;
  // A list that already holds `count` notes comes back at once, and one TakeNotes may bring more
  // than asked, so callers check the exact size.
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
  // ON, OFF, ON for one topic: the broker must end with the last, whether or not the link was up
  // when the earlier ones were published.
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
    // A broker delivers at the lower of the publisher's and the subscriber's QoS, so 1 here proves
    // the publish was not QoS 0.
    EXPECT_EQ(r.qos, 1) << topic;
  }
}

TEST(MqttPublisher, ARestartedBrokerGetsEveryStateAgainAndTheOutageIsToldOnce) {
  const int port = testing::FreeLoopbackPort();
  Broker broker(port);
  ASSERT_TRUE(broker.Start());
  MqttPublisher p("127.0.0.1", port, Quick());
  for (int c = 1; c <= 4; ++c) p.Publish("club/" + std::to_string(c) + "/light", c == 3 ? "ON" : "OFF");
  // Seeing all four topics on the broker proves the link was up before the stop, so the first note
  // has to be a connection.
  ASSERT_EQ(RetainedOnBroker(port, 4).size(), 4u);

  broker.Stop();
  std::this_thread::sleep_for(milliseconds(600));  // several failed tries
  p.Publish("club/3/light", "OFF");                // decided while the broker is away
  ASSERT_TRUE(broker.Start());
  std::vector<LinkNote> notes;
  NotesUntil(p, notes, 3);
  // Up, down, up: the tries that failed in between add no note of their own.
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
    // Bound to port 0, the socket gets a free port from the kernel and getsockname reads it back;
    // port_ stays 0 if a step fails.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 8) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
      port_ = ntohs(a.sin_port);
    }
    thread_ = std::thread([this] {
      std::vector<int> held;
      while (!stop_) {
        pollfd fd{fd_, POLLIN, 0};
        // The 20 ms limit lets the loop see stop_ when nobody connects; a bare accept would block,
        // and the join with it.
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
    // Joined before fd_ is closed, as the thread still polls and accepts on it.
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
  // Tries would fall near 0, 50, 150, 350, 750, 1150 and 1550 ms; the wide bounds leave room for a
  // slow machine.
  EXPECT_LE(hangsUp.accepted.load(), 9);
  std::vector<LinkNote> notes = p->TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  // An accepted TCP connection alone must not be told as connected.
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
  // Published with nobody listening, so the publisher itself has to keep the state until the
  // broker starts below.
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
