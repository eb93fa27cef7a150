// The lights component: what it publishes and when, from the software clock
// and the days it is given, and how seldom it reads those days.
#include "lights/court_lights.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "support/fake_lights.h"

namespace quorim {
namespace {

using testing::PublishedLog;
using testing::RecordingPublisher;
using testing::SkyState;
using Messages = std::vector<std::pair<std::string, std::string>>;

// The component runs against a hand-set clock, a map of days, a fake sky and a recording
// publisher, so a test changes one of them, ticks, and looks at what was published, read or
// logged. The lights work on these same objects, not on a snapshot of them, so a change made after
// SetUp counts at a following tick. They are declared last and so destroyed first, while the clock
// and the day notices they use still exist.
struct Lights : ::testing::Test {
  ClockState clock;
  DayChanges changes;
  SkyState sky;
  PublishedLog published;
  std::map<std::string, DayBoard> files;  // what the week files hold
  // Dates asked for, in order, failed attempts included.
  std::vector<std::string> reads;
  std::map<std::string, std::string> unreadable;
  std::vector<std::string> logged;
  std::unique_ptr<CourtLights> lights;

  void SetUp() override {
    LightsConfig c;
    c.host = "127.0.0.1";
    c.port = 1883;
    c.topic = "club/%c/light";
    c.on = "ON";
    c.off = "OFF";
    c.graceMinutes = 5;
    // The date is noted before the failure check, so retries of an unreadable day can be counted.
    // A date nobody booked gets an empty board from the map and reads as a day without bookings.
    auto read = [this](const std::string& date, DayBoard& day, std::string& error) {
      reads.push_back(date);
      if (unreadable.count(date)) {
        error = unreadable[date];
        return false;
      }
      day = files[date];
      return true;
    };
    auto log = [this](const std::string& m, const std::string& d) { logged.push_back(m + " | " + d); };
    lights = std::make_unique<CourtLights>(c, clock, read, changes, std::make_unique<testing::FakeSky>(sky),
                                           std::make_unique<RecordingPublisher>(published), log);
  }
  // Changes only the stored day. Once the lights have read that date, a test must also raise the
  // notice for it, or they keep deciding on the old copy. Slots are half hours from midnight (38
  // is 19:00) and courts count from 0, so court 1 here is topic club/2/light.
  void Book(const std::string& date, int slot, int court, int16 status = 4) {
    files[date][slot].Status[static_cast<std::size_t>(court)] = status;
  }
  // Ticks once and leaves the clock standing, so bare Tick calls afterwards fall in the same
  // minute.
  void At(const std::string& date, const std::string& time) {
    clock.ClockStarted = true;
    clock.ClockDate = date;
    clock.ClockTime = time;
    lights->Tick();
  }
  // Empties the log as it returns it, so each call shows only what was published since the one
  // before.
  Messages Take() { return std::exchange(published.messages, {}); }
};

TEST_F(Lights, TheFirstDecisionPublishesEveryCourtThenOnlyChanges) {
  Book("12-22-2026", 38, 1);  // court 2 at 19:00
  At("12-22-2026", "18:50:00");
  EXPECT_EQ(Take(), (Messages{{"club/1/light", "OFF"},
                              {"club/2/light", "OFF"},
                              {"club/3/light", "OFF"},
                              {"club/4/light", "OFF"}}));
  At("12-22-2026", "18:54:00");
  EXPECT_EQ(Take(), Messages{});
  At("12-22-2026", "18:55:00");
  EXPECT_EQ(Take(), (Messages{{"club/2/light", "ON"}}));
  // The booking lasts two slots, until 20:00, and the grace of 5 keeps the light on through 20:04.
  for (const char* time : {"19:00:00", "19:30:00", "20:04:00"}) At("12-22-2026", time);
  EXPECT_EQ(Take(), Messages{});
  At("12-22-2026", "20:05:00");
  EXPECT_EQ(Take(), (Messages{{"club/2/light", "OFF"}}));
}

TEST_F(Lights, ABookedCourtStaysDarkInDaylightAndLightsWhenTheSunIsDown) {
  Book("06-21-2026", 40, 0);
  sky.dark = false;
  At("06-21-2026", "20:00:00");
  EXPECT_EQ(Take().front(), (std::pair<std::string, std::string>{"club/1/light", "OFF"}));
  At("06-21-2026", "20:30:00");
  EXPECT_EQ(Take(), Messages{});
  sky.dark = true;  // the sun set at 20:30: the next minute decides
  At("06-21-2026", "20:31:00");
  EXPECT_EQ(Take(), (Messages{{"club/1/light", "ON"}}));
}

TEST_F(Lights, NothingBeforeTheClockHasStarted) {
  Book("12-22-2026", 38, 0);
  // Set by hand because At would also start the clock. A filled-in date and time alone must cause
  // neither a message nor a read.
  clock.ClockDate = "12-22-2026";
  clock.ClockTime = "19:00:00";
  lights->Tick();
  EXPECT_EQ(Take(), Messages{});
  EXPECT_EQ(reads.size(), 0u);
}

TEST_F(Lights, DaysAreReadOnceAndAgainOnlyWhenTheNoticeNamesThem) {
  At("12-22-2026", "19:00:00");
  // Yesterday and tomorrow are needed too: a 23:30 booking runs past midnight, and a 00:00 booking
  // lights up at 23:55 the evening before.
  EXPECT_EQ(reads, (std::vector<std::string>{"12-21-2026", "12-22-2026", "12-23-2026"}));
  for (int s = 1; s < 60; ++s) lights->Tick();  // a minute of ticks
  At("12-22-2026", "19:01:00");
  At("12-22-2026", "19:02:00");
  EXPECT_EQ(reads.size(), 3u);
  Take();

  changes.Raise("01-05-2027");  // a day the lights do not look at
  lights->Tick();
  EXPECT_EQ(reads.size(), 3u);

  // A booking lands; the notice only marks the day, the next tick reads it.
  Book("12-22-2026", 38, 3);
  changes.Raise("12-22-2026");
  EXPECT_EQ(reads.size(), 3u);
  EXPECT_EQ(Take(), Messages{});
  // The clock still says 19:02, so a raised day is read and decided on at once, without waiting
  // for the next minute.
  lights->Tick();
  EXPECT_EQ(reads.back(), "12-22-2026");
  EXPECT_EQ(reads.size(), 4u);
  EXPECT_EQ(Take(), (Messages{{"club/4/light", "ON"}}));
}

TEST_F(Lights, AtMidnightOnlyTheNewTomorrowIsReadAndLateBookingsRunOn) {
  Book("12-22-2026", 47, 0);  // 23:30 until 00:30
  Book("12-24-2026", 0, 1);   // the night after: 00:00
  At("12-22-2026", "23:59:00");
  Take();
  reads.clear();
  At("12-23-2026", "00:00:00");
  // The 22nd and 23rd were already read as today and tomorrow and only change places.
  EXPECT_EQ(reads, (std::vector<std::string>{"12-24-2026"}));
  EXPECT_EQ(Take(), Messages{});  // court 1 stays on
  At("12-23-2026", "00:35:00");
  EXPECT_EQ(Take(), (Messages{{"club/1/light", "OFF"}}));
  At("12-23-2026", "23:55:00");
  EXPECT_EQ(Take(), (Messages{{"club/2/light", "ON"}}));
}

TEST_F(Lights, AnUnreadableDayIsLoggedOnceAndTriedAgainEachMinuteNotEachTick) {
  Book("12-22-2026", 38, 0);
  unreadable["12-23-2026"] = "week5152.dat: Input/output error";
  At("12-22-2026", "19:00:00");
  EXPECT_EQ(Take().front(),
            (std::pair<std::string, std::string>{"club/1/light", "ON"}));  // the others decide
  // Thirty more ticks inside 19:00 add no read to the first three, of which the one for the 23rd
  // failed.
  for (int s = 0; s < 30; ++s) lights->Tick();
  EXPECT_EQ(reads.size(), 3u);
  At("12-22-2026", "19:01:00");
  At("12-22-2026", "19:02:00");
  // One retry at 19:01 and one at 19:02 make five, yet the log below holds a single line.
  EXPECT_EQ(reads.size(), 5u);
  EXPECT_EQ(logged, (std::vector<std::string>{"Lichten: dag niet leesbaar | 12-23-2026: "
                                              "week5152.dat: Input/output error"}));
  unreadable.clear();
  At("12-22-2026", "19:03:00");
  At("12-22-2026", "19:04:00");
  // The retry at 19:03 succeeds as the sixth read, so 19:04 needs none.
  EXPECT_EQ(reads.size(), 6u);
}

TEST_F(Lights, TheBrokersNotesGoToTheLogWithTheBroker) {
  published.notes = {{false, "Connection refused"}, {true, ""}};
  // The clock has not started here: notes are passed on even while nothing is decided yet.
  lights->Tick();
  EXPECT_EQ(logged,
            (std::vector<std::string>{"Lichten: broker onbereikbaar | 127.0.0.1:1883: Connection refused",
                                      "Lichten: verbonden met broker | 127.0.0.1:1883"}));
}

TEST_F(Lights, TheEndStopsListening) {
  lights.reset();
  // The notices outlive the lights, so destroying the lights must remove their listener, or this
  // call would reach a dead object.
  changes.Raise("12-22-2026");  // no listener left to call
  SUCCEED();
}

}  // namespace
}  // namespace quorim
