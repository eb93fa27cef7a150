#pragma once
// What the quorim-data companion prints of a data directory: the settings as
// the terminal interprets them, the members and a day as CSV (RFC 4180, UTF-8,
// CRLF), and the calendar facts of a date.
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/settings.h"

namespace quorim {

// Exactly MM-DD-YYYY with a month 1..12 and a day within that month by the
// terminal's own leap rule.
bool IsValidMonthFirstDate(const std::string& text);

std::string SettingsReport(const Settings& settings);
std::string MembersCsv(const MemberTable& members);
std::string DayCsv(const DayBoard& day);
std::string CalendarReport(const std::string& monthFirst);

// One CSV field, quoted when it holds a comma, a double quote, CR or LF.
std::string CsvField(const std::string& utf8);

}  // namespace quorim
