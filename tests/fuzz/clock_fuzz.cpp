// The clock texts: the --now date-and-time text of the computer's clock and
// the software clock's date and time. Input: a date-and-time line, then a
// clock date line and a clock time line. Properties: a date-and-time text is
// taken exactly when it is a real moment, then formats back to itself and
// survives the trip through seconds; a refused text leaves the result alone;
// whatever the clock holds, one advance leaves a well-formed time; from a
// well-formed date and time it is exactly one minute later.
#include <chrono>
#include <cstdio>
#include <string>

#include "core/calendar.h"
#include "core/computer_clock.h"
#include "core/software_clock.h"
#include "fuzz/fuzz_support.h"
#include "terminal/terminal.h"

namespace quorim::fuzz {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

int Number(const std::string& t, std::size_t from, std::size_t count) {
  int v = 0;
  for (std::size_t i = from; i < from + count; ++i) v = v * 10 + (t[i] - '0');
  return v;
}

bool Matches(const std::string& t, const char* pattern) {
  if (t.size() != std::char_traits<char>::length(pattern)) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (pattern[i] == 'd' ? !Digit(t[i]) : t[i] != pattern[i]) return false;
  }
  return true;
}

std::string Format(const DateTimeParts& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return buf;
}

void CheckDateTimeText(const std::string& text) {
  bool real = false;
  if (Matches(text, "dddd-dd-dd dd:dd:dd")) {
    using namespace std::chrono;
    year_month_day ymd{year{Number(text, 0, 4)}, month{static_cast<unsigned>(Number(text, 5, 2))},
                       day{static_cast<unsigned>(Number(text, 8, 2))}};
    real = Number(text, 0, 4) >= 1 && ymd.ok() && Number(text, 11, 2) < 24 &&
           Number(text, 14, 2) < 60 && Number(text, 17, 2) < 60;
  }
  const DateTimeParts untouched{1, 2, 3, 4, 5, 6};
  DateTimeParts p = untouched;
  FUZZ_REQUIRE(ParseDateTime(text, p) == real);
  if (!real) {
    FUZZ_REQUIRE(Format(p) == Format(untouched));
    return;
  }
  FUZZ_REQUIRE(Format(p) == text);
  FUZZ_REQUIRE(Format(FromSecondsSinceEpoch(SecondsSinceEpoch(p))) == text);
}

bool WellFormedDate(const std::string& t) {
  if (!Matches(t, "dd-dd-dddd") || Number(t, 6, 4) < 1000) return false;
  int month = Number(t, 0, 2), day = Number(t, 3, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, Number(t, 6, 4));
}

bool WellFormedTime(const std::string& t) {
  return Matches(t, "dd:dd:dd") && Number(t, 0, 2) < 24 && Number(t, 3, 2) < 60 &&
         Number(t, 6, 2) < 60;
}

Terminal& ClockTerminal() {
  static Terminal terminal;  // a terminal is large; the clock is all that is used
  return terminal;
}

void CheckAdvance(const std::string& date, const std::string& time) {
  Terminal& t = ClockTerminal();
  t.clock.ClockStarted = true;
  t.clock.ClockDate = date;
  t.clock.ClockTime = time;
  AdvanceClock(t);
  const std::string& now = GetClockTime(t);
  FUZZ_REQUIRE(Matches(now, "dd:dd:00") && ClockHour(t) < 24 && ClockMinute(t) < 60);
  if (!WellFormedDate(date) || !WellFormedTime(time) || date.compare(6, 4, "9999") == 0) return;

  const int before = Number(time, 0, 2) * 60 + Number(time, 3, 2);
  const int after = ClockHour(t) * 60 + ClockMinute(t);
  const std::string& today = GetClockDate(t);
  FUZZ_REQUIRE(WellFormedDate(today));
  FUZZ_REQUIRE(ClockDateDayFirst(t) == SwapDayMonth(today));
  if (before == 23 * 60 + 59) {
    FUZZ_REQUIRE(after == 0 && DaysBetween(date, today) == 1);
  } else {
    FUZZ_REQUIRE(after == before + 1 && today == date);
  }
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim::fuzz;
  std::string_view rest = AsText(data, size);
  CheckDateTimeText(TakeLine(rest));
  std::string date = TakeLine(rest);
  std::string time = TakeLine(rest);
  CheckAdvance(date, time);
  return 0;
}
