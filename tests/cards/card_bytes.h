#pragma once
// Bytes written as hexadecimal digits in the card tests.
#include <optional>
#include <string>

#include "cards/card_identity.h"

namespace quorim::testing {

// "04A1 B2C3" -> four bytes; blanks are ignored.
inline std::string Hex(std::string digits) {
  std::erase(digits, ' ');
  return BytesFromHex(digits).value();
}

inline std::string HexOf(const std::optional<std::string>& bytes) { return bytes ? HexText(*bytes) : "none"; }

}  // namespace quorim::testing
