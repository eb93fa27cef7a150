#pragma once
// The sky over libnova and the publisher over libmosquitto, made in this
// program (the club server, the lights module, tests).
#include "lights/lights_devices.h"

namespace quorim {

class DirectLightsMaker final : public LightsMaker {
 public:
  std::unique_ptr<Sky> MakeSky(double latitude, double longitude, std::string& error) override;
  std::unique_ptr<LightsPublisher> MakePublisher(const std::string& host, int port,
                                                 std::string& error) override;
};

}  // namespace quorim
