/*
 * Adds up bookings from the raw slot records of the week files, and penalties from log lines, into
 * one UsageFigures. AddWeekFile must come before the AddDay calls of its days, as AddDay books
 * onto the last week in the list. Days should be given in date order, because a booking at 23:30
 * is carried into the next day. The UsageFigures methods derive totals, the span of hours in use
 * and the ranking from these counts.
 */
#include "tools/usage_counts.h"

#include <algorithm>
#include <cstdint>

#include "core/calendar.h"
#include "core/day_board.h"

namespace quorim {
namespace {

constexpr int kSlots = 48;

// Low byte first: 0x2C 0x01 reads as 300, and 0xFF 0xFF as -1. The caller must make sure that both
// bytes lie within the records.
int16 NumberAt(std::string_view records, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(records[offset]);
  const auto hi = static_cast<unsigned char>(records[offset + 1]);
  return static_cast<int16>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace

// On false the day is left as it was.
bool YearDayOfDayFirst(std::string_view dayFirst, YearDay& day) {
  const std::string monthFirst = SwapDayMonth(std::string(dayFirst));
  if (dayFirst.size() != 10 || !IsRealMonthFirstDate(monthFirst)) return false;
  const DayOfYearResult d = DayOfYear(monthFirst);
  day = {d.year, d.day};
  return true;
}

BookingClass ClassOfStatus(int status) {
  switch (BookingKind(static_cast<int16>(status))) {
    case 1:
      return BookingClass::Youth;
    case 2:
      return BookingClass::TurnCard;
    case 4:
      return BookingClass::Ordinary;
    case 5:
      return BookingClass::FixedHour;
    case 6:
      return BookingClass::Lesson;
    case 7:
      return BookingClass::Event;
    default:
      return BookingClass::Other;
  }
}

const char* BookingClassName(BookingClass c) {
  switch (c) {
    case BookingClass::Ordinary:
      return "ordinary";
    case BookingClass::TurnCard:
      return "turn card";
    case BookingClass::Youth:
      return "youth or day member";
    case BookingClass::FixedHour:
      return "fixed hour";
    case BookingClass::Lesson:
      return "lesson";
    case BookingClass::Event:
      return "event";
    case BookingClass::Other:
      break;
  }
  return "other";
}

// With weekdays counted from 1 for Sunday to 7 for Saturday, Monday gives (2 + 5) % 7 = 0 and
// Sunday (1 + 5) % 7 = 6.
int MondayFirstWeekday(YearDay date) { return (WeekdayOfDayOfYear(date.day, date.year) + 5) % 7; }

YearDay NextDay(YearDay d) {
  int day = d.day + 1, year = d.year;
  NormalizeDayOfYear(day, year);
  return {year, day};
}

int UsageFigures::WeekFilesFound() const {
  int n = 0;
  for (const WeekUsage& w : weeks) n += w.found;
  return n;
}

long long UsageFigures::Bookings() const {
  long long n = 0;
  for (const Confirmations& c : classes) n += c.bookings;
  return n;
}

long long UsageFigures::HalfHours() const {
  long long n = 0;
  for (long long c : courtHalfHours) n += c;
  return n;
}

// Both ends are inclusive and cover all weekdays together. Without bookings it returns false and
// leaves 24 and -1 behind.
bool UsageFigures::HourSpan(int& first, int& last) const {
  first = 24;
  last = -1;
  for (const auto& day : halfHours) {
    for (int h = 0; h < 24; ++h) {
      if (day[h] == 0) continue;
      first = std::min(first, h);
      last = std::max(last, h);
    }
  }
  return last >= 0;
}

// The half hours on offer, counted over the hours in use only. For 30 days, one court and hours 9
// to 21 that is 30 * 1 * 2 * 13 = 780; without bookings it is 0.
long long UsageFigures::Available(long long dayCount, int courts) const {
  int first = 0, last = 0;
  if (!HourSpan(first, last)) return 0;
  return dayCount * courts * 2 * (last - first + 1);
}

// The stable sort leaves members with equally many bookings in order of number. The pointers refer
// to the members vector and hold only while it is not resized.
std::vector<std::pair<int, const MemberUsage*>> UsageFigures::Busiest(std::size_t most) const {
  std::vector<std::pair<int, const MemberUsage*>> busy;
  for (int number = 1; number < static_cast<int>(members.size()); ++number) {
    if (members[number].held.bookings > 0) busy.emplace_back(number, &members[number]);
  }
  std::stable_sort(busy.begin(), busy.end(), [](const auto& a, const auto& b) {
    return a.second->held.bookings > b.second->held.bookings;
  });
  if (busy.size() > most) busy.resize(most);
  return busy;
}

UsageCounter::UsageCounter(YearDay from, YearDay to, ReportMoment now) : now_(now) {
  f_.from = from;
  f_.to = to;
}

void UsageCounter::AddWeekFile(const std::string& file, int year, int week, bool found) {
  WeekUsage w;
  w.file = file;
  w.year = year;
  w.week = week;
  w.found = found;
  f_.weeks.push_back(std::move(w));
}

void UsageCounter::AddDay(YearDay date, std::string_view records) {
  WeekUsage& week = f_.weeks.back();
  if (week.days++ == 0) week.first = date;
  ++f_.days;
  const int weekday = MondayFirstWeekday(date);
  ++f_.weekdayDays[weekday];
  // Only the day after the one before inherits its bookings at 23:30.
  const bool follows = f_.days > 1 && NextDay(last_) == date;
  last_ = date;
  // An incomplete record at the end is dropped, and records past the 48th are ignored, which also
  // keeps the shifts below within 64 bits.
  const int whole = static_cast<int>(std::min<std::size_t>(records.size() / kWeekSlotRecordSize, kSlots));
  for (int c = 0; c < 4; ++c) {
    // One bit per half hour. Bit 0 starts set when a booking at 23:30 the day before runs on into
    // this day; the carry is cleared either way, so it cannot outlast a gap.
    std::uint64_t booked = follows && carry_[c] ? 1 : 0;
    carry_[c] = false;
    for (int s = 0; s < whole; ++s) {
      const std::size_t at = static_cast<std::size_t>(s) * kWeekSlotRecordSize;
      const int16 status = NumberAt(records, at + 34 + 2 * static_cast<std::size_t>(c));
      // Any status but 0 takes the court, as the rules see it.
      if (status == 0) continue;
      // A booking takes two slots. Bits count an overlap once: starts at 10:00 and 10:30, slots 20
      // and 21, fill slots 20 to 22, so three half hours and not four.
      booked |= std::uint64_t{1} << s;
      if (s + 1 < kSlots) {
        booked |= std::uint64_t{1} << (s + 1);
      } else {
        carry_[c] = true;
      }
      const bool confirmed = IsConfirmed(status);
      // Its hour ends two slots after its start, on the next day after 23:00.
      const YearDay endDay = s + 2 < kSlots ? date : NextDay(date);
      // A start at 23:30, slot 47, ends at slot 1 of the next day.
      const int endSlot = (s + 2) % kSlots;
      // A booking is over as soon as the slot it ends at begins: one from 10:00 ends at slot 22,
      // so from 11:00 on it counts as never confirmed rather than still to come.
      const bool over = endDay < now_.date || (endDay == now_.date && endSlot <= now_.slot);
      auto count = [&](Confirmations& n) {
        ++n.bookings;
        if (confirmed) {
          ++n.confirmed;
        } else if (over) {
          ++n.never;
        } else {
          ++n.toCome;
        }
      };
      count(f_.classes[static_cast<int>(ClassOfStatus(status))]);
      ++f_.courtBookings[c];
      ++week.bookings;
      const int holder = NumberAt(records, at + 8 * static_cast<std::size_t>(c));
      // A booking with another holder number still counts for its class, court and week, just not
      // for a member.
      if (holder >= 1 && holder <= 1000) count(f_.members[holder].held);
    }
    int halves = 0;
    for (int h = 0; h < 24; ++h) {
      // Hour h covers bits 2h and 2h + 1, so slots 20 to 22 give 2 for hour 10 and 1 for hour 11.
      const int inHour = static_cast<int>(((booked >> (2 * h)) & 1) + ((booked >> (2 * h + 1)) & 1));
      f_.halfHours[weekday][h] += inHour;
      halves += inHour;
    }
    f_.courtHalfHours[c] += halves;
    week.halfHours += halves;
  }
}

// "NNN L DD-MM-YYYY hh:mm message" as WriteLog writes it (no level digit for 0).
void UsageCounter::AddLogLine(std::string_view line) {
  const std::size_t numberEnd = line.find(' ');
  if (numberEnd == std::string_view::npos) return;
  // Without a level digit two blanks follow each other, and this finds the second one at once.
  const std::size_t levelEnd = line.find(' ', numberEnd + 1);
  // The date takes the ten characters after this blank, then comes another blank, so the time
  // starts at levelEnd + 12.
  if (levelEnd == std::string_view::npos || line.size() < levelEnd + 12) return;
  YearDay date;
  if (!YearDayOfDayFirst(line.substr(levelEnd + 1, 10), date) || !InPeriod(date, f_.from, f_.to)) return;
  const std::size_t timeEnd = line.find(' ', levelEnd + 12);
  if (timeEnd == std::string_view::npos) return;
  const std::string_view message = line.substr(timeEnd + 1);
  const bool missed = message.substr(0, 7) == "Punish ";
  const bool late = message.substr(0, 12) == "Late cancel ";
  if (!missed && !late) return;
  (missed ? f_.missed : f_.late) += 1;
  // The period's totals are already raised here, so a line whose number is unusable counts there
  // but for no member.
  int number = 0;
  for (char ch : line.substr(0, numberEnd)) {
    // Testing the number before each multiplication keeps a long run of digits from overflowing.
    if (ch < '0' || ch > '9' || number > 1000) return;
    number = number * 10 + (ch - '0');
  }
  if (number < 1 || number > 1000) return;
  MemberUsage& m = f_.members[number];
  (missed ? m.missed : m.late) += 1;
}

}  // namespace quorim
