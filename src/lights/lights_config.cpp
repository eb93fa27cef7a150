/*
 * Checks the light settings as text and turns them into a LightsConfig, stopping at the first one
 * that is wrong. Numbers count only when the whole text is used up. Fields are written along the
 * way, so after Wrong the config may be partly filled and only On means it is complete.
 */
#include "lights/lights_config.h"

#include <charconv>
#include <cmath>

#include "core/cp1252.h"

namespace quorim {
namespace {

constexpr const char* kCourtMark = "%c";

// A whole number in [low, high], nothing else in the text.
bool WholeIn(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no blanks and takes no plus sign, so "+5" and "5 " are refused. On failure
  // out keeps its value.
  if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high) return false;
  out = value;
  return true;
}

// Decimal degrees; a decimal comma is taken as the point.
bool DegreesIn(std::string text, double limit, double& out) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  // from_chars reads a minus sign but not a plus, so "+52,37" has become "52.37" by the time it is
  // parsed.
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan". The finite test is needed for the latter, since a
  // comparison with limit is false for NaN and would let it through.
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value) || std::fabs(value) > limit)
    return false;
  out = value;
  return true;
}

// "host:port", "host" (the MQTT port), "[v6 address]:port" or "[v6 address]".
bool SplitBroker(const std::string& text, std::string& host, int& port) {
  std::string rest;
  if (!text.empty() && text[0] == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos) return false;
    // "[::1]:1884" gives host "::1" and rest ":1884"; "[]" gives an empty host, which is refused
    // below.
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') return false;
  } else {
    const auto colon = text.find(':');
    // With two or more colons the whole text is the host, so an IPv6 address needs brackets to
    // carry a port.
    if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
      host = text;  // a bare IPv6 address
    } else {
      host = text.substr(0, colon);
      if (colon != std::string::npos) rest = text.substr(colon);
    }
  }
  if (host.empty() || host.find_first_of(" /") != std::string::npos) return false;
  port = kDefaultMqttPort;
  // rest still starts with its colon. "host:" is refused, because WholeIn then gets an empty text.
  return rest.empty() || WholeIn(rest.substr(1), 1, 65535, port);
}

}  // namespace

std::string LightsConfig::Topic(int court) const {
  std::string out;
  for (std::size_t i = 0; i < topic.size(); ++i) {
    // Each mark is replaced: "club/%c/lamp" for court 3 gives "club/3/lamp". The extra step of i
    // passes over the mark's second character.
    if (topic.compare(i, 2, kCourtMark) == 0) {
      out += std::to_string(court);
      ++i;
    } else {
      out += topic[i];
    }
  }
  return out;
}

std::string LightsConfig::Broker() const {
  // The brackets go back on, so that "::1" with port 1883 reads "[::1]:1883" and the port stays
  // apart from the address.
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

LightsSetup ReadLightsConfig(const Settings& s, LightsConfig& c, std::string& error) {
  // The ini reader hands over values without their surrounding blanks.
  const std::string& broker = s.LightsMqtt;
  // Decided first, so without a broker mistakes in the other light settings go unreported.
  if (broker.empty()) return LightsSetup::Off;
  auto wrong = [&](const std::string& why) {
    error = why;
    return LightsSetup::Wrong;
  };
  if (!SplitBroker(broker, c.host, c.port)) return wrong("LIGHTS_MQTT is geen host:poort: " + broker);
  // One topic per court, and a topic one may publish to (no wildcards).
  if (s.LightsTopic.find(kCourtMark) == std::string::npos)
    return wrong("LIGHTS_TOPIC mist %c (het terrein): " + s.LightsTopic);
  // The length 3 keeps the zero character in the set. The publisher hands the topic over as a C
  // string, which would end there.
  if (s.LightsTopic.find_first_of(std::string("+#\0", 3)) != std::string::npos)
    return wrong("LIGHTS_TOPIC mag geen + of # bevatten: " + s.LightsTopic);
  c.topic = Cp1252ToUtf8(s.LightsTopic);
  c.on = s.LightsOn;
  c.off = s.LightsOff;
  if (s.LightsLatitude.empty() || s.LightsLongitude.empty())
    return wrong("LIGHTS_LAT en LIGHTS_LON (de plaats van de club) ontbreken");
  if (!DegreesIn(s.LightsLatitude, 90, c.latitude))
    return wrong("LIGHTS_LAT is geen breedtegraad (-90 tot 90): " + s.LightsLatitude);
  if (!DegreesIn(s.LightsLongitude, 180, c.longitude))
    return wrong("LIGHTS_LON is geen lengtegraad (-180 tot 180): " + s.LightsLongitude);
  if (!WholeIn(s.LightsGrace, 0, kMaxGraceMinutes, c.graceMinutes))
    return wrong("LIGHTS_GRACE is geen aantal minuten (0 tot 240): " + s.LightsGrace);
  return LightsSetup::On;
}

}  // namespace quorim
