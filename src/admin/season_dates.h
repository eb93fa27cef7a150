#pragma once
// Dates typed or configured, made into stored day-first dates.
#include <string>

namespace quorim {

struct Terminal;

std::string NormalizeDate(const std::string& text);

}  // namespace quorim
