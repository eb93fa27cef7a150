/*
 * Drives opening and closing of the touch reader against a scripted library that counts its calls
 * and hands out prepared results. Opening reads the port settings, asks for a session, sets up the
 * bus and then starts the poll timer; a failure on the way shows message boxes and leaves the
 * timer off. The tests read the outcome from the library's counters, the terminal's session
 * number, the timers and the recorded boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "touch/touch_reader.h"
#include "touch_fakes.h"

namespace quorim::testing {
namespace {

class OpenTouchReaderTest : public ::testing::Test {
 protected:
  // The library is declared before the terminal that holds its address, so it is destroyed after
  // it.
  OpenTouchReaderTest() : tt(&lib) {}
  // The count comes first because indexing the map would add an entry for a timer that was not
  // set.
  bool Polling() { return tt.ui.timers.count(TimerId::TouchPoll) && tt.ui.timers[TimerId::TouchPoll]; }

  ScriptedTouchLibrary lib;
  TouchTerminal tt;
};

TEST_F(OpenTouchReaderTest, StartsPollingOnTheConfiguredPort) {
  WriteFileBytes(tt.dir.File("touch.ini"), "[TMEX]\nDefaultPortNum=3\nDefaultPortType=6\n");
  lib.sessionDefault = 42;
  OpenTouchReader(tt.t());
  EXPECT_EQ(lib.versionCalls, 1);
  EXPECT_EQ(lib.typeVersionCalls, 1);
  EXPECT_EQ(lib.typeVersionPort, 6);
  EXPECT_EQ(lib.startPortNumber, 3);
  EXPECT_EQ(lib.startPortType, 6);
  EXPECT_EQ(lib.setupCalls, 1);
  EXPECT_EQ(tt.t().touch.TouchSession, 42);
  EXPECT_TRUE(Polling());
  EXPECT_TRUE(tt.ui.messageBoxes.empty());
}

TEST_F(OpenTouchReaderTest, DefaultPortsWithoutSettingsFile) {
  // The 9 left in the terminal must not survive: without a settings file opening goes back to port
  // 1, type 1.
  tt.t().touch.TouchPortNumber = 9;
  OpenTouchReader(tt.t());
  EXPECT_EQ(lib.startPortNumber, 1);
  EXPECT_EQ(lib.startPortType, 1);
}

TEST_F(OpenTouchReaderTest, SessionRequestRepeatedUntilGranted) {
  // The fourth call finds the script empty and gets the default 7. The -1 shows that a negative
  // answer is no session either.
  lib.sessionResults = {0, -1, 0};
  lib.sessionDefault = 7;
  OpenTouchReader(tt.t());
  EXPECT_EQ(lib.startCalls, 4);
  EXPECT_EQ(tt.t().touch.TouchSession, 7);
  EXPECT_TRUE(Polling());
}

TEST_F(OpenTouchReaderTest, SessionNeverGrantedGivesUpWithAMessage) {
  lib.sessionDefault = 0;
  OpenTouchReader(tt.t());
  EXPECT_EQ(lib.startCalls, 50);
  EXPECT_EQ(lib.setupCalls, 0);
  EXPECT_FALSE(Polling());
  ASSERT_EQ(tt.ui.messageBoxes.size(), 1u);
  EXPECT_EQ(tt.ui.messageBoxes[0], "Error: No session on touch port 1! Touch keys are not read.");
  // Closing after a failed open must not end a session that was not granted.
  CloseTouchReader(tt.t());
  EXPECT_EQ(lib.endCalls, 0);
}

struct SetupCase {
  const char* name;
  int16 first, second;
  std::vector<std::string> boxes;
  bool polling;
  friend void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << "TMSetup " << c.first << " then " << c.second;
  }
};

class TouchSetupFailureTest : public OpenTouchReaderTest,
                              public ::testing::WithParamInterface<SetupCase> {};

TEST_P(TouchSetupFailureTest, SecondAttemptAfterTheMessage) {
  // The second box quotes the result of the second attempt, and polling depends on that attempt
  // alone. With 2 and then -1 neither counts as success, since only 1 does.
  lib.setupResults = {GetParam().first, GetParam().second};
  OpenTouchReader(tt.t());
  EXPECT_EQ(lib.setupCalls, 2);
  EXPECT_EQ(tt.ui.messageBoxes, GetParam().boxes);
  EXPECT_EQ(Polling(), GetParam().polling);
}

INSTANTIATE_TEST_SUITE_P(
    Results, TouchSetupFailureTest,
    ::testing::Values(
        SetupCase{"SecondAttemptSucceeds", 0, 1,
                  {"Error: Failed to setup MicroLan! Trying again.", "TMSetup = 1"}, true},
        SetupCase{"BothAttemptsFail", 0, 0,
                  {"Error: Failed to setup MicroLan! Trying again.", "TMSetup = 0"}, false},
        SetupCase{"AnyResultButOneIsAFailure", 2, -1,
                  {"Error: Failed to setup MicroLan! Trying again.", "TMSetup = -1"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OpenTouchReaderTest, CloseStopsPollingAndEndsTheSessionOnce) {
  lib.sessionDefault = 5;
  OpenTouchReader(tt.t());
  CloseTouchReader(tt.t());
  EXPECT_FALSE(Polling());
  EXPECT_EQ(lib.endCalls, 1);
  EXPECT_EQ(lib.endedSession, 5);
  // A second close finds no open session, so the count of ended sessions stays at 1.
  CloseTouchReader(tt.t());
  EXPECT_EQ(lib.endCalls, 1);
}

TEST_F(OpenTouchReaderTest, CloseWithoutOpenIsHarmless) {
  CloseTouchReader(tt.t());
  EXPECT_EQ(lib.endCalls, 0);
  EXPECT_FALSE(Polling());
}

TEST(TouchReaderWithoutLibrary, NothingHappens) {
  TestTerminal tt;
  OpenTouchReader(tt.t());
  PollTouchReader(tt.t());
  CloseTouchReader(tt.t());
  // Indexing yields false for a timer that has no entry, so this holds whether the timer was
  // stopped or not set.
  EXPECT_FALSE(tt.ui.timers[TimerId::TouchPoll]);
  EXPECT_TRUE(tt.ui.messageBoxes.empty());
  EXPECT_EQ(tt.t().session.BoardClickMode, 0);
}

}  // namespace
}  // namespace quorim::testing
