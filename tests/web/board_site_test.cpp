// What the page answers, from a fixture day held in memory: the day's JSON
// byte for byte with names and without, the status of every path, the range
// of days the board allows, and the bounds on open connections.
#include "web/board_site.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/computer_clock.h"
#include "support/row_names.h"
#include "web/page_fixtures.h"

namespace quorim {
namespace {

using testing::SplitResponse;

// Days are keyed month first, so this is the day that the web paths call 2013-04-10.
constexpr const char* kWednesday = "04-10-2013";  // Wednesday 10 April 2013, today

// Today's fixture: an ordinary confirmed booking with a fellow player and a
// confirmed lesson at 10:00, an event at 18:30, a booking of a kind the
// board does not know at 20:30 whose holder's name needs escaping.
DayBoard FixtureDay() {
  // A slot is half an hour counted from midnight: 20 * 30 minutes is 10:00, 37 gives 18:30 and 41
  // gives 20:30. Players holds four places per court, so court c starts at c * 4: court 2 has its
  // first player at 8, court 3 at 12. The confirmed flag is a bit added to the kind in Status.
  DayBoard day;
  // All records are made free first, so the expected JSON can list just the three slots filled
  // below.
  for (auto& r : day.records) r = WeekSlotRecord::Free();
  day[20].Status[0] = 4 | kConfirmedFlag;
  day[20].Players[0] = 4;
  day[20].Players[1] = 2;
  day[20].Status[2] = 6 | kConfirmedFlag;
  day[20].Players[8] = 3;
  day[20].Players[9] = 7;  // a lesson names only its coach
  day[37].Status[3] = 7;
  day[37].Players[12] = 6;
  day[41].Status[1] = 9 | kConfirmedFlag;
  day[41].Players[4] = 9;
  return day;
}

// Holds the data in memory and hands it to the site through callbacks that refer back to the
// fixture. A change to the clock or to unreadable therefore reaches a site already made, and no
// site may outlive its fixture.
struct Site : ::testing::Test {
  ManualClock clock{{2013, 4, 10, 9, 5, 0}};
  std::map<std::string, DayBoard> days{{kWednesday, FixtureDay()}};
  // Names are single-byte Latin-1 text: \xE9 is an accented e, which the page must send as UTF-8.
  // The literal is split after it because the following e would otherwise be read as another hex
  // digit.
  std::map<int, std::string> names{{2, "Jens Jeugd"},
                                   {3, "Lotte Lesgever"},
                                   {4, "Marc Lid"},
                                   {6, "Clubfeest"},
                                   {7, "Bea Beurtenkaart"},
                                   {9,
                                    "Ren\xE9"
                                    "e \"R\" <P>"}};
  bool unreadable = false;
  // Stands in for every day without an entry in the map. It is a member because the day callback
  // returns a pointer, which must stay valid after the call.
  DayBoard freeDay = [] {
    DayBoard d;
    for (auto& r : d.records) r = WeekSlotRecord::Free();
    return d;
  }();

  PageSources Sources() {
    PageSources s;
    // A null pointer together with an error text means that the day could not be read; a day
    // without bookings gives the free day instead.
    s.day = [this](const std::string& monthFirst, std::string& error) -> const DayBoard* {
      if (unreadable) {
        error = "week1315.dat: I/O error";
        return nullptr;
      }
      const auto it = days.find(monthFirst);
      return it == days.end() ? &freeDay : &it->second;
    };
    s.name = [this](int member) { return names.count(member) ? names.at(member) : std::string(); };
    s.clock = &clock;
    return s;
  }
  BoardSite MakeSite(bool showNames) { return BoardSite(Sources(), showNames, LoopbackOnly()); }
};

// Free courts are written out too, so a court's place in the array tells its number.
const std::string kFree = R"({"kind":0,"confirmed":false,"players":[]})";

TEST_F(Site, GivesTheDayAsJsonByteForByteWithTheNamesAsTheBoardShowsThem) {
  BoardSite site = MakeSite(true);
  const testing::HttpParts reply = SplitResponse(site.Answer("GET", "/api/day/2013-04-10").bytes);
  ASSERT_EQ(reply.status, 200);
  EXPECT_TRUE(testing::HasHeader(reply, "Content-Type: application/json; charset=utf-8"));
  // The length counts bytes, not characters: the accented capital counts for two.
  EXPECT_TRUE(testing::HasHeader(reply, "Content-Length: " + std::to_string(reply.body.size())));
  EXPECT_TRUE(testing::HasHeader(reply, "Cache-Control: no-store"));
  EXPECT_EQ(reply.body, R"({"date":"2013-04-10","title":"Woensdag 10 April 2013","today":"2013-04-10",)"
                        R"("previous":"2013-04-09","next":"2013-04-11","names":true,"slots":[)"
                        R"({"slot":20,"start":"10:00","end":"11:00","courts":[)"
                        R"({"kind":4,"confirmed":true,"players":["MARC LID","Jens Jeugd"]},)" +
                            kFree + R"(,{"kind":6,"confirmed":true,"players":["Lotte Lesgever"]},)" + kFree +
                            "]}," + R"({"slot":37,"start":"18:30","end":"19:30","courts":[)" + kFree + "," +
                            kFree + "," + kFree +
                            R"(,{"kind":7,"confirmed":false,"players":["Clubfeest"]}]},)" +
                            R"({"slot":41,"start":"20:30","end":"21:30","courts":[)" + kFree +
                            ",{\"kind\":9,\"confirmed\":true,\"players\":[\"REN\xC3\x89"
                            "E \\\"R\\\" \\u003cP\\u003e\"]}," +
                            kFree + "," + kFree + "]}]}");
}

TEST_F(Site, WithoutNamesGivesOnlyTheKindsAndTheirConfirmation) {
  BoardSite site = MakeSite(false);
  const testing::HttpParts reply = SplitResponse(site.Answer("GET", "/api/day/2013-04-10").bytes);
  ASSERT_EQ(reply.status, 200);
  // Same slots and courts as with names, but the players arrays are empty, even for the event.
  EXPECT_EQ(reply.body, R"({"date":"2013-04-10","title":"Woensdag 10 April 2013","today":"2013-04-10",)"
                        R"("previous":"2013-04-09","next":"2013-04-11","names":false,"slots":[)"
                        R"({"slot":20,"start":"10:00","end":"11:00","courts":[)"
                        R"({"kind":4,"confirmed":true,"players":[]},)" +
                            kFree + R"(,{"kind":6,"confirmed":true,"players":[]},)" + kFree + "]}," +
                            R"({"slot":37,"start":"18:30","end":"19:30","courts":[)" + kFree + "," + kFree +
                            "," + kFree + R"(,{"kind":7,"confirmed":false,"players":[]}]},)" +
                            R"({"slot":41,"start":"20:30","end":"21:30","courts":[)" + kFree +
                            R"(,{"kind":9,"confirmed":true,"players":[]},)" + kFree + "," + kFree + "]}]}");
}

struct PathCase {
  const char* name;
  const char* method;
  const char* path;
  int status;
  const char* type;  // Content-Type of a 200
};

// Site is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Paths : public Site, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, AnswerWithTheirStatus) {
  const PathCase& c = GetParam();
  BoardSite site = MakeSite(true);
  const WebReply reply = site.Answer(c.method, c.path);
  const testing::HttpParts parts = SplitResponse(reply.bytes);
  EXPECT_EQ(parts.status, c.status);
  EXPECT_FALSE(reply.live);
  EXPECT_TRUE(testing::HasHeader(parts, "Connection: close"));
  // A row with a null type leaves the content type unchecked.
  if (c.type) {
    EXPECT_TRUE(testing::HasHeader(parts, std::string("Content-Type: ") + c.type)) << parts.head;
  }
  // Compares both ways: a 405 must name GET as the allowed method, and the other answers must not
  // carry that header.
  EXPECT_EQ(testing::HasHeader(parts, "Allow: GET"), c.status == 405);
}

// Today is Wednesday 10 April 2013 in week 15: the board goes back to the
// Monday of week 14 and ahead to the Sunday of week 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paths,
    ::testing::Values(PathCase{"the page", "GET", "/", 200, "text/html; charset=utf-8"},
                      PathCase{"its style", "GET", "/board.css", 200, "text/css; charset=utf-8"},
                      PathCase{"its script", "GET", "/board.js", 200, "text/javascript; charset=utf-8"},
                      PathCase{"the first day back", "GET", "/api/day/2013-04-01", 200, nullptr},
                      PathCase{"the day before it", "GET", "/api/day/2013-03-31", 404, nullptr},
                      PathCase{"the last day ahead", "GET", "/api/day/2013-05-12", 200, nullptr},
                      PathCase{"the day after it", "GET", "/api/day/2013-05-13", 404, nullptr},
                      PathCase{"a day of another year", "GET", "/api/day/2014-04-10", 404, nullptr},
                      PathCase{"a date that does not exist", "GET", "/api/day/2013-02-30", 400, nullptr},
                      PathCase{"a month of one digit", "GET", "/api/day/2013-4-10", 400, nullptr},
                      PathCase{"a day-first date", "GET", "/api/day/10-04-2013", 400, nullptr},
                      PathCase{"no date", "GET", "/api/day/", 400, nullptr},
                      PathCase{"more after the date", "GET", "/api/day/2013-04-10/x", 400, nullptr},
                      PathCase{"an unknown path", "GET", "/leden.dat", 404, nullptr},
                      PathCase{"a path in capitals", "GET", "/API/DAY/2013-04-10", 404, nullptr},
                      PathCase{"a post", "POST", "/", 405, nullptr},
                      PathCase{"a head", "HEAD", "/api/day/2013-04-10", 405, nullptr}),
    testing::NameOfRow());

TEST_F(Site, TheRangeEndsHaveNoDayBeyondThem) {
  BoardSite site = MakeSite(true);
  // Only the outward neighbour is null at either end. The search covers just that part of the
  // body, since the rest is the free day.
  const std::string first = SplitResponse(site.Answer("GET", "/api/day/2013-04-01").bytes).body;
  EXPECT_NE(first.find(R"("previous":null,"next":"2013-04-02")"), std::string::npos) << first;
  const std::string last = SplitResponse(site.Answer("GET", "/api/day/2013-05-12").bytes).body;
  EXPECT_NE(last.find(R"("previous":"2013-05-11","next":null)"), std::string::npos) << last;
}

TEST_F(Site, ADayThatCannotBeReadIsAnErrorOfTheServer) {
  // The day callback now gives null. The date is within the range, so the 500 can only come from
  // the failed read.
  unreadable = true;
  BoardSite site = MakeSite(true);
  EXPECT_EQ(SplitResponse(site.Answer("GET", "/api/day/2013-04-10").bytes).status, 500);
}

TEST_F(Site, TheLiveStreamStartsWithTheClockAndIsToldOfChangedDaysItCanShow) {
  BoardSite site = MakeSite(true);
  const WebReply live = site.Answer("GET", "/api/live");
  EXPECT_TRUE(live.live);
  // The body starts four characters after the position found, past the blank line that ends the
  // head. The retry field tells the browser to wait 2000 ms before it reconnects, and an empty
  // line ends each event.
  EXPECT_EQ(live.bytes.substr(live.bytes.find("\r\n\r\n") + 4),
            "retry: 2000\n\nevent: clock\ndata: {\"today\":\"2013-04-10\",\"time\":\"09:05\"}\n\n");
  EXPECT_TRUE(
      testing::HasHeader(SplitResponse(live.bytes), "Content-Type: text/event-stream; charset=utf-8"));

  // Takes the day month first and gives it year first: 04-12-2013 is 12 April.
  EXPECT_EQ(site.DayChangedEvent("04-12-2013"), "event: day\ndata: 2013-04-12\n\n");
  EXPECT_EQ(site.DayChangedEvent("06-12-2013"), "");  // beyond the weeks the board shows
  // Month 13 does not exist, so an invalid key gives no event rather than an error.
  EXPECT_EQ(site.DayChangedEvent("13-01-2013"), "");

  // The stream's opening event already told 09:05, so a pulse has nothing to send until the minute
  // changes. After 60 seconds it sends 09:06 once, and the next call is silent again.
  EXPECT_EQ(site.Pulse(), "");  // nothing new within the minute
  clock.AddSeconds(60);
  EXPECT_EQ(site.Pulse(), "event: clock\ndata: {\"today\":\"2013-04-10\",\"time\":\"09:06\"}\n\n");
  EXPECT_EQ(site.Pulse(), "");
}

TEST_F(Site, KeepsAFewDozenStreamsAndSoManyWaitingConnectionsAtMostDroppingTheOldest) {
  BoardSite site = MakeSite(true);
  // Opened returns the id of the connection to drop, with 0 for none, which is why ids start at 1.
  // Each id is opened as waiting and then reopened as a stream, the way a connection turns into
  // one once its request is known.
  std::uint64_t id = 1;
  for (; id <= BoardSite::kMaxLive; ++id) {
    ASSERT_EQ(site.Opened(id, false), 0u);
    ASSERT_EQ(site.Opened(id, true), 0u);
  }
  EXPECT_EQ(site.Opened(id, false), 0u);
  // Streams 1 to kMaxLive are open, so this one is one too many and id 1 is given up. It leaves
  // the count at once, without a call to Closed: ending id 2 then makes room for exactly one more.
  EXPECT_EQ(site.Opened(id, true), 1u);  // the oldest stream goes
  site.Closed(2);
  EXPECT_EQ(site.Opened(++id, true), 0u);  // room where one ended
  EXPECT_EQ(site.LiveCount(), BoardSite::kMaxLive);

  // Streams do not count as waiting: that bound has its own room.
  const std::uint64_t firstWaiting = ++id;
  // The post-increment leaves id on an unused number, so the next call is the first above the
  // bound and must name the oldest waiting connection.
  for (std::size_t n = 0; n < BoardSite::kMaxWaiting; ++n) ASSERT_EQ(site.Opened(id++, false), 0u);
  EXPECT_EQ(site.Opened(id, false), firstWaiting);
}

TEST_F(Site, LetsInOnlyThePeersItWasGiven) {
  BoardSite site = MakeSite(true);
  EXPECT_TRUE(site.PeerAllowed("127.0.0.1"));
  // An IPv4 address in its IPv6-mapped form, as a socket serving both families reports it, counts
  // as the same peer.
  EXPECT_TRUE(site.PeerAllowed("::ffff:127.0.0.1"));
  EXPECT_FALSE(site.PeerAllowed("192.168.1.5"));
  EXPECT_FALSE(site.PeerAllowed("not an address"));
}

}  // namespace
}  // namespace quorim
