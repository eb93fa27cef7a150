/*
 * Checks the event log from the layout of one entry to the places it goes to. WriteLog compares
 * the entry's level with LogLevel, then appends a line to Quorim.log and, if an echo stream is
 * set, writes a readable copy there. In client mode the entry goes to the link instead and the
 * local file stays empty. ReportProblem is checked here too, as it makes the same kind of one-line
 * UTF-8 text for standard error.
 */
#include "core/event_log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::TestTerminal;

TEST(EventLog, EntryLayout) {
  struct Case {
    int16 level, number;
    const char* message;
    const char* extra;
    const char* want;
  };
  // The number is padded with zeros to three digits but not cut, so 1000 keeps four. Level 0
  // prints as nothing, which leaves two blanks in a row. The message fills exactly 30 characters,
  // padded or cut, so the 40 digits lose their last ten; the extra text follows at full length.
  const Case cases[] = {
      {5, 7, "Login without Touchkey", "",
       "007 5 10-04-2013 09:05 Login without Touchkey        \r\n"},
      {1, 123, "Backup OK", "", "123 1 10-04-2013 09:05 Backup OK                     \r\n"},
      {1, 1000, "Restore FAILED", "", "1000 1 10-04-2013 09:05 Restore FAILED                \r\n"},
      {0, 5, "x", "", "005  10-04-2013 09:05 x                             \r\n"},
      {4, 12, "Punish 09-04-2013", "New From = 16-04-2013 hour was 10",
       "012 4 10-04-2013 09:05 Punish 09-04-2013              New From = 16-04-2013 hour was 10\r\n"},
      {3, 9, "0123456789012345678901234567890123456789", "",
       "009 3 10-04-2013 09:05 012345678901234567890123456789\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLogEntry(c.level, c.number, "10-04-2013", "09:05", c.message, c.extra), c.want)
        << c.message;
  }
}

TEST(EventLog, WritesOnlyBelowTheLevel) {
  TestTerminal tt;
  tt.t().settings.LogLevel = 5;
  WriteLog(tt.t(), 5, 7, "10-04-2013", "09:05", "Login without Touchkey", "");
  // The level must be lower than LogLevel, so an entry of level 5 is left out at 5 and written at
  // 6.
  EXPECT_EQ(ReadFileBytes(tt.dir.File("Quorim.log")), "");
  tt.t().settings.LogLevel = 6;
  WriteLog(tt.t(), 5, 7, "10-04-2013", "09:05", "Login without Touchkey", "");
  WriteLog(tt.t(), 1, 1, "10-04-2013", "01:00", "Backup OK", "");
  EXPECT_EQ(ReadFileBytes(tt.dir.File("Quorim.log")),
            "007 5 10-04-2013 09:05 Login without Touchkey        \r\n"
            "001 1 10-04-2013 01:00 Backup OK                     \r\n");
}

// A kill can cut the last line short: the next entry ends it first and
// starts a line of its own.
TEST(EventLog, AppendsToWhatIsThereEndingALineAKillCutShort) {
  const std::string entry = "001 1 10-04-2013 01:00 Restore OK                    \r\n";
  struct Case {
    const char* name;
    std::string before, after;
  };
  // Only what is missing from the line end is added: CR and LF after plain text, LF alone after a
  // CR, and nothing after an LF or in an empty log. The cut line itself is kept.
  const Case cases[] = {
      {"a whole last line", "old line\r\n", "old line\r\n" + entry},
      {"a line cut short", "old line\r\n001 1 10-04-2013 01:0",
       "old line\r\n001 1 10-04-2013 01:0\r\n" + entry},
      {"a line cut between its CR and LF", "old line\r", "old line\r\n" + entry},
      {"a last line ended by a bare LF", "old line\n", "old line\n" + entry},
      {"an empty log", "", entry},
  };
  for (const Case& c : cases) {
    TestTerminal tt;
    testing::WriteFileBytes(tt.dir.File("Quorim.log"), c.before);
    tt.t().settings.LogLevel = 9;
    WriteLog(tt.t(), 1, 1, "10-04-2013", "01:00", "Restore OK", "");
    EXPECT_EQ(ReadFileBytes(tt.dir.File("Quorim.log")), c.after) << c.name;
  }
}

TEST(EventLog, UnwritableLogDisturbsNobody) {
  TestTerminal tt;
  // A log that cannot be written is passed over in silence, whereas a day that cannot be saved is
  // reported as a problem.
  tt.t().settings.DataDirectory = tt.dir.File("missing/");
  tt.t().settings.LogLevel = 9;
  WriteLog(tt.t(), 1, 1, "10-04-2013", "01:00", "Backup OK", "");
  EXPECT_TRUE(tt.ui.problems.empty());
  EXPECT_TRUE(tt.ui.shown.empty());
}

// The journal gets what the log file gets, one readable line per entry.
TEST(EventLog, EveryEntryLoggedAlsoGoesToTheEchoAsOneUtf8Line) {
  // Declared before the terminal, so the stream is destroyed after it and the pointer in services
  // stays valid throughout.
  std::ostringstream echo;
  TestTerminal tt;
  Services services;
  services.logEcho = &echo;
  tt.UseServices(services);
  tt.t().settings.LogLevel = 2;
  WriteLog(tt.t(), 1, 0, "10-04-2013", "09:05", "Verbinding geweigerd", "127.0.0.2: niet in ALLOW");
  // The literal is split after \xE9 because the following e is a hex digit too and would be taken
  // into the escape.
  WriteLog(tt.t(), 1, 9, "10-04-2013", "09:06",
           "Ren\xE9"
           "e\rtwee",
           "a\tb");
  WriteLog(tt.t(), 2, 1, "10-04-2013", "09:07", "not below the level", "");
  // The echo drops the padding, turns CR and tab into blanks and writes byte E9 as the UTF-8 pair
  // C3 A9. The file below keeps the bytes as they were given.
  EXPECT_EQ(echo.str(),
            "log: 000 1 10-04-2013 09:05 Verbinding geweigerd 127.0.0.2: niet in ALLOW\n"
            "log: 009 1 10-04-2013 09:06 Ren\xC3\xA9"
            "e twee a b\n");
  EXPECT_EQ(ReadFileBytes(tt.dir.File("Quorim.log")),
            "000 1 10-04-2013 09:05 Verbinding geweigerd           127.0.0.2: niet in ALLOW\r\n"
            "009 1 10-04-2013 09:06 Ren\xE9"
            "e\rtwee                     a\tb\r\n");
}

TEST(EventLog, AProblemIsOneUtf8LineOnStandardErrorAndWholeOnTheScreen) {
  TestTerminal tt;
  ::testing::internal::CaptureStderr();
  tt.t().ReportProblem(
      "Kan leden.dat niet schrijven:\rRen\xE9"
      "e");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "quorim: Kan leden.dat niet schrijven: Ren\xC3\xA9"
            "e\n");
  ASSERT_EQ(tt.ui.problems.size(), 1u);
  EXPECT_EQ(tt.ui.problems[0],
            "Kan leden.dat niet schrijven:\rRen\xE9"
            "e");
}

class ReportingLink : public LinkClient {
 public:
  std::vector<std::string> reports;
  void SendEventReport(LinkTerminal&, int16 level, int16 number, const std::string& date,
                       const std::string& time, const std::string& message,
                       const std::string& extra) override {
    reports.push_back(std::to_string(level) + "|" + std::to_string(number) + "|" + date + "|" +
                      time + "|" + message + "|" + extra);
  }
};

TEST(EventLog, ClientModeReportsEveryLevelToTheServer) {
  testing::TempDir dir;
  ReportingLink link;
  Services services;
  services.link = &link;
  Terminal t(services);
  t.settings.DataDirectory = dir.path();
  t.settings.ClientMode = true;
  // At level 0 this entry would not reach a local log, so the report shows that client mode sends
  // it whatever LogLevel says.
  t.settings.LogLevel = 0;
  WriteLog(t, 1, 1, "10-04-2013", "01:00", "Backup OK", "x");
  ASSERT_EQ(link.reports.size(), 1u);
  EXPECT_EQ(link.reports[0], "1|1|10-04-2013|01:00|Backup OK|x");
  EXPECT_EQ(ReadFileBytes(dir.File("Quorim.log")), "");
}

}  // namespace
}  // namespace quorim
