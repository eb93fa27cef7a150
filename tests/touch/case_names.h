#pragma once
// Readable, stable names for table cases (ctest lists the printed parameter).
#include <cstdio>
#include <string>

namespace quorim::testing {

// Printable characters as they are, others as \xNN.
inline std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c >= 32 && c < 127) out += static_cast<char>(c);
    else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace quorim::testing
