/*
 * Turns the typed texts of an imported list into stored values. Each parser trims blanks, checks
 * the whole text and writes its output only on success, which callers rely on to keep an earlier
 * value when a text is refused.
 */
#include "tools/member_values.h"

#include <cstdio>
#include <optional>

#include "cards/card_identity.h"
#include "core/calendar.h"

namespace quorim {
namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `at` up to `most` of them; false when there are none.
bool Digits(const std::string& s, std::size_t& at, std::size_t most, int& value) {
  const std::size_t start = at;
  value = 0;
  while (at < s.size() && at - start < most && IsDigit(s[at])) value = value * 10 + (s[at++] - '0');
  return at > start;
}

}  // namespace

bool ParseWhole(const std::string& text, int lo, int hi, int& value) {
  const std::string s = Trimmed(text);
  std::size_t at = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++at;
  // A lone "-" ends here. Six digits at most keep the sum far from overflow; leading zeros count,
  // so "000007" is 7 and "0000007" is refused.
  if (at >= s.size() || s.size() - at > 6) return false;
  long long v = 0;
  for (; at < s.size(); ++at) {
    if (!IsDigit(s[at])) return false;
    v = v * 10 + (s[at] - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseMemberDate(const std::string& text, std::string& dayFirst) {
  const std::string s = Trimmed(text);
  std::size_t at = 0;
  int day = 0, month = 0, year = 0;
  auto separator = [&] {
    if (at >= s.size() || (s[at] != '-' && s[at] != '/' && s[at] != '.')) return false;
    ++at;
    return true;
  };
  // Remembers where the year starts, so that its length can be checked.
  const std::size_t yearStart = [&] {
    if (!Digits(s, at, 2, day) || !separator() || !Digits(s, at, 2, month) || !separator())
      return std::string::npos;
    return at;
  }();
  // Digits also accepts fewer than four, so the length test is what refuses "1-2-24"; the test
  // against the end refuses trailing text.
  if (yearStart == std::string::npos || !Digits(s, at, 4, year) || at != s.size() || at - yearStart != 4) {
    return false;
  }
  if (year < 2002 || year > 2030 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) {
    return false;
  }
  // "1/3/2024" is stored as "01-03-2024".
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", day, month, year);
  dayFirst = buf;
  return true;
}

bool ParseTouchKey(const std::string& text, std::string& identity) {
  const std::optional<std::string> bytes = BytesFromHex(Trimmed(text));
  if (!bytes || bytes->size() != 6) return false;
  identity = *bytes;
  return true;
}

}  // namespace quorim
