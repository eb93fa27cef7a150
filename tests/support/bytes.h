#pragma once
// Little-endian int16 fields of the data files, written and read byte by byte
// so that a test does not go through the packer it checks.
#include <cstddef>
#include <string>

#include "core/types.h"

namespace quorim::testing {

inline void PutInt16(std::string& bytes, std::size_t at, int value) {
  bytes.at(at) = static_cast<char>(value & 0xFF);
  bytes.at(at + 1) = static_cast<char>((value >> 8) & 0xFF);
}

// Throws when the bytes end before the field, so a short file fails the test.
inline int GetInt16(const std::string& bytes, std::size_t at) {
  return static_cast<int16>(static_cast<unsigned char>(bytes.at(at)) |
                            (static_cast<unsigned char>(bytes.at(at + 1)) << 8));
}

}  // namespace quorim::testing
