#include "core/week_file_days.h"

#include <algorithm>

#include "core/calendar.h"
#include "core/core_terminal.h"
#include "core/day_board.h"
#include "core/record_file.h"

namespace quorim {

namespace {

constexpr int kSlotsPerDay = 48;
static_assert(kWeekSlotRecordSize == 316);
constexpr long long kDayBytes = static_cast<long long>(kSlotsPerDay) * kWeekSlotRecordSize;

// Days from a to b (b not before a), counted no further than a week.
int DaysUpTo(YearDay a, YearDay b) {
  if (b.year == a.year) return b.day - a.day;
  if (b.year > a.year + 1) return 7;
  return DaysInYear(a.year) - a.day + b.day;
}

}  // namespace

void WeekFileDays::Look(YearDay date, YearDay last) {
  const int week = WeekOfYear(date.day, date.year);
  const int day = WeekdayOfDayOfYear(date.day, date.year) - 1;
  if (date.year != year_ || week != week_ || day < firstDay_ || day > lastDay_) {
    // The week runs Monday to Sunday, and its Sunday is day 0 of the file:
    // the days still to come from Monday on, as far as the search may reach.
    const int fromMonday = (day + 6) % 7;
    const int toMonday = fromMonday + std::min(6 - fromMonday, DaysUpTo(date, last));
    year_ = date.year;
    week_ = week;
    if (toMonday == 6) {
      firstDay_ = 0;  // Sunday is wanted: it lies before Monday in the file
      lastDay_ = fromMonday == 6 ? 0 : 6;
    } else {
      firstDay_ = day;
      lastDay_ = day + (toMonday - fromMonday);
    }
    ++fileReads_;
    std::string error;
    const auto size = static_cast<std::size_t>((lastDay_ - firstDay_ + 1) * kDayBytes);
    const std::string path = t_.settings.DataDirectory + WeekFileBaseNameOf(year_, week_);
    if (ReadFileAt(path, firstDay_ * kDayBytes, size, bytes_, error, t_.files()) == ReadOutcome::Failed) {
      t_.ReportProblem(error);
      bytes_.clear();
    }
  }
  const long long at = (day - firstDay_) * kDayBytes;
  const long long held = static_cast<long long>(bytes_.size()) - at;
  records_ = held <= 0 ? 0 : static_cast<int>(std::min<long long>(held / kWeekSlotRecordSize, kSlotsPerDay));
  day_ = reinterpret_cast<const unsigned char*>(bytes_.data()) + (records_ > 0 ? at : 0);
}

}  // namespace quorim
