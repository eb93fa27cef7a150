// The court lights in the terminal: made from the settings by the data owner
// only, ticked with the board, told of bookings by the "day changed" notice,
// and never a word on the board about them.
#include "terminal/court_lights_wiring.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "board/board_screen.h"
#include "core/configuration.h"
#include "core/member_record.h"
#include "support/fake_lights.h"
#include "support/test_terminal.h"
#include "terminal/startup.h"
#include "wire/served_requests.h"

namespace quorim {
namespace {

using testing::FakeLightsMaker;
using testing::ReadFileBytes;
using testing::TestTerminal;
using testing::WriteFileBytes;
using Messages = std::vector<std::pair<std::string, std::string>>;

const std::string kLights =
    "LOGLEVEL=3\r\nLIGHTS_MQTT=127.0.0.1\r\nLIGHTS_LAT=50.85\r\nLIGHTS_LON=4.35\r\nLIGHTS_TOPIC=baan/%c\r\n";

// A member valid for years, no turn card.
void ValidMember(Terminal& t, int n) {
  MemberRecord& m = t.Members[n];
  SetField(m.Name, "Marc Lid");
  m.Kind = kMember;
  m.TurnLimit = -1;
  SetField(m.ValidFrom, "01-01-2000");
  SetField(m.ValidUntil, "31-12-2030");
}

// Wednesday 10 April 2013, 20:55.
struct LitTerminal {
  FakeLightsMaker maker;
  TestTerminal tt{{2013, 4, 10, 20, 55, 0}};
  explicit LitTerminal(const std::string& ini, std::ostream* echo = nullptr) {
    Services services;
    services.lights = &maker;
    services.logEcho = echo;
    tt.UseServices(services);
    WriteFileBytes(tt.dir.File("quorim.ini"), "[Settings]\r\n" + ini);
  }
  Terminal& t() { return tt.t(); }
  std::string Log() { return ReadFileBytes(tt.dir.File("Quorim.log")); }
};

TEST(CourtLightsWiring, ALocalTerminalSwitchesTheLightsOfWhatIsBooked) {
  LitTerminal lt(kLights);
  ASSERT_TRUE(PrepareTerminal(lt.t()));
  EXPECT_EQ(lt.maker.asked, (std::vector<std::string>{"sky 50.850000 4.350000", "publisher 127.0.0.1 1883"}));
  ASSERT_TRUE(lt.t().lights);
  OneSecondTick(lt.t());  // the tick starts the clock; the lights decide with it
  EXPECT_EQ(lt.maker.published.messages,
            (Messages{{"baan/1", "OFF"}, {"baan/2", "OFF"}, {"baan/3", "OFF"}, {"baan/4", "OFF"}}));
  lt.maker.published.messages.clear();

  // Another terminal books court 2 at 21:00 through this one.
  ValidMember(lt.t(), 7);
  ReservationRequest r;
  r.DayFirst = "10-04-2013";
  r.Member = 7;
  r.Slot = 42;
  r.Court = 1;
  ASSERT_EQ(lt.t().ServeReservation(r), (std::vector<std::string>{"04-10-2013"}));
  OneSecondTick(lt.t());
  EXPECT_EQ(lt.maker.published.messages, (Messages{{"baan/2", "ON"}}));

  // A broker outage is logged, not shown.
  lt.maker.published.notes = {{false, "Connection refused"}};
  OneSecondTick(lt.t());
  EXPECT_NE(lt.Log().find("Lichten: broker onbereikbaar   127.0.0.1:1883: Connection refused"),
            std::string::npos)
      << lt.Log();
  EXPECT_NE(lt.Log().find("Lichten gestart"), std::string::npos);
  EXPECT_TRUE(lt.tt.ui.messages.empty());
}

TEST(CourtLightsWiring, WithoutLightsMqttNothingIsMade) {
  LitTerminal lt("LOGLEVEL=3\r\nLIGHTS_LAT=50.85\r\nLIGHTS_LON=4.35\r\n");
  ASSERT_TRUE(PrepareTerminal(lt.t()));
  EXPECT_TRUE(lt.maker.asked.empty());
  EXPECT_FALSE(lt.t().lights);
  EXPECT_EQ(lt.Log(), "");
}

TEST(CourtLightsWiring, AClientModeTerminalNeverSwitchesLights) {
  LitTerminal lt("CLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=4000\r\n" + kLights);
  ASSERT_TRUE(ReadConfiguration(lt.t().settings));
  StartCourtLights(lt.t());
  EXPECT_TRUE(lt.maker.asked.empty());
  EXPECT_FALSE(lt.t().lights);
}

TEST(CourtLightsWiring, AWrongSettingOrNoPublisherLeavesTheLightsOffWithALogLine) {
  struct Row {
    const char* ini;
    const char* refusal;
    const char* line;
  } rows[] = {
      {"LOGLEVEL=3\r\nLIGHTS_MQTT=127.0.0.1\r\nLIGHTS_LAT=50.85\r\n", "",
       "Lichten uit: foute instelling  LIGHTS_LAT en LIGHTS_LON (de plaats van de club) ontbreken"},
      {kLights.c_str(), "geen lichtenmodule: not found", "Lichten uit: niet beschikbaar  geen lichtenmodule"},
  };
  for (const Row& row : rows) {
    LitTerminal lt(row.ini);
    lt.maker.refusal = row.refusal;
    ASSERT_TRUE(PrepareTerminal(lt.t())) << row.ini;
    EXPECT_FALSE(lt.t().lights) << row.ini;
    EXPECT_NE(lt.Log().find(row.line), std::string::npos) << lt.Log();
    EXPECT_TRUE(lt.tt.ui.messages.empty()) << row.ini;
  }
}

// As the programs run: the log echoes on standard error, where a problem
// must stand once, not once from the lights and once from the log.
TEST(CourtLightsWiring, AProblemIsOneLineOnStandardErrorWhenTheLogEchoesThere) {
  std::ostringstream err;
  std::streambuf* const before = std::cerr.rdbuf(err.rdbuf());
  {
    LitTerminal lt("LOGLEVEL=3\r\nLIGHTS_MQTT=127.0.0.1\r\nLIGHTS_LAT=50.85\r\n", &std::cerr);
    PrepareTerminal(lt.t());
  }
  std::cerr.rdbuf(before);
  const std::string said = err.str();
  const std::size_t first = said.find("foute instelling");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("foute instelling", first + 1), std::string::npos) << said;
}

}  // namespace
}  // namespace quorim
