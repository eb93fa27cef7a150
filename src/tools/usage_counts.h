#pragma once
// The court usage of a period, counted from the week files and the log.
// A booking is counted once, in the slot where it starts (where the week
// file holds it); it occupies its court for that half hour and the next,
// two half hours that overlapping bookings of one court do not count twice.
// Occupancy is counted in those half hours, shown as court hours.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/week_file_days.h"

namespace quorim {

// The kinds of booking in a court's status, as the report groups them.
enum class BookingClass { Ordinary, TurnCard, Youth, FixedHour, Lesson, Event, Other };
inline constexpr int kBookingClasses = 7;
BookingClass ClassOfStatus(int status);
// "ordinary", "turn card", "youth or day member", "fixed hour", "lesson",
// "event", "other".
const char* BookingClassName(BookingClass c);

// A day-first date of ten characters, a real one of the terminal's calendar,
// as a day (the log's dates, the report's period); false for anything else.
bool YearDayOfDayFirst(std::string_view dayFirst, YearDay& day);

// The moment the report is made: bookings whose hour has not ended then
// are still to come rather than never confirmed.
struct ReportMoment {
  YearDay date;
  int slot = 0;
};

struct Confirmations {
  long long bookings = 0, confirmed = 0, never = 0, toCome = 0;
};

struct WeekUsage {
  std::string file;  // "week1353.dat"
  int year = 0, week = 0;
  YearDay first;  // the period's first day in this file
  int days = 0;   // the period's days in this file
  bool found = false;
  long long bookings = 0, halfHours = 0;
};

struct MemberUsage {
  Confirmations held;  // bookings the member holds (position 0)
  int missed = 0, late = 0;
};

struct UsageFigures {
  YearDay from, to;
  int days = 0;
  std::vector<WeekUsage> weeks;      // every week file of the period, in order
  std::array<int, 7> weekdayDays{};  // days of the period by weekday, 0 Monday .. 6 Sunday
  std::array<std::array<long long, 24>, 7> halfHours{};  // booked court half hours by weekday and hour
  std::array<Confirmations, kBookingClasses> classes{};
  std::array<long long, 4> courtBookings{}, courtHalfHours{};
  std::vector<MemberUsage> members = std::vector<MemberUsage>(1001);  // by member number 1..1000
  std::map<int, std::string> names;  // of the members counted, Windows-1252 as the member file holds them
  int missed = 0, late = 0;          // week bans for missed bookings; late cancels
  bool logFound = false;

  int WeekFilesFound() const;
  long long Bookings() const;
  long long HalfHours() const;
  // The first and last hour that hold a booked half hour; false when none.
  bool HourSpan(int& first, int& last) const;
  // Court half hours that occupancy is counted against: the hours of the
  // span on every court and day.
  long long Available(long long dayCount, int courts) const;
  // Whether a member holds a booking or has a penalty in the period.
  static bool Counted(const MemberUsage& m) { return m.held.bookings > 0 || m.missed > 0 || m.late > 0; }
  // Members holding bookings, the most first (lower numbers first on a tie).
  std::vector<std::pair<int, const MemberUsage*>> Busiest(std::size_t most) const;
};

// Days of the week (0 Monday .. 6 Sunday) of a day of the year.
int MondayFirstWeekday(YearDay date);

class UsageCounter {
 public:
  UsageCounter(YearDay from, YearDay to, ReportMoment now);
  // The week files of the period in order, each followed by its days.
  void AddWeekFile(const std::string& file, int year, int week, bool found);
  // A day's records as its file holds them: 48 of 316 bytes, fewer where the
  // file ends (the rest free).
  void AddDay(YearDay date, std::string_view records);
  // One line of the log, without its line end.
  void AddLogLine(std::string_view line);
  UsageFigures& figures() { return f_; }

 private:
  UsageFigures f_;
  ReportMoment now_;
  YearDay last_;                 // the day added last
  std::array<bool, 4> carry_{};  // its 23:30 bookings reach past midnight
};

// Whether a day lies in from..to.
inline bool InPeriod(YearDay d, YearDay from, YearDay to) { return !(d < from) && !(to < d); }
// The next day by the terminal's calendar.
YearDay NextDay(YearDay d);

}  // namespace quorim
