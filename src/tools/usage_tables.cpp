/*
 * Turns the counted figures into rows of finished text, one builder function per table. Counts
 * stay in half hours until HoursText and PercentText print them, and these work in whole numbers
 * throughout. UsageTables puts the builders in order, the summary first. The report page relies on
 * that place, on the order of the summary's first rows and on the id of the occupancy table.
 */
#include "tools/usage_tables.h"

#include <cstdio>

#include "core/calendar.h"
#include "core/cp1252.h"

namespace quorim {
namespace {

std::string Num(long long v) { return std::to_string(v); }

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// One figure a row: the period and its totals.
UsageTable Summary(const UsageFigures& f) {
  int first = 0, last = 0;
  // The last hour is itself booked, so the span ends one hour later: first 9 and last 22 print as
  // "09:00-23:00".
  const std::string span =
      f.HourSpan(first, last) ? TwoDigits(first) + ":00-" + TwoDigits(last + 1) + ":00" : std::string("none");
  const long long available = f.Available(f.days, 4);
  return {"summary",
          "Period",
          {},
          {"figure", "value"},
          {{"from", DayFirstText(f.from)},
           {"to", DayFirstText(f.to)},
           {"days", Num(f.days)},
           {"week_files", Num(static_cast<long long>(f.weeks.size()))},
           {"week_files_found", Num(f.WeekFilesFound())},
           {"bookings", Num(f.Bookings())},
           {"occupied_court_hours", HoursText(f.HalfHours())},
           {"hours_counted", span},
           {"court_hours_counted", HoursText(available)},
           {"occupancy_percent", PercentText(f.HalfHours(), available)},
           {"log", f.logFound ? "found" : "missing"}}};
}

// Builds both weekday tables, so their rows and hours match. The percent form's id is the one the
// page compares with to colour the cells.
UsageTable WeekdayHours(const UsageFigures& f, bool percent) {
  UsageTable t{percent ? "occupancy_by_weekday_hour" : "court_hours_by_weekday_hour",
               percent ? "Occupancy by weekday and hour (%)" : "Occupied court hours by weekday and hour",
               percent ? std::vector<std::string>{"heatmap"} : std::vector<std::string>{},
               {"weekday"},
               {}};
  for (int h = 0; h < 24; ++h) t.columns.push_back(TwoDigits(h));
  for (int w = 0; w < 7; ++w) {
    std::vector<std::string> row{WeekdayName(w)};
    // One hour on four courts is eight half hours for each such weekday in the period. Four
    // Mondays give 32, so 20 booked half hours in one hour column are 62.5 percent. A weekday the
    // period does not hold gives 0 and prints as "0.0".
    const long long available = static_cast<long long>(f.weekdayDays[w]) * 4 * 2;
    for (int h = 0; h < 24; ++h) {
      row.push_back(percent ? PercentText(f.halfHours[w][h], available) : HoursText(f.halfHours[w][h]));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

UsageTable Courts(const UsageFigures& f) {
  UsageTable t{
      "courts", "Courts", {"courts"}, {"court", "bookings", "occupied_court_hours", "occupancy_percent"}, {}};
  // Measured against one court, not four, so that each court's percentage stands for itself.
  const long long available = f.Available(f.days, 1);
  for (int c = 0; c < 4; ++c) {
    t.rows.push_back({Num(c + 1), Num(f.courtBookings[c]), HoursText(f.courtHalfHours[c]),
                      PercentText(f.courtHalfHours[c], available)});
  }
  return t;
}

UsageTable Weeks(const UsageFigures& f) {
  UsageTable t{"weeks",
               "Weeks",
               {"weeks"},
               {"week_file", "year", "week", "first_day", "days", "found", "bookings", "occupied_court_hours",
                "occupancy_percent"},
               {}};
  for (const WeekUsage& w : f.weeks) {
    t.rows.push_back({w.file, Num(w.year), Num(w.week), DayFirstText(w.first), Num(w.days),
                      w.found ? "yes" : "no", Num(w.bookings), HoursText(w.halfHours),
                      PercentText(w.halfHours, f.Available(w.days, 4))});
  }
  return t;
}

UsageTable Kinds(const UsageFigures& f) {
  UsageTable t{"kinds",
               "Bookings by kind",
               {"kinds", "confirmed"},
               {"kind", "bookings", "confirmed", "never_confirmed", "still_to_come"},
               {}};
  Confirmations total;
  // The index is the BookingClass value, so kBookingClasses must follow the enum when a kind is
  // added; the "all" row sums the same four counts.
  for (int k = 0; k < kBookingClasses; ++k) {
    const Confirmations& c = f.classes[k];
    t.rows.push_back({BookingClassName(static_cast<BookingClass>(k)), Num(c.bookings), Num(c.confirmed),
                      Num(c.never), Num(c.toCome)});
    total.bookings += c.bookings;
    total.confirmed += c.confirmed;
    total.never += c.never;
    total.toCome += c.toCome;
  }
  t.rows.push_back({"all", Num(total.bookings), Num(total.confirmed), Num(total.never), Num(total.toCome)});
  return t;
}

UsageTable Penalties(const UsageFigures& f) {
  return {"penalties",
          "Week bans and late cancels (from the log)",
          {"penalties"},
          {"penalty", "count"},
          {{"week bans for missed bookings", Num(f.missed)},
           {"late cancels (also a week ban)", Num(f.late)},
           {"week bans in all", Num(f.missed + f.late)}}};
}

UsageTable Members(const UsageFigures& f) {
  UsageTable t{
      "members",
      "Busiest members",
      {"members"},
      {"rank", "member", "name", "bookings", "confirmed", "never_confirmed", "week_bans", "late_cancels"},
      {}};
  const auto busy = f.Busiest(kBusiestMembers);
  for (std::size_t i = 0; i < busy.size(); ++i) {
    const auto& [number, u] = busy[i];
    const auto name = f.names.find(number);
    // The index starts at 0 and the rank at 1. A member without an entry in the names gets an
    // empty cell; the others are converted, since table cells are UTF-8.
    t.rows.push_back({Num(static_cast<long long>(i + 1)), Num(number),
                      name == f.names.end() ? std::string() : Cp1252ToUtf8(name->second),
                      Num(u->held.bookings), Num(u->held.confirmed), Num(u->held.never),
                      Num(u->missed + u->late), Num(u->late)});
  }
  return t;
}

}  // namespace

std::string DayFirstText(YearDay d) { return SwapDayMonth(DateFromDayOfYear(d.day, d.year)); }

// An odd count leaves one half hour over: 25 gives "12.5" and 24 gives "12".
std::string HoursText(long long halfHours) { return Num(halfHours / 2) + (halfHours % 2 ? ".5" : ""); }

long long PercentTenths(long long part, long long whole) {
  // In whole numbers, so that no figure depends on how a double prints.
  return whole <= 0 ? 0 : (part * 2000 / whole + 1) / 2;
}

std::string PercentText(long long part, long long whole) {
  // The last digit is the decimal: 63 tenths print as "6.3" and 5 as "0.5". This holds for counts
  // that are not negative.
  const long long tenths = PercentTenths(part, whole);
  return Num(tenths / 10) + "." + Num(tenths % 10);
}

const char* WeekdayName(int mondayFirst) {
  static const char* const kNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
  // A number outside 0 to 6 gives an empty text instead of a read past the names.
  return mondayFirst >= 0 && mondayFirst < 7 ? kNames[mondayFirst] : "";
}

std::vector<UsageTable> UsageTables(const UsageFigures& f) {
  std::vector<UsageTable> tables{Summary(f)};
  // The summary is still returned here, so the caller has a table to take the period from.
  if (f.WeekFilesFound() == 0) return tables;
  tables.push_back(WeekdayHours(f, true));
  tables.push_back(WeekdayHours(f, false));
  tables.push_back(Courts(f));
  tables.push_back(Weeks(f));
  tables.push_back(Kinds(f));
  tables.push_back(Penalties(f));
  tables.push_back(Members(f));
  return tables;
}

}  // namespace quorim
