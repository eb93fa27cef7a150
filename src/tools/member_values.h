#pragma once
// The values of an imported member list, checked as the member screen checks
// what a manager types: a value that passes is stored as the screen stores
// it, one that does not gets a reason to show.
#include <string>

#include "core/member_record.h"

namespace quorim {

// A whole number, blanks around allowed; false when the text is none or lies
// outside lo..hi.
bool ParseWhole(const std::string& text, int lo, int hi, int& value);
// A day-first date as dd-mm-yyyy (one-digit day and month, and "/" or "."
// between the fields, are taken as well), a real day of the year 2002 to
// 2030, the range the member screen's date entry gives; stored dd-mm-yyyy.
bool ParseMemberDate(const std::string& text, std::string& dayFirst);
// Twelve hexadecimal digits (either case) as the six identity bytes.
bool ParseTouchKey(const std::string& text, std::string& identity);

}  // namespace quorim
