#pragma once
// The court lights' settings, checked: the broker, the topics and payloads,
// the club's position and the grace after the last booking.
#include <string>

#include "core/settings.h"

namespace quorim {

inline constexpr int kDefaultMqttPort = 1883;
inline constexpr int kMaxGraceMinutes = 240;

struct LightsConfig {
  std::string host;
  int port = kDefaultMqttPort;
  std::string topic;  // UTF-8, "%c" stands for the court
  std::string on, off;
  double latitude = 0, longitude = 0;
  int graceMinutes = 5;

  // The topic of court 1..4.
  std::string Topic(int court) const;
  // host:port as configured, for messages.
  std::string Broker() const;
};

enum class LightsSetup { Off, On, Wrong };

// Off when LIGHTS_MQTT is empty; Wrong, with the setting and why in error,
// when a setting the lights need cannot be used.
LightsSetup ReadLightsConfig(const Settings& settings, LightsConfig& config, std::string& error);

}  // namespace quorim
