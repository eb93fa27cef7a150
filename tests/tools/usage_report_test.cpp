// The usage report's figures on week files made by hand, counted by hand:
// nine days from Saturday 28 December 2013 to Sunday 5 January 2014, in
// three week files (week 52 and week 53 of 2013, week 1 of 2014), with a
// booking at 23:30 on New Year's Eve that reaches into the new year.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "support/bytes.h"
#include "support/test_terminal.h"
#include "tools/base64.h"
#include "tools/csv_reader.h"
#include "tools/usage_charts.h"
#include "tools/usage_read.h"
#include "tools/usage_report.h"
#include "tools/usage_tables.h"

namespace quorim {
namespace {

using testing::PutInt16;

// Seven days of 48 half hours, each a record of 316 bytes.
constexpr std::size_t kWeekFileBytes = 336 * 316;

// Takes a date day first, as the report writes it, and swaps day and month for DayOfYear.
// "28-12-2013" becomes year 2013, day 362.
YearDay Day(const std::string& dayFirst) {
  const DayOfYearResult d = DayOfYear(SwapDayMonth(dayFirst));
  return {d.year, d.day};
}

// A booking written into a week file: day 0 is Sunday.
void Book(std::string& file, int day, int slot, int court, int status, int holder, int fellow = 0) {
  // Courts count from 0 here and from 1 in the report. Saturday's slot 20 is record 6 * 48 + 20 =
  // 308. The court's status is at 34 + 2 * court and its holder at 8 * court, followed by the
  // first fellow player, where 0 means nobody.
  const std::size_t record = static_cast<std::size_t>(day * 48 + slot) * 316;
  PutInt16(file, record + 34 + 2 * static_cast<std::size_t>(court), status);
  PutInt16(file, record + 8 * static_cast<std::size_t>(court), holder);
  PutInt16(file, record + 8 * static_cast<std::size_t>(court) + 2, fellow);
}

std::string Member(const std::string& name) {
  std::string r(133, ' ');
  r.replace(0, name.size(), name);
  PutInt16(r, 60, 3);
  return r;
}

// Each test gets its own folder with the same three week files, member file and log, and reads a
// period from it with Read. The expected figures all follow from the bookings in SetUp, so a
// change there changes the sums in several tests.
class UsageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Weeks run from Monday to Sunday, but the file puts Sunday first. Sunday 29 December is
    // therefore day 0 of week 52's file, ahead of the Friday and Saturday that come before it in
    // time.
    std::string w52(kWeekFileBytes, '\0'), w53(kWeekFileBytes, '\0'), w01(kWeekFileBytes, '\0');
    // 128 is the bit for a confirmed booking, and the number below it is the kind: 4 | 128 is an
    // ordinary booking that was confirmed.
    Book(w52, 5, 20, 0, 4 | 128, 12);      // Friday 27 December: before the period
    Book(w52, 6, 20, 0, 4 | 128, 12, 13);  // Saturday 28, 10:00, ordinary, confirmed
    Book(w52, 6, 21, 0, 2, 14);            // 10:30 on the same court, turn card, never confirmed
    Book(w52, 0, 36, 3, 6 | 128, 3);       // Sunday 29, 18:00, lesson
    Book(w53, 1, 40, 1, 1, 15);            // Monday 30, 20:00, youth
    Book(w53, 2, 47, 2, 5 | 128, 12);      // Tuesday 31, 23:30, fixed hour: into 1 January
    Book(w01, 3, 20, 0, 7, 6);             // Wednesday 1 January, 10:00, event
    Book(w01, 4, 16, 3, 256, 0);           // Thursday 2, 08:00: a status of a high byte only
    Book(w01, 0, 30, 1, 3, 16);            // Sunday 5, 15:00: still to come
    testing::WriteFileBytes(dir.File("week1352.dat"), w52);
    testing::WriteFileBytes(dir.File("week1353.dat"), w53);
    testing::WriteFileBytes(dir.File("week1401.dat"), w01);
    // Member n is at (n - 1) * 133, so names are given to 3, 12 and 14. Members 6, 15 and 16 hold
    // bookings too but have empty records, so their names come out empty.
    std::string members(1000 * 133, '\0');
    members.replace(2 * 133, 133, Member("Lotte Lesgever"));
    members.replace(11 * 133, 133, Member("Jan Peeters"));
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the e would become part of \xE9. The ampersand is there to be escaped in the page.
    members.replace(13 * 133, 133,
                    Member("Ren\xE9"
                           "e & Co"));
    testing::WriteFileBytes(dir.File("leden.dat"), members);
    const std::string pad(8, ' ');
    // The first and last lines fall outside the nine days, and the login is no penalty. Three
    // lines remain: two Punish lines, for members 14 and 5, and the late cancel of member 15.
    // Member 5's line has no digit after the number and counts all the same.
    testing::WriteFileBytes(dir.File("Quorim.log"),
                            "012 4 27-12-2013 11:00 Punish 20-12-2013" + std::string(13, ' ') +
                                " New From = 27-12-2013 hour was 10\r\n"
                                "007 5 28-12-2013 09:00 Login without Touchkey        \r\n"
                                "014 4 29-12-2013 11:00 Punish 28-12-2013" +
                                std::string(13, ' ') +
                                " New From = 04-01-2014 hour was 10\r\n"
                                "015 4 31-12-2013 20:00 Late cancel 31-12-2013" +
                                pad +
                                " New From = 07-01-2014 hour was 20\r\n"
                                "005  02-01-2014 10:00 Punish 01-01-2014" +
                                std::string(13, ' ') +
                                "\r\n"
                                "001 1 06-01-2014 01:00 Backup OK                     \r\n");
  }

  // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in a
  // function that returns one. Everything is read as of kNow, so the booking of 5 January is still
  // to come.
  UsageFigures Read(const std::string& from, const std::string& to) {
    UsageFigures f;
    std::string error;
    EXPECT_TRUE(ReadUsage(dir.path(), Day(from), Day(to), kNow, f, error)) << error;
    return f;
  }

  // Thursday 2 January 2014, 12:00.
  static constexpr ReportMoment kNow{{2014, 2}, 24};
  testing::TempDir dir;
};

// Keeps only the rows of each table, under its id. Headers and the order of the tables are
// dropped, which gives the page and the CSV one form to be compared in.
std::map<std::string, std::vector<std::vector<std::string>>> ById(const std::vector<UsageTable>& tables) {
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  for (const UsageTable& t : tables) rows[t.id] = t.rows;
  return rows;
}

TEST_F(UsageFixture, FiguresCountedByHand) {
  const UsageFigures f = Read("28-12-2013", "05-01-2014");
  EXPECT_EQ(f.days, 9);
  // SetUp makes nine bookings, and the one on Friday 27 December is before the period.
  EXPECT_EQ(f.Bookings(), 8);
  // A booking lasts two half hours unless the next one on its court starts sooner. Saturday's
  // 10:00 booking is cut short by the one at 10:30 and counts for one, so 8 * 2 - 1 = 15.
  EXPECT_EQ(f.HalfHours(), 15);
  // In the summary, 15 half hours are 7.5 hours. Nine days of 24 hours on four courts are 864, and
  // 7.5 / 864 rounds to 0.9 percent.
  const auto t = ById(UsageTables(f));
  // The 23:30 booking's half hour past midnight makes the span the whole day.
  EXPECT_EQ(t.at("summary"), (std::vector<std::vector<std::string>>{{"from", "28-12-2013"},
                                                                    {"to", "05-01-2014"},
                                                                    {"days", "9"},
                                                                    {"week_files", "3"},
                                                                    {"week_files_found", "3"},
                                                                    {"bookings", "8"},
                                                                    {"occupied_court_hours", "7.5"},
                                                                    {"hours_counted", "00:00-24:00"},
                                                                    {"court_hours_counted", "864"},
                                                                    {"occupancy_percent", "0.9"},
                                                                    {"log", "found"}}));
  // The days are those inside the period, not the whole week. The booking of 31 December counts
  // once, in week 53, but its hours are shared: half an hour there, giving 1.5, and half an hour
  // in week 1, giving 3.5. Percentages are of days * 4 courts * 24 hours, so 2.5 / 192 is 1.3.
  EXPECT_EQ(t.at("weeks"), (std::vector<std::vector<std::string>>{
                               {"week1352.dat", "2013", "52", "28-12-2013", "2", "yes", "3", "2.5", "1.3"},
                               {"week1353.dat", "2013", "53", "30-12-2013", "2", "yes", "2", "1.5", "0.8"},
                               {"week1401.dat", "2014", "1", "01-01-2014", "5", "yes", "3", "3.5", "0.7"}}));
  // One court has 9 * 24 = 216 hours. Court 1 has three bookings but 2.5 hours, because of the one
  // that was cut short, and 2.5 / 216 gives 1.2 percent.
  EXPECT_EQ(
      t.at("courts"),
      (std::vector<std::vector<std::string>>{
          {"1", "3", "2.5", "1.2"}, {"2", "2", "2", "0.9"}, {"3", "1", "1", "0.5"}, {"4", "2", "2", "0.9"}}));
  // After the number of bookings come those confirmed, those not confirmed and those still to
  // come, which add up to it: 3 + 4 + 1 = 8. Statuses 256 and 3 both land in other.
  EXPECT_EQ(t.at("kinds"), (std::vector<std::vector<std::string>>{{"ordinary", "1", "1", "0", "0"},
                                                                  {"turn card", "1", "0", "1", "0"},
                                                                  {"youth or day member", "1", "0", "1", "0"},
                                                                  {"fixed hour", "1", "1", "0", "0"},
                                                                  {"lesson", "1", "1", "0", "0"},
                                                                  {"event", "1", "0", "1", "0"},
                                                                  {"other", "2", "0", "1", "1"},
                                                                  {"all", "8", "3", "4", "1"}}));
  EXPECT_EQ(t.at("penalties"), (std::vector<std::vector<std::string>>{{"week bans for missed bookings", "2"},
                                                                      {"late cancels (also a week ban)", "1"},
                                                                      {"week bans in all", "3"}}));
  // Most bookings first, and equal numbers in order of member number. Only holders count: 13 was a
  // fellow player and has no row, and neither has Thursday's booking with holder 0. Member 5 was
  // punished but holds no booking, so that ban shows in the penalties only. The last two columns
  // are the week bans and, among them, the late cancels.
  EXPECT_EQ(t.at("members"),
            (std::vector<std::vector<std::string>>{{"1", "12", "Jan Peeters", "2", "2", "0", "0", "0"},
                                                   {"2", "3", "Lotte Lesgever", "1", "1", "0", "0", "0"},
                                                   {"3", "6", "", "1", "0", "1", "0", "0"},
                                                   {"4", "14",
                                                    "Ren\xC3\xA9"
                                                    "e & Co",
                                                    "1", "0", "1", "1", "0"},
                                                   {"5", "15", "", "1", "0", "1", "1", "1"},
                                                   {"6", "16", "", "1", "0", "0", "0", "0"}}));
  // Weekday by hour (Monday first): the cells that hold bookings.
  const auto& percent = t.at("occupancy_by_weekday_hour");
  // Column 0 holds the weekday's name, hence the h + 1 below.
  const auto& hours = t.at("court_hours_by_weekday_hour");
  std::map<std::string, std::string> cells;
  for (int w = 0; w < 7; ++w) {
    for (int h = 0; h < 24; ++h) {
      if (hours[w][h + 1] != "0")
        cells[percent[w][0] + " " + std::to_string(h)] = hours[w][h + 1] + " " + percent[w][h + 1];
    }
  }
  // The percentage is of four courts times the number of such weekdays in the period. There are
  // two Saturdays, so 1 hour is 1 / 8 = 12.5 percent, and one Monday, so 1 hour is 25. Saturday's
  // hour from 10:00 is full because the second booking takes over at 10:30. New Year's Eve is
  // split between Tuesday 23 and Wednesday 0.
  EXPECT_EQ(cells, (std::map<std::string, std::string>{{"Saturday 10", "1 12.5"},
                                                       {"Saturday 11", "0.5 6.3"},
                                                       {"Sunday 18", "1 12.5"},
                                                       {"Sunday 15", "1 12.5"},
                                                       {"Monday 20", "1 25.0"},
                                                       {"Tuesday 23", "0.5 12.5"},
                                                       {"Wednesday 0", "0.5 12.5"},
                                                       {"Wednesday 10", "1 25.0"},
                                                       {"Thursday 8", "1 25.0"}}));
}

TEST_F(UsageFixture, AShorterPeriodCountsItsDaysOnlyAndItsOwnHours) {
  // Saturday and Sunday of week 52: the span is 10:00 to 19:00.
  const auto t = ById(UsageTables(Read("28-12-2013", "29-12-2013")));
  std::vector<std::string> values;
  for (const auto& row : t.at("summary")) values.push_back(row[1]);
  // Nine hours, four courts and two days make 72 court hours, and 2.5 / 72 rounds to 3.5 percent.
  // Friday's booking is in the same week file and must stay out.
  EXPECT_EQ(values, (std::vector<std::string>{"28-12-2013", "29-12-2013", "2", "1", "1", "3", "2.5",
                                              "10:00-19:00", "72", "3.5", "found"}));
  // The New Year's Eve booking is the period's last: its half hour in 2014 is not.
  const UsageFigures eve = Read("31-12-2013", "31-12-2013");
  EXPECT_EQ(eve.HalfHours(), 1);
  // Only the late cancel of 31 December falls on this day.
  EXPECT_EQ(eve.missed + eve.late, 1);
}

TEST_F(UsageFixture, APeriodWithoutWeekFilesGivesAnEmptyReportThatSaysSo) {
  // Missing week files are not an error: Read expects ReadUsage to succeed here as well.
  const UsageFigures f = Read("01-06-2015", "30-06-2015");
  EXPECT_EQ(f.WeekFilesFound(), 0);
  const std::vector<UsageTable> tables = UsageTables(f);
  // An ASSERT, because the next line reads tables[0]. Only the summary remains.
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].rows[4], (std::vector<std::string>{"week_files_found", "0"}));
  EXPECT_TRUE(UsageCharts(f).empty());
  EXPECT_NE(UsageHtml(tables, {}, "").find("No week files in this period"), std::string::npos);
  EXPECT_EQ(UsageCsv(tables).find("\r\n\r\n"), std::string::npos);  // one table only
}

// The cells of each table of the page, in order: what the reader sees.
std::map<std::string, std::vector<std::vector<std::string>>> PageTables(const std::string& html) {
  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  std::size_t at = 0;
  while ((at = html.find("<section id=\"", at)) != std::string::npos) {
    // 13 is the length of the text just found, so at now points to the first character of the id.
    at += 13;
    const std::string id = html.substr(at, html.find('"', at) - at);
    const std::size_t end = html.find("</section>", at);
    std::size_t row = html.find("<tr>", at);
    bool header = true;
    while (row != std::string::npos && row < end) {
      const std::size_t rowEnd = html.find("</tr>", row);
      std::vector<std::string> cells;
      // "<t" finds both th and td, while closing tags start with "</t" and are passed over. The
      // search starts 4 further on to skip the row's own "<tr>". When no cell is left, c is npos,
      // which is larger than rowEnd and ends the loop.
      for (std::size_t c = html.find("<t", row + 4); c < rowEnd; c = html.find("<t", c + 1)) {
        const std::size_t open = html.find('>', c) + 1;
        std::string text = html.substr(open, html.find("</t", open) - open);
        for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"&amp;", "&"}}) {
          // Each replacement makes the text shorter, so the loop ends.
          for (std::size_t p; (p = text.find(escaped)) != std::string::npos;)
            text.replace(p, escaped.size(), plain);
        }
        cells.push_back(text);
      }
      // The first row of a section is its header and is skipped. A section with no other rows
      // leaves no entry in the map.
      if (!header) tables[id].push_back(cells);
      header = false;
      row = html.find("<tr>", rowEnd);
    }
    // If a section is not closed, end is npos, the next find fails and the outer loop stops.
    at = end;
  }
  return tables;
}

TEST_F(UsageFixture, ThePageAndTheCsvShowTheSameFigures) {
  const std::vector<UsageTable> tables = UsageTables(Read("28-12-2013", "05-01-2014"));
  const auto expected = ById(tables);
  // The six bytes of this svg become the eight base64 characters PHN2Zy8+ looked for below,
  // without padding.
  const std::vector<ChartImage> charts = {{"heatmap", "Occupancy", "<svg/>"}};
  const std::string html = UsageHtml(tables, charts, "");
  EXPECT_EQ(PageTables(html), expected);
  EXPECT_NE(html.find("src=\"data:image/svg+xml;base64,PHN2Zy8+\""), std::string::npos);  // inside the page
  std::map<std::string, std::vector<std::vector<std::string>>> csv;
  // Every CSV line starts with the id of its table, which becomes the key here. Lines whose first
  // field is the word table are the headers.
  for (const CsvRecord& r : ReadCsv(UsageCsv(tables)).records) {
    if (r.fields[0] == "table") continue;
    csv[r.fields[0]].emplace_back(r.fields.begin() + 1, r.fields.end());
  }
  // The CSV is UTF-8; its reader gives Windows-1252.
  for (auto& row : csv["members"])
    row[2] = row[2] ==
                     "Ren\xE9"
                     "e & Co"
                 ? "Ren\xC3\xA9"
                   "e & Co"
                 : row[2];
  EXPECT_EQ(csv, expected);
}

TEST(UsageCounting, LogLinesOfOtherKindsAndMalformedOnesCountNothing) {
  UsageCounter c({2013, 1}, {2013, 365}, {{2014, 1}, 0});
  // In turn: empty, no fields, a month 13, nothing after the date, a member number that is not a
  // number, a longer word than Punish, and a message that is no penalty.
  for (const char* line : {"", "garbage", "014 4 29-13-2013 11:00 Punish 28-12-2013", "014 4 29-12-2013",
                           "0x4 4 29-12-2013 11:00 Punish 28-12-2013", "014 4 29-12-2013 11:00 Punished",
                           "014 4 29-12-2013 11:00 Restore OK"}) {
    c.AddLogLine(line);
  }
  EXPECT_EQ(c.figures().missed, 1);  // "0x4": counted, but for no member
  for (const MemberUsage& m : c.figures().members) EXPECT_FALSE(UsageFigures::Counted(m));
}

// The charts go inside the page as base64 with padding (RFC 4648's examples).
TEST(UsageReport, ChartsAreWrittenInBase64WithPadding) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // The lengths 0 to 6 cover each remainder of 3 and so two, one or no padding signs. The last
  // case gives the values 62 and 63, which must be + and / and not the - and _ of base64url.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff\xbf", 3), "+/+/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Base64(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace quorim
