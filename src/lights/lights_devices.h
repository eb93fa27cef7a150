#pragma once
// What the court lights reach outside the program: the sky over the club (is
// it dark now?) and the relays' broker (one retained message per court). Both
// are interfaces, so that the decisions are tested with fakes and the real
// ones (libnova, libmosquitto) are made only when the lights are on.
#include <memory>
#include <string>
#include <vector>

namespace quorim {

class Sky {
 public:
  virtual ~Sky() = default;
  // Between sunset and sunrise at the club at this moment (seconds since 1970 UTC).
  virtual bool IsDark(long long unixSeconds) const = 0;
};

// A change of the broker connection, told once: the first failure of an
// outage (with why), and the connection made at the start or after one.
struct LinkNote {
  bool connected = false;
  std::string detail;
};

class LightsPublisher {
 public:
  virtual ~LightsPublisher() = default;
  // Retained, QoS 1. Never blocks: the message goes out from the publisher's
  // own thread, and the last payload of every topic goes out again after each
  // reconnect.
  virtual void Publish(const std::string& topic, const std::string& payload) = 0;
  // The notes since the last call, oldest first.
  virtual std::vector<LinkNote> TakeNotes() = 0;
};

// Makes the real sky and publisher; null, with why in error, when one cannot
// be had.
class LightsMaker {
 public:
  virtual ~LightsMaker() = default;
  virtual std::unique_ptr<Sky> MakeSky(double latitude, double longitude, std::string& error) = 0;
  virtual std::unique_ptr<LightsPublisher> MakePublisher(const std::string& host, int port,
                                                         std::string& error) = 0;
};

// Unset: the program has no lights (a setting for them is reported, not used).
struct LightsServices {
  LightsMaker* lights = nullptr;
};

}  // namespace quorim
