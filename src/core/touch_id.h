#pragma once
// The text form of a touch identity.
#include <string>

namespace quorim {

// Six identity bytes -> 12 upper-case hexadecimal digits (extra characters ignored).
std::string TouchIdText(const std::string& identity);
std::string TouchIdFromText(const std::string& text);

}  // namespace quorim
