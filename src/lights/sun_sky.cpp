#include "lights/sun_sky.h"

#include <libnova/solar.h>

#include <cmath>

namespace quorim {
namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;

}  // namespace

bool SunSky::IsDark(long long unixSeconds) const {
  const double now = kUnixEpochJulianDay + static_cast<double>(unixSeconds) / 86400.0;
  // libnova gives the rise and the set within one UT day, so the last of them
  // before now is found in now's UT day or the one before. A day on which the
  // sun stays up or down (far north or south) decides by itself.
  const double dayStart = std::floor(now - 0.5) + 0.5;
  ln_lnlat_posn observer{longitude_, latitude_};
  for (int back = 0; back < 2; ++back) {
    ln_rst_time rst{};
    const int kind = ln_get_solar_rst(dayStart - back, &observer, &rst);
    if (kind != 0) return kind < 0;
    const bool rose = rst.rise <= now, set = rst.set <= now;
    if (rose && set) return rst.set > rst.rise;
    if (rose || set) return set;
  }
  return false;
}

}  // namespace quorim
