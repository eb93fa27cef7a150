/*
 * Makes the real devices for the court lights; a publisher without a client is dropped and
 * reported as null.
 */
#include "lights/direct_lights_maker.h"

#include "lights/mqtt_publisher.h"
#include "lights/sun_sky.h"

namespace quorim {

std::unique_ptr<Sky> DirectLightsMaker::MakeSky(double latitude, double longitude, std::string&) {
  return std::make_unique<SunSky>(latitude, longitude);
}

std::unique_ptr<LightsPublisher> DirectLightsMaker::MakePublisher(const std::string& host, int port,
                                                                  std::string& error) {
  auto publisher = std::make_unique<MqttPublisher>(host, port, MqttPublisher::Timing{});
  // An unreachable broker is no error here: the publisher connects from its own thread and tells
  // of failures through its notes.
  if (publisher->Made()) return publisher;
  error = "libmosquitto maakt geen client";
  return nullptr;
}

}  // namespace quorim
