// Dark or not at a place and a local time, from libnova's sunrise and sunset,
// with the local time read in the place's own time zone as the terminal reads
// its clock. Sunrise and sunset of each row's day are given beside it.
#include "lights/sun_sky.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "lights/local_moment.h"
#include "support/row_names.h"

namespace quorim {
namespace {

// Sets TZ for one row and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

struct Place {
  const char* zone;
  double latitude, longitude;
};
constexpr Place kBrussels{"Europe/Brussels", 50.85, 4.35};
constexpr Place kTromso{"Europe/Oslo", 69.65, 18.96};
constexpr Place kSydney{"Australia/Sydney", -33.87, 151.21};
constexpr Place kLosAngeles{"America/Los_Angeles", 34.05, -118.24};

struct Row {
  const char* name;
  Place place;
  const char* monthFirst;
  const char* time;
  bool dark;
  friend void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }
};

class Darkness : public ::testing::TestWithParam<Row> {};

TEST_P(Darkness, FollowsSunsetAndSunriseOfThePlaceInItsTimeZone) {
  const Row& row = GetParam();
  TimeZone zone(row.place.zone);
  long long moment = 0;
  ASSERT_TRUE(LocalMoment(row.monthFirst, row.time, moment));
  EXPECT_EQ(SunSky(row.place.latitude, row.place.longitude).IsDark(moment), row.dark);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Darkness,
    ::testing::Values(
        // Midsummer in Brussels: up 05:27, down 21:58 (summer time).
        Row{"midsummer before sunrise", kBrussels, "06-21-2024", "05:15:00", true},
        Row{"midsummer after sunrise", kBrussels, "06-21-2024", "05:40:00", false},
        Row{"midsummer before sunset", kBrussels, "06-21-2024", "21:50:00", false},
        Row{"midsummer after sunset", kBrussels, "06-21-2024", "22:10:00", true},
        Row{"midsummer at midnight", kBrussels, "06-21-2024", "00:00:00", true},
        // Midwinter: up 08:41, down 16:37.
        Row{"midwinter before sunrise", kBrussels, "12-21-2024", "08:30:00", true},
        Row{"midwinter after sunrise", kBrussels, "12-21-2024", "08:50:00", false},
        Row{"midwinter before sunset", kBrussels, "12-21-2024", "16:30:00", false},
        Row{"midwinter after sunset", kBrussels, "12-21-2024", "16:45:00", true},
        // Summer time begins on 31 March: down 19:10 on the 30th, 20:12 on the 31st.
        Row{"evening before summer time", kBrussels, "03-30-2024", "19:45:00", true},
        Row{"the same evening hour in summer time", kBrussels, "03-31-2024", "19:45:00", false},
        Row{"morning before summer time", kBrussels, "03-30-2024", "06:50:00", false},
        Row{"the same morning hour in summer time", kBrussels, "03-31-2024", "06:50:00", true},
        // Summer time ends on 27 October: down 18:26 on the 26th, 17:24 on the 27th.
        Row{"evening of the last day of summer time", kBrussels, "10-26-2024", "18:00:00", false},
        Row{"the same evening hour in winter time", kBrussels, "10-27-2024", "18:00:00", true},
        // Far north: midnight sun and polar night.
        Row{"midnight sun at half past midnight", kTromso, "06-21-2024", "00:30:00", false},
        Row{"midnight sun at noon", kTromso, "06-21-2024", "12:00:00", false},
        Row{"polar night at noon", kTromso, "12-21-2024", "12:00:00", true},
        // Far from Greenwich, where a local day spans two UT days: Sydney
        // down 20:04, Los Angeles down 16:46, up 06:53.
        Row{"southern midsummer before sunset", kSydney, "12-21-2024", "19:45:00", false},
        Row{"southern midsummer after sunset", kSydney, "12-21-2024", "20:30:00", true},
        Row{"west of Greenwich before sunset", kLosAngeles, "12-21-2024", "16:30:00", false},
        Row{"west of Greenwich after sunset", kLosAngeles, "12-21-2024", "17:00:00", true},
        Row{"west of Greenwich before sunrise", kLosAngeles, "12-21-2024", "06:40:00", true}),
    testing::NameOfRow());

TEST(LocalMoment, ReadsTheClockInTheComputersTimeZone) {
  TimeZone zone("Europe/Brussels");
  long long winter = 0, summer = 0;
  ASSERT_TRUE(LocalMoment("12-22-2026", "19:00:00", winter));
  ASSERT_TRUE(LocalMoment("07-01-2026", "19:00", summer));
  EXPECT_EQ(winter, 1797962400);  // 18:00 UTC
  EXPECT_EQ(summer, 1782925200);  // 17:00 UTC
  long long unused = 0;
  EXPECT_FALSE(LocalMoment("13-01-2026", "19:00:00", unused));
  EXPECT_FALSE(LocalMoment("12-22-2026", "24:00:00", unused));
  EXPECT_FALSE(LocalMoment("", "", unused));
}

}  // namespace
}  // namespace quorim
