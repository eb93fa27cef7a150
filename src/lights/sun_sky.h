#pragma once
// Dark or not at the club's position, from the sun's rise and set times that
// libnova computes (standard horizon, the sun's upper limb with refraction).
#include "lights/lights_devices.h"

namespace quorim {

class SunSky final : public Sky {
 public:
  SunSky(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}
  bool IsDark(long long unixSeconds) const override;

 private:
  double latitude_, longitude_;
};

}  // namespace quorim
