// The page as the program wires it: made only when HTTP_PORT asks for it in
// the program that owns the data, told of changed days by the notice alone,
// and never giving away more of a member than the board shows.
#include "web/live_board.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "support/row_names.h"
#include "support/test_terminal.h"
#include "web/day_range.h"
#include "web/page_fixtures.h"

namespace quorim {
namespace {

using testing::RecordingServer;
using testing::TestTerminal;

// Month first: 10 April 2013, which the page writes as 2013-04-10.
constexpr const char* kToday = "04-10-2013";

// The maker and the servers it makes keep a reference to log, so log has to outlive the page. With
// listens false the server is still made and counted, but its Listen fails.
LiveBoard::Maker Recorder(RecordingServer::Log& log, bool listens = true) {
  return [&log, listens](WebSite&) {
    ++log.made;
    return std::make_unique<RecordingServer>(log, listens);
  };
}

// served and made are separate because a port that cannot be opened still costs one server: made
// is 1 while no page comes back.
struct WiringCase {
  const char* name;
  bool clientMode;
  const char* httpPort;
  bool listens;
  bool served;
  int made;
};

class Wiring : public ::testing::TestWithParam<WiringCase> {};

TEST_P(Wiring, MakesTheServerOnlyWhenThePageIsAskedForAndCanBeServed) {
  const WiringCase& c = GetParam();
  TestTerminal tt;
  tt.t().settings.ClientMode = c.clientMode;
  tt.t().settings.HttpPort = c.httpPort;
  RecordingServer::Log log;
  const std::unique_ptr<LiveBoard> page = OpenLiveBoard(tt.t(), "127.0.0.1", Recorder(log, c.listens));
  EXPECT_EQ(page != nullptr, c.served);
  EXPECT_EQ(log.made, c.made);
  // Without a served page the log may still hold its initial port of -1, so port and address are
  // checked only here. The setting is text and arrives at the server as a number.
  if (c.served) {
    EXPECT_EQ(log.port, 8080);
    EXPECT_EQ(log.address, "127.0.0.1");
  }
}

// 70000 lies above 65535, the highest port number. The client mode row has a good port, so the
// mode alone keeps the server from being made.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wiring,
    ::testing::Values(WiringCase{"no HTTP_PORT", false, "", true, false, 0},
                      WiringCase{"an HTTP_PORT that is no port", false, "web", true, false, 0},
                      WiringCase{"a port out of range", false, "70000", true, false, 0},
                      WiringCase{"client mode", true, "8080", true, false, 0},
                      WiringCase{"a port", false, "8080", true, true, 1},
                      WiringCase{"a port that cannot be opened", false, "8080", false, false, 1}),
    testing::NameOfRow());

TEST(LiveBoard, HearsOfEverySavedDayItCanShowThroughTheNoticeAndStopsListeningWhenGone) {
  TestTerminal tt;
  Terminal& t = tt.t();
  t.settings.HttpPort = "8080";
  RecordingServer::Log log;
  auto page = OpenLiveBoard(t, "", Recorder(log));
  ASSERT_NE(page, nullptr);
  // Both saves succeed and both days get the same booking, so only the date can explain why a
  // single broadcast follows.
  for (const char* day : {kToday, "06-12-2013"}) {  // today, and a day beyond the page's weeks
    LoadDay(t, day);
    t.Day[20].Status[1] = 4;
    // Each court has four places in Players, so index 4 is the first place of court 1, the court
    // whose status is set above.
    t.Day[20].Players[4] = 12;
    ASSERT_TRUE(SaveDay(t, day));
  }
  EXPECT_EQ(log.broadcasts, std::vector<std::string>{"event: day\ndata: 2013-04-10\n\n"});
  // The terminal and its notice outlive the page. If the page stayed subscribed, the next save
  // would reach a destroyed object or add a second broadcast.
  page.reset();
  LoadDay(t, kToday);
  t.Day[22].Status[1] = 4;
  EXPECT_TRUE(SaveDay(t, kToday));
  EXPECT_EQ(log.broadcasts.size(), 1u);
}

TEST(LiveBoard, AnHttpAllowThatDoesNotReadLetsOnlyThisMachineIn) {
  TestTerminal tt;
  LiveBoard page(TerminalPageSources(tt.t()), tt.t().dayChanges);
  PageOptions options;
  options.allow = "192.168.1.0/24, de bar";
  RecordingServer::Log log;
  std::string error, warning;
  ASSERT_TRUE(page.Start(options, Recorder(log), error, warning));
  EXPECT_NE(warning.find("\"de bar\""), std::string::npos) << warning;
  ASSERT_NE(page.site(), nullptr);
  BoardSite& site = *page.site();
  EXPECT_TRUE(site.PeerAllowed("127.0.0.1"));
  EXPECT_FALSE(site.PeerAllowed("192.168.1.5"));
}

TEST(LiveBoard, WithoutHttpAllowLetsInThisMachineAndThePrivateRangesOnly) {
  TestTerminal tt;
  LiveBoard page(TerminalPageSources(tt.t()), tt.t().dayChanges);
  RecordingServer::Log log;
  std::string error, warning;
  ASSERT_TRUE(page.Start(PageOptions{}, Recorder(log), error, warning));
  EXPECT_EQ(warning, "");
  BoardSite& site = *page.site();
  for (const char* peer :
       {"127.0.0.1", "::1", "10.1.2.3", "172.31.0.9", "192.168.10.21", "fd00::5", "fe80::1"})
    EXPECT_TRUE(site.PeerAllowed(peer)) << peer;
  for (const char* peer : {"172.32.0.1", "8.8.8.8", "2001:db8::1", "100.64.0.1"})
    EXPECT_FALSE(site.PeerAllowed(peer)) << peer;
}

// Members with codes, touch keys and validity dates of their own, on the
// courts of today and of a day ahead.
struct Club {
  TestTerminal tt;
  struct Known {
    int number;
    const char* name;
    const char* code;
    // Built with an explicit length, as a key may contain zero bytes.
    std::string touch;  // the six key bytes
    const char* touchHex;
  };
  const std::vector<Known> members{
      {4, "Marc Lid", "Q7z9K", std::string("\x4A\x33\x00\x00\x0D\x5B", 6), "4A3300000D5B"},
      {2, "Jens Jeugd", "Wx81p", std::string("\xC1\xE2\x13\x44\x55\x66", 6), "C1E213445566"},
      {3, "Lotte Lesgever", "Lq0Vb", std::string("\x01\x02\x03\x04\x05\x06", 6), "010203040506"}};
  // Both dates lie far outside the days the page shows, so finding one in a response can only mean
  // that it came from a member record.
  const char* validFrom = "17-03-2011";
  const char* validUntil = "23-11-2029";

  Club() {
    Terminal& t = tt.t();
    for (const Known& k : members) {
      MemberRecord& m = t.Members[k.number];
      SetField(m.Name, k.name);
      SetField(m.SecretCode, k.code);
      SetField(m.TouchId, k.touch);
      SetField(m.ValidFrom, validFrom);
      SetField(m.ValidUntil, validUntil);
      m.Kind = kMember;
      m.TurnLimit = 10;
      m.TurnsUsed = 3;
    }
    for (const char* day : {kToday, "04-17-2013"}) {
      LoadDay(t, day);
      // Kind and confirmation share one status value: the flag is added to kind 4 with a bitwise
      // or.
      t.Day[20].Status[0] = 4 | kConfirmedFlag;
      t.Day[20].Players[0] = 4;
      t.Day[20].Players[1] = 2;
      t.Day[21].Status[2] = 6;
      // Index 8 is the first place of court 2, as 8 = 2 * 4, matching the status set for that
      // court.
      t.Day[21].Players[8] = 3;
      EXPECT_TRUE(SaveDay(t, day));
    }
  }

  // Every response the page can give today: each path, each day it shows,
  // the live stream's head and its events.
  std::vector<std::string> EveryResponse(bool names) {
    LiveBoard page(TerminalPageSources(tt.t()), tt.t().dayChanges);
    PageOptions options;
    options.names = names;
    RecordingServer::Log log;
    std::string error, warning;
    EXPECT_TRUE(page.Start(options, Recorder(log), error, warning));
    BoardSite& site = *page.site();
    std::vector<std::string> out;
    for (const char* path : {"/", "/board.css", "/board.js", "/api/live", "/nope", "/api/day/x"})
      out.push_back(site.Answer("GET", path).bytes);
    // The end date is left out: 1 April up to and including 12 May is 30 + 12 = 42 days.
    for (std::string day = "04-01-2013"; day != "05-13-2013"; day = DayAfter(day, 1))
      out.push_back(site.Answer("GET", "/api/day/" + IsoOfMonthFirst(day)).bytes);
    out.push_back(site.DayChangedEvent(kToday));
    // Moves the clock on a minute, so that the pulse is taken at a later time than the responses
    // above.
    tt.clock.AddSeconds(60);
    out.push_back(site.Pulse());
    return out;
  }
};

TEST(Privacy, NoResponseHoldsACodeATouchKeyOrAValidityDate) {
  Club club;
  for (bool names : {true, false}) {
    const std::vector<std::string> responses = club.EveryResponse(names);
    // Six fixed paths, 42 days and two events. The count guards against a privacy check that
    // passes because responses are missing.
    ASSERT_EQ(responses.size(), 6u + 42u + 2u);
    for (const std::string& r : responses) {
      for (const Club::Known& k : club.members) {
        EXPECT_EQ(r.find(k.code), std::string::npos) << k.code;
        // Searches for the raw bytes, zeros included; the next check looks for the same key
        // written as hexadecimal digits.
        EXPECT_EQ(r.find(k.touch), std::string::npos) << k.touchHex;
        EXPECT_EQ(r.find(k.touchHex), std::string::npos) << k.touchHex;
        // Names only when the page shows them.
        if (!names) {
          EXPECT_EQ(r.find(k.name), std::string::npos) << k.name;
        }
      }
      // The stored day-first form is searched for along with the ISO and month-first spellings,
      // since the page rewrites dates before sending them.
      for (const char* date : {club.validFrom, club.validUntil, "2011-03-17", "2029-11-23", "03-17-2011"})
        EXPECT_EQ(r.find(date), std::string::npos) << date;
    }
  }
  // The names that are shown are there, as the board shows them.
  const std::string today = club.EveryResponse(true)[6 + 9];
  // Index 6 + 9 skips the six fixed paths and then nine days from 1 April, landing on 10 April. On
  // the confirmed court the first name comes in capitals and the second as stored.
  EXPECT_NE(today.find(R"("players":["MARC LID","Jens Jeugd"])"), std::string::npos) << today;
  EXPECT_NE(today.find(R"("players":["Lotte Lesgever"])"), std::string::npos) << today;
}

}  // namespace
}  // namespace quorim
