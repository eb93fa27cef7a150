// NormalizeDate and the three season buttons of the member screen.
#include <gtest/gtest.h>

#include <string>

#include "admin/member_screen.h"
#include "admin/season_dates.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

// Drives NormalizeDate with a table of typed texts, then the season buttons with configured dates.
// The button tests share a fixture that shows member 5 on the member screen and fills the three
// date settings in short or full form. A click is followed from the setting through the member
// record to the text fields, where the dates must appear as two-digit day and month with a
// four-digit year.
TEST(NormalizeDate, FollowsThePositionsOfTheTypedText) {
  const struct {
    std::string text;
    std::string date;
  } cases[] = {
      {"5-3-2004", "05-03-2004"},
      {"05-3-2004", "05-03-2004"},
      {"5-03-2004", "05-03-2004"},
      {"05-03-2004", "05-03-2004"},
      {"05/03/2004", "05-03-2004"},  // two-digit fields need no hyphen
      {"05032004", "05-01-2002"},    // no separators: month "32", year "04"
      {"1-1-04", "01-01-2002"},      // year 4 is out of range
      {"32-13-2031", "01-01-2002"},
      {"00-00-2030", "01-01-2030"},
      {"31-12-2001", "31-12-2002"},
      {"", "01-01-2002"},
      {"   ", "01-01-2002"},
      {"31-02-2005", "31-02-2005"},  // the day is not checked against the month
      {"15-08-2010   ", "15-08-2010"},
      {" 15-08-2010", "15-08-2002"},  // cut to ten characters before trimming
      {"15-08-2010xyz", "15-08-2010"},
      {"7", "07-01-2002"},
      {"7-", "07-01-2002"},
      {"-5-3-2004", "01-03-2004"},
      {"12.5-6-2005", "12-05-2002"},
      {"99999999999999", "01-01-2002"},
  };
  // Fields out of range fall back one by one: 32-13-2031 loses all three and gives 01-01-2002,
  // while 00-00-2030 keeps its year and 31-12-2001 keeps its day and month.
  for (const auto& c : cases) EXPECT_EQ(NormalizeDate(c.text), c.date) << '"' << c.text << '"';
}

class SeasonButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    t().admin.ShownMember = 5;
    WipeMember(t().Members[5]);
    t().settings.SeasonBeginDate = "1-9-2004";
    t().settings.SeasonEndDate = "30-6-2005";
    t().settings.YearEndDate = "31-12-2004";
  }
  Terminal& t() { return tt.t(); }
  testing::TestTerminal tt;
};

TEST_F(SeasonButtons, CopyTheConfiguredDateIntoTheShownMemberOnly) {
  // The date a button leaves alone keeps its value after a wipe: 31-12-2030 for from and
  // 01-01-2002 for until, a range that ends before it begins.
  const struct {
    SeasonButton button;
    std::string from, until;
  } cases[] = {
      {SeasonButton::Begin, "01-09-2004", "01-01-2002"},
      {SeasonButton::SeasonEnd, "31-12-2030", "30-06-2005"},
      {SeasonButton::YearEnd, "31-12-2030", "31-12-2004"},
  };
  for (const auto& c : cases) {
    // Wiping and refilling for each row keeps the previous button's date from showing up in this
    // one.
    WipeMember(t().Members[5]);
    VulVeld(t(), 5);
    ClickSeasonButton(t(), c.button);
    EXPECT_EQ(t().Members[5].ValidFrom, c.from);
    EXPECT_EQ(t().Members[5].ValidUntil, c.until);
    EXPECT_EQ(t().admin.lid.TxtVanaf, c.from);
    EXPECT_EQ(t().admin.lid.TxtTot, c.until);
  }
  // Member 4 was never wiped, so its date is still ten NUL bytes; a click that wrote to a
  // neighbour would replace them.
  EXPECT_EQ(t().Members[4].ValidUntil, std::string(10, '\0'));
  EXPECT_EQ(testing::ReadFileBytes(tt.dir.File("leden.dat")), "");  // saved only by "&Opslaan"
}

TEST_F(SeasonButtons, AnUnsetDateGivesTheEarliestDate) {
  t().settings.YearEndDate.clear();
  ClickSeasonButton(t(), SeasonButton::YearEnd);
  EXPECT_EQ(t().Members[5].ValidUntil, "01-01-2002");
}

}  // namespace
}  // namespace quorim
