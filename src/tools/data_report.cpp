/*
 * Renders settings, members, one day and the facts of a date as text for output. Stored text is
 * Windows-1252 and passes through Cp1252ToUtf8 on its way out. The two CSV reports end their lines
 * with CR LF, the two name=value reports with LF alone. MembersCsv takes its columns and their
 * texts from member_columns, while DayCsv has a fixed header of its own.
 */
#include "tools/data_report.h"

#include <cstdio>

#include "core/calendar.h"
#include "core/cp1252.h"
#include "tools/member_columns.h"

namespace quorim {
namespace {

constexpr const char* kCrLf = "\r\n";

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string Num(int value) { return std::to_string(value); }

std::string SlotTime(int slot) {
  char buf[32];  // room for any int, though slots are 0..47
  // Two slots make an hour: slot 38 gives 19:00 and slot 39 gives 19:30.
  std::snprintf(buf, sizeof buf, "%02d:%02d", slot / 2, slot % 2 ? 30 : 0);
  return buf;
}

}  // namespace

bool IsValidMonthFirstDate(const std::string& text) {
  // The length is tested first, so the fixed positions read below exist; the digit test then
  // ensures that std::stoi cannot throw.
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  int month = (text[0] - '0') * 10 + (text[1] - '0');
  int day = (text[3] - '0') * 10 + (text[4] - '0');
  int year = std::stoi(text.substr(6, 4));
  // The month is checked before DaysInMonth is called, so that function gets only 1 to 12.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

std::string SettingsReport(const Settings& s) {
  std::string out;
  auto line = [&](const char* name, const std::string& value) {
    out += std::string(name) + "=" + value + "\n";
  };
  line("KeyboardVariant", Num(s.KeyboardVariant));
  line("ServerHost", Cp1252ToUtf8(s.ServerHost));
  line("ClientMode", Flag(s.ClientMode));
  line("ManagementEnabled", Flag(s.ManagementEnabled));
  line("ServerPort", Cp1252ToUtf8(s.ServerPort));
  line("LogLevel", Num(s.LogLevel));
  line("TouchDisabled", Flag(s.TouchDisabled));
  line("SeasonBeginDate", Cp1252ToUtf8(s.SeasonBeginDate));
  line("SeasonEndDate", Cp1252ToUtf8(s.SeasonEndDate));
  line("YearEndDate", Cp1252ToUtf8(s.YearEndDate));
  line("InternetEnabled", Flag(s.InternetEnabled));
  // Whether the club key is there, never the key.
  line("LinkKey", s.LinkKey.empty() ? "unset" : "set");
  line("CardReader", Cp1252ToUtf8(s.CardReader));
  line("CardReaderName", Cp1252ToUtf8(s.CardReaderName));
  line("CardNumber", Cp1252ToUtf8(s.CardNumber));
  line("CardWithCode", Flag(s.CardWithCode));
  line("Scale", Cp1252ToUtf8(s.Scale));
  line("HttpPort", Cp1252ToUtf8(s.HttpPort));
  line("HttpNames", Flag(s.HttpNames));
  line("HttpAllow", Cp1252ToUtf8(s.HttpAllow));
  line("LightsMqtt", Cp1252ToUtf8(s.LightsMqtt));
  line("LightsTopic", Cp1252ToUtf8(s.LightsTopic));
  line("LightsOn", Cp1252ToUtf8(s.LightsOn));
  line("LightsOff", Cp1252ToUtf8(s.LightsOff));
  line("LightsLatitude", Cp1252ToUtf8(s.LightsLatitude));
  line("LightsLongitude", Cp1252ToUtf8(s.LightsLongitude));
  line("LightsGrace", Cp1252ToUtf8(s.LightsGrace));
  return out;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The header and the rows use the same column list, so they stay aligned when a column is added to
// it.
std::string MembersCsv(const MemberTable& members) {
  const std::vector<MemberColumnInfo>& columns = PrintedMemberColumns();
  std::string out;
  for (const MemberColumnInfo& c : columns) {
    if (!out.empty()) out += ',';
    out += c.name;
  }
  out += kCrLf;
  for (int n = 1; n <= kMaxMember; ++n) {
    const MemberRecord& m = members[n];
    // Kind 0 marks a number without a member; numbers therefore may skip from one row to the next.
    if (m.Kind == 0) continue;
    // The secret code is never printed: it is not a column.
    out += Num(n);
    // Starts at 1 because the member number, written just above, must be the first column;
    // MemberColumnText returns an empty text for it.
    for (std::size_t i = 1; i < columns.size(); ++i) {
      out += ',';
      out += CsvField(Cp1252ToUtf8(MemberColumnText(m, columns[i].id)));
    }
    out += kCrLf;
  }
  return out;
}

std::string DayCsv(const DayBoard& day) {
  std::string out = "slot,time,court,status,holder,player1,player2,player3";
  out += kCrLf;
  for (int s = 0; s < 48; ++s) {
    const WeekSlotRecord& r = day[s];
    for (int c = 0; c < 4; ++c) {
      // Only courts with a booking get a row, so an entirely free day gives the header alone.
      if (r.Status[c] == 0) continue;
      // The status is printed as stored, with any confirmed flag still in it; the court is shown
      // from 1.
      out += Num(s) + "," + SlotTime(s) + "," + Num(c + 1) + "," + Num(r.Status[c]);
      // Players holds four entries per court in a row, the holder first: player1 of the third
      // court (c = 2, k = 1) is entry 9.
      for (int k = 0; k < 4; ++k) out += "," + Num(r.Players[c * 4 + k]);
      out += kCrLf;
    }
  }
  return out;
}

std::string CalendarReport(const std::string& monthFirst) {
  DayOfYearResult d = DayOfYear(monthFirst);
  std::string out;
  out += "day_of_year=" + Num(d.day) + "\n";
  out += "year=" + Num(d.year) + "\n";
  out += "week=" + Num(d.week) + "\n";
  out += "weekday=" + Num(WeekdayOfMonthFirst(monthFirst)) + "\n";
  // LongDateText is given the day first, unlike the other calendar calls here, hence the swap.
  out += "long_date=" + Cp1252ToUtf8(LongDateText(SwapDayMonth(monthFirst))) + "\n";
  out += "week_file=" + WeekFileBaseName(monthFirst) + "\n";
  out += "first_record=" + Num(FirstRecordOfDay(monthFirst)) + "\n";
  return out;
}

}  // namespace quorim
