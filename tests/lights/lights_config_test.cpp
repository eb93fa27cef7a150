// The lights' settings from quorim.ini: defaults, what is accepted, and a
// clear reason for what is not.
#include "lights/lights_config.h"

#include <gtest/gtest.h>

#include "core/configuration.h"
#include "support/row_names.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

// Goes through a real quorim.ini and ReadConfiguration, so blanks, empty values and single-byte
// letters reach the lights' settings as they would from a file. The check is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
Settings Read(const std::string& lines) {
  TempDir dir;
  WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\n" + lines);
  Settings s;
  s.DataDirectory = dir.path();
  EXPECT_TRUE(ReadConfiguration(s));
  return s;
}

// A valid position to add to the lines under test, so that a missing place is not what gets them
// refused. It must stay above the rows that use it, as globals in one file are initialised in
// order.
const std::string kPlace = "LIGHTS_LAT=50.85\r\nLIGHTS_LON=4.35\r\n";

TEST(LightsConfig, NoBrokerIsNoLights) {
  LightsConfig c;
  std::string error;
  // The position alone does not switch the lights on. A missing broker and one of only blanks are
  // both Off, which is no mistake, so the error stays empty.
  EXPECT_EQ(ReadLightsConfig(Read(kPlace), c, error), LightsSetup::Off);
  EXPECT_EQ(ReadLightsConfig(Read("LIGHTS_MQTT=  \r\n" + kPlace), c, error), LightsSetup::Off);
  EXPECT_EQ(error, "");
}

TEST(LightsConfig, DefaultsForTheTopicPayloadsAndGrace) {
  LightsConfig c;
  std::string error;
  // An empty value is the default, as a missing one.
  ASSERT_EQ(ReadLightsConfig(Read("LIGHTS_MQTT=192.168.10.7:1884\r\nLIGHTS_ON=\r\n" + kPlace), c, error),
            LightsSetup::On)
      << error;
  EXPECT_EQ(c.host, "192.168.10.7");
  EXPECT_EQ(c.port, 1884);
  // Topic takes the court number as people count it, from 1 to 4, and puts it in place of %c.
  EXPECT_EQ(c.Topic(1), "quorim/court/1/light");
  EXPECT_EQ(c.Topic(4), "quorim/court/4/light");
  EXPECT_EQ(c.on, "ON");
  EXPECT_EQ(c.off, "OFF");
  EXPECT_DOUBLE_EQ(c.latitude, 50.85);
  EXPECT_DOUBLE_EQ(c.longitude, 4.35);
  EXPECT_EQ(c.graceMinutes, 5);
  EXPECT_EQ(c.Broker(), "192.168.10.7:1884");
}

TEST(LightsConfig, ATasmotaSetup) {
  LightsConfig c;
  std::string error;
  ASSERT_EQ(ReadLightsConfig(Read("LIGHTS_MQTT=hub.club\r\nLIGHTS_TOPIC=cmnd/baan%c/POWER\r\n"
                                  "LIGHTS_ON=1\r\nLIGHTS_OFF=0\r\nLIGHTS_LAT=-33,87\r\nLIGHTS_LON=+151.21\r\n"
                                  "LIGHTS_GRACE=0\r\n"),
                             c, error),
            LightsSetup::On)
      << error;
  // The broker was given without a port.
  EXPECT_EQ(c.port, kDefaultMqttPort);
  EXPECT_EQ(c.Topic(2), "cmnd/baan2/POWER");
  EXPECT_EQ(c.on, "1");
  EXPECT_EQ(c.off, "0");
  EXPECT_DOUBLE_EQ(c.latitude, -33.87);  // a decimal comma is read as the point
  // A leading plus sign is accepted.
  EXPECT_DOUBLE_EQ(c.longitude, 151.21);
  // A grace of 0 is a setting of its own and must not fall back to the default of 5.
  EXPECT_EQ(c.graceMinutes, 0);
}

TEST(LightsConfig, TopicsAreUtf8AndIPv6BrokersInBrackets) {
  LightsConfig c;
  std::string error;
  ASSERT_EQ(
      ReadLightsConfig(Read("LIGHTS_MQTT=[fd00::5]:1883\r\nLIGHTS_TOPIC=caf\xe9/%c/licht/%c\r\n" + kPlace), c,
                       error),
      LightsSetup::On)
      << error;
  // The brackets only keep the colons of the address apart from the one before the port. The host
  // is stored without them, and Broker puts them back.
  EXPECT_EQ(c.host, "fd00::5");
  EXPECT_EQ(c.Broker(), "[fd00::5]:1883");
  // The single byte E9 from the file becomes the two UTF-8 bytes C3 A9, and every %c is replaced,
  // not just the first.
  EXPECT_EQ(c.Topic(3), "caf\xc3\xa9/3/licht/3");
}

// The error is the complete text expected, including the value that was refused.
struct WrongRow {
  const char* name;
  std::string lines;
  std::string error;
  friend void PrintTo(const WrongRow& r, std::ostream* os) { *os << r.name; }
};

class LightsConfigWrong : public ::testing::TestWithParam<WrongRow> {};

// Wrong is kept apart from Off: a broker was named, so the club wants lights and has to be told
// which setting stops them.
TEST_P(LightsConfigWrong, IsRefusedWithTheSettingAndWhy) {
  LightsConfig c;
  std::string error;
  EXPECT_EQ(ReadLightsConfig(Read(GetParam().lines), c, error), LightsSetup::Wrong);
  EXPECT_EQ(error, GetParam().error);
}

// Each row has one mistake, with the rest valid or left at its default, so the message can only
// come from that mistake. 70000 is above 65535, the highest port. The wildcard row does contain
// %c, so it gets past the missing-court check; MQTT allows + and # in subscriptions but not in a
// topic published to. Numbers must fill the whole value, so "5 min" is refused as well as 1440,
// which is above 240. With only a latitude given, the message names both coordinates.
INSTANTIATE_TEST_SUITE_P(
    Rows, LightsConfigWrong,
    ::testing::Values(
        WrongRow{"a port that is no port", "LIGHTS_MQTT=hub:70000\r\n" + kPlace,
                 "LIGHTS_MQTT is geen host:poort: hub:70000"},
        WrongRow{"no host", "LIGHTS_MQTT=:1883\r\n" + kPlace, "LIGHTS_MQTT is geen host:poort: :1883"},
        WrongRow{"a topic without the court", "LIGHTS_MQTT=hub\r\nLIGHTS_TOPIC=relays/all\r\n" + kPlace,
                 "LIGHTS_TOPIC mist %c (het terrein): relays/all"},
        WrongRow{"a topic with a wildcard", "LIGHTS_MQTT=hub\r\nLIGHTS_TOPIC=court/%c/#\r\n" + kPlace,
                 "LIGHTS_TOPIC mag geen + of # bevatten: court/%c/#"},
        WrongRow{"no position", "LIGHTS_MQTT=hub\r\nLIGHTS_LAT=50.85\r\n",
                 "LIGHTS_LAT en LIGHTS_LON (de plaats van de club) ontbreken"},
        WrongRow{"a latitude past the pole", "LIGHTS_MQTT=hub\r\nLIGHTS_LAT=91\r\nLIGHTS_LON=4\r\n",
                 "LIGHTS_LAT is geen breedtegraad (-90 tot 90): 91"},
        WrongRow{"a longitude in words", "LIGHTS_MQTT=hub\r\nLIGHTS_LAT=50\r\nLIGHTS_LON=4 oost\r\n",
                 "LIGHTS_LON is geen lengtegraad (-180 tot 180): 4 oost"},
        WrongRow{"a grace that is no number", "LIGHTS_MQTT=hub\r\nLIGHTS_GRACE=5 min\r\n" + kPlace,
                 "LIGHTS_GRACE is geen aantal minuten (0 tot 240): 5 min"},
        WrongRow{"a grace of a day", "LIGHTS_MQTT=hub\r\nLIGHTS_GRACE=1440\r\n" + kPlace,
                 "LIGHTS_GRACE is geen aantal minuten (0 tot 240): 1440"}),
    testing::NameOfRow());

}  // namespace
}  // namespace quorim
