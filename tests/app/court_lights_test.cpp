// The court lights of the two programs that own data, end to end: the club
// server and a local-mode terminal, each against a real mosquitto broker on
// loopback, deciding from --now in the club's time zone. A terminal without
// LIGHTS_MQTT does not load the MQTT library at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/background_program.h"
#include "core/day_board.h"
#include "support/mqtt_broker.h"
#include "support/row_names.h"

namespace quorim {
namespace {

using testing::BackgroundProgram;
using testing::Broker;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WaitForText;
using testing::WriteFileBytes;

// Tuesday 22 December 2026, 19:00 in Brussels: an hour and a half after sunset.
constexpr const char* kNow = "2026-12-22 19:00:00";
constexpr const char* kToday = "12-22-2026";

// Court 2 booked at 19:00 (slot 38) today, as the week file holds it.
void BookCourt2At1900(const TempDir& data) {
  const int slot = 38, court = 1;
  const std::size_t record = static_cast<std::size_t>(FirstRecordOfDay(kToday) - 1 + slot);
  std::string bytes((record + 1) * kWeekSlotRecordSize, '\0');
  bytes[record * kWeekSlotRecordSize + 34 + 2 * court] = 4;  // Status: ordinary booking
  WriteFileBytes(data.File(WeekFileBaseName(kToday)), bytes);
}

std::string Maps(int pid) { return ReadFileBytes("/proc/" + std::to_string(pid) + "/maps"); }

struct Program {
  const char* name;
  const char* path;
  const char* ready;  // on standard output once it runs
  const char* extraIni;
  friend void PrintTo(const Program& r, std::ostream* os) { *os << r.name; }
};

const Program kTerminal{"local terminal", QUORIM_CLIENT_BIN, "first paint", "CLIENT=FALSE\r\n"};

class ProgramLights : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    setenv("TZ", "Europe/Brussels", 1);
    setenv("QUORIM_FIRST_PAINT", "print", 1);
  }
  std::unique_ptr<BackgroundProgram> Start(const TempDir& data, const std::string& lights) {
    const Program& p = GetParam();
    WriteFileBytes(data.File("quorim.ini"), "[Settings]\r\nLOGLEVEL=3\r\nDISABLE_TOUCH=TRUE\r\nPORT=" +
                                                std::to_string(testing::FreeLoopbackPort()) + "\r\n" +
                                                p.extraIni + lights);
    auto program = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{p.path, "--data", data.path(), "--now", kNow}, data.File("out.txt"),
        data.File("err.txt"), false);
    EXPECT_TRUE(WaitForText(data.File("out.txt"), p.ready)) << ReadFileBytes(data.File("err.txt"));
    return program;
  }
};

TEST_P(ProgramLights, ThePublishedStatesFollowTheBookingsInTheDark) {
  Broker broker(testing::FreeLoopbackPort());
  ASSERT_TRUE(broker.Start());
  TempDir data;
  BookCourt2At1900(data);
  auto program = Start(data, "LIGHTS_MQTT=127.0.0.1:" + std::to_string(broker.port()) +
                                 "\r\nLIGHTS_LAT=50.85\r\nLIGHTS_LON=4.35\r\n");
  const auto held = testing::RetainedOnBroker(broker.port(), 4);
  ASSERT_EQ(held.size(), 4u) << ReadFileBytes(data.File("err.txt"));
  for (int c = 1; c <= 4; ++c) {
    const std::string topic = "quorim/court/" + std::to_string(c) + "/light";
    ASSERT_EQ(held.count(topic), 1u) << topic;
    EXPECT_EQ(held.at(topic).payload, c == 2 ? "ON" : "OFF") << topic;
    EXPECT_TRUE(held.at(topic).retained) << topic;
  }
  EXPECT_TRUE(WaitForText(data.File("Quorim.log"), "Lichten: verbonden met broker"));
  if (std::string(GetParam().path) == QUORIM_CLIENT_BIN) {
    EXPECT_NE(Maps(program->Pid()).find("libquorim_lights"), std::string::npos)
        << "the module, loaded for the lights";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramLights,
                         ::testing::Values(Program{"club server", QUORIM_SERVER_BIN, "luistert op poort", ""},
                                           kTerminal),
                         testing::NameOfRow());

// The club server links the libraries; the terminal loads them only for its lights.
class TerminalLights : public ProgramLights {};

TEST_P(TerminalLights, WithoutLightsNoMqttLibraryIsLoaded) {
  TempDir data;
  auto program = Start(data, "");
  ASSERT_TRUE(program->Started());
  const std::string maps = Maps(program->Pid());
  EXPECT_FALSE(maps.empty());
  EXPECT_EQ(maps.find("libmosquitto"), std::string::npos);
  EXPECT_EQ(maps.find("libquorim_lights"), std::string::npos);
  EXPECT_EQ(maps.find("libnova"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, TerminalLights, ::testing::Values(kTerminal), testing::NameOfRow());

}  // namespace
}  // namespace quorim
