#pragma once
// The court lights' sky and publisher for logic tests: the sky is as dark as
// the test says, the publisher records what it was asked to send, and the
// maker hands out these two and records what it was asked for.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lights/lights_devices.h"

namespace quorim::testing {

struct SkyState {
  bool dark = true;
};

class FakeSky : public Sky {
 public:
  explicit FakeSky(const SkyState& state) : state_(state) {}
  bool IsDark(long long) const override { return state_.dark; }

 private:
  const SkyState& state_;
};

struct PublishedLog {
  std::vector<std::pair<std::string, std::string>> messages;  // topic, payload
  std::vector<LinkNote> notes;                                // handed out at the next TakeNotes
};

class RecordingPublisher : public LightsPublisher {
 public:
  explicit RecordingPublisher(PublishedLog& log) : log_(log) {}
  void Publish(const std::string& topic, const std::string& payload) override {
    log_.messages.emplace_back(topic, payload);
  }
  std::vector<LinkNote> TakeNotes() override { return std::exchange(log_.notes, {}); }

 private:
  PublishedLog& log_;
};

class FakeLightsMaker : public LightsMaker {
 public:
  SkyState sky;
  PublishedLog published;
  std::vector<std::string> asked;  // "sky LAT LON", "publisher HOST PORT"
  std::string refusal;             // non-empty: the publisher cannot be had

  std::unique_ptr<Sky> MakeSky(double latitude, double longitude, std::string&) override {
    asked.push_back("sky " + std::to_string(latitude) + " " + std::to_string(longitude));
    return std::make_unique<FakeSky>(sky);
  }
  std::unique_ptr<LightsPublisher> MakePublisher(const std::string& host, int port,
                                                 std::string& error) override {
    asked.push_back("publisher " + host + " " + std::to_string(port));
    if (!refusal.empty()) {
      error = refusal;
      return nullptr;
    }
    return std::make_unique<RecordingPublisher>(published);
  }
};

}  // namespace quorim::testing
