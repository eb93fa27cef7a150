// The notice of a changed day: raised once for each save of a day that
// landed, never for a save that wrote nothing or failed, nor in client mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/day_changes.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::FaultyFiles;
using testing::TestTerminal;

constexpr const char* kWednesday = "04-10-2013";

struct Notices {
  std::vector<std::string> days;
  explicit Notices(DayChanges& changes) {
    changes.Listen([this](const std::string& day) { days.push_back(day); });
  }
};

TEST(DayChanged, IsRaisedForEverySaveOfADayThatLandedAndOnlyThen) {
  TestTerminal tt;
  Terminal& t = tt.t();
  Notices heard(t.dayChanges);
  LoadDay(t, kWednesday);
  t.Day[20].Status[1] = 4;
  EXPECT_TRUE(SaveDay(t, kWednesday));
  EXPECT_TRUE(SaveDay(t, kWednesday));  // the file holds these bytes already
  EXPECT_EQ(heard.days, std::vector<std::string>{kWednesday});
}

TEST(DayChanged, IsNotRaisedWhenTheSaveFails) {
  FaultyFiles faulty(1);
  TestTerminal tt;
  Services s;
  s.files = &faulty;
  tt.UseServices(s);
  Terminal& t = tt.t();
  Notices heard(t.dayChanges);
  LoadDay(t, kWednesday);
  t.Day[20].Status[1] = 4;
  EXPECT_FALSE(SaveDay(t, kWednesday));
  EXPECT_TRUE(heard.days.empty());
}

TEST(DayChanged, IsNotRaisedInClientModeWhoseDaysTheServerOwns) {
  TestTerminal tt;
  Terminal& t = tt.t();
  t.settings.ClientMode = true;
  Notices heard(t.dayChanges);
  t.Day[20].Status[1] = 4;
  SaveDay(t, kWednesday);
  EXPECT_TRUE(heard.days.empty());
}

TEST(DayChanged, AListenerThatStopsAnotherOneMidNoticeIsRespected) {
  DayChanges changes;
  std::vector<int> calls;
  int second = 0;
  changes.Listen([&](const std::string&) {
    calls.push_back(1);
    changes.Stop(second);
  });
  second = changes.Listen([&](const std::string&) { calls.push_back(2); });
  changes.Raise(kWednesday);
  changes.Raise(kWednesday);
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace quorim
