/*
 * Keeps the broker connection on a thread of its own and sends the latest payload of each topic.
 * Publish and TakeNotes only exchange data with that thread, through retained_, pending_ and
 * notes_ under mutex_. Run repeats Connection with growing pauses; Connection turns the library's
 * loop, from which OnConnect is called, and sends what is pending while up_ holds. The destructor
 * stops the thread, which first sends what is left if it is connected.
 */
#include "lights/mqtt_publisher.h"

#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quorim {
namespace {

constexpr int kTurnMs = 100;  // longest wait of one loop turn: the latency of a publish and of the end
constexpr int kQos = 1;

// For MOSQ_ERR_ERRNO the reason is in errno, which the caller must save right after the failing
// call, before another call overwrites it.
std::string ErrorText(int code, int savedErrno) {
  if (code == MOSQ_ERR_ERRNO) return std::strerror(savedErrno);
  return mosquitto_strerror(code);
}

}  // namespace

MqttPublisher::MqttPublisher(std::string host, int port, Timing timing)
    : host_(std::move(host)), port_(port), timing_(timing) {
  // The library is set up once per process, however many publishers are made.
  static std::once_flag library;
  std::call_once(library, [] { mosquitto_lib_init(); });
  // No id of our own: the library makes a random one (a clean session needs none).
  client_ = mosquitto_new(nullptr, true, this);
  if (!client_) return;
  // Set before the thread starts, so the first connection cannot miss it. The this given to
  // mosquitto_new comes back as self.
  mosquitto_connect_callback_set(client_, &MqttPublisher::OnConnect);
  thread_ = std::thread([this] { Run(); });
}

MqttPublisher::~MqttPublisher() {
  {
    // Set under the lock, so Run cannot miss the wake-up between testing stopping_ and going to
    // sleep. The join must precede the destroy, as the thread uses client_ until it ends.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (client_) mosquitto_destroy(client_);
}

void MqttPublisher::Publish(const std::string& topic, const std::string& payload) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the topic is queued, so "on" followed by "off" before the next send goes out as "off"
  // alone. The thread is not woken; its loop turn ends within kTurnMs.
  retained_[topic] = payload;
  pending_.insert(topic);
}

std::vector<LinkNote> MqttPublisher::TakeNotes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(notes_, {});
}

bool MqttPublisher::Stopping() {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopping_;
}

void MqttPublisher::Run() {
  std::chrono::milliseconds wait = timing_.firstRetry;
  while (!Stopping()) {
    // A connection that was up resets the pause. Otherwise it doubles: a first pause of 1 s is
    // followed by 2 s and 4 s, up to lastRetry.
    if (Connection()) wait = timing_.firstRetry;
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, wait, [this] { return stopping_; })) break;
    wait = std::min(wait * 2, timing_.lastRetry);
  }
}

bool MqttPublisher::Connection() {
  up_ = false;
  refusal_.clear();
  int code = mosquitto_connect_async(client_, host_.c_str(), port_, timing_.keepAliveSeconds);
  int savedErrno = errno;
  std::string why;
  const auto started = std::chrono::steady_clock::now();
  // The connect call returns before the broker has answered. Nothing is sent until OnConnect sets
  // up_, and a broker that stays silent is given up after connectLimit.
  while (code == MOSQ_ERR_SUCCESS && !Stopping()) {
    code = mosquitto_loop(client_, kTurnMs, 1);
    savedErrno = errno;
    if (code != MOSQ_ERR_SUCCESS) break;
    if (up_) {
      SendPending();
    } else if (std::chrono::steady_clock::now() - started > timing_.connectLimit) {
      why = "geen antwoord op de verbinding";
      break;
    }
  }
  const bool made = up_;
  up_ = false;
  if (Stopping()) {
    if (made) {
      // What was decided last still goes out, then a clean goodbye.
      up_ = true;
      SendPending();
      mosquitto_disconnect(client_);
      // These turns carry out the last messages and the disconnect. Three waits of at most 50 ms
      // keep the destructor from hanging on a dead broker.
      for (int i = 0; i < 3 && mosquitto_loop(client_, kTurnMs / 2, 1) == MOSQ_ERR_SUCCESS; ++i) {
      }
      up_ = false;
    }
    return made;
  }
  // A refusal by the broker says more than the loop's error code, so it goes first.
  if (why.empty()) why = refusal_.empty() ? ErrorText(code, savedErrno) : refusal_;
  Down(why);
  return made;
}

void MqttPublisher::SendPending() {
  // Copied under the lock and sent without it, so a caller of Publish never waits for the library.
  std::vector<std::pair<std::string, std::string>> out;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& topic : pending_) out.emplace_back(topic, retained_[topic]);
    pending_.clear();
  }
  for (const auto& [topic, payload] : out) {
    const int code = mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                       payload.data(), kQos, true);
    if (code == MOSQ_ERR_NO_CONN || code == MOSQ_ERR_NOMEM) {
      // Goes out with the next connection, unless a newer payload came.
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.insert(topic);
    }
  }
}

void MqttPublisher::Down(const std::string& why) {
  // One note per outage, however many retries fail; OnConnect clears the flag.
  if (downNoted_) return;
  downNoted_ = true;
  std::lock_guard<std::mutex> lock(mutex_);
  notes_.push_back({false, why});
}

void MqttPublisher::OnConnect(mosquitto*, void* self, int code) {
  auto* p = static_cast<MqttPublisher*>(self);
  if (code != 0) {
    // Only kept here; Connection reports it once the loop ends.
    p->refusal_ = mosquitto_connack_string(code);
    return;
  }
  p->up_ = true;
  std::lock_guard<std::mutex> lock(p->mutex_);
  // Every state again: the broker may have lost its retained messages.
  for (const auto& entry : p->retained_) p->pending_.insert(entry.first);
  if (!p->connectedOnce_ || p->downNoted_) p->notes_.push_back({true, {}});
  p->connectedOnce_ = true;
  p->downNoted_ = false;
}

}  // namespace quorim
