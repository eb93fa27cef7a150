/*
 * Reads the kernel's boot id and gives it as 16 raw bytes, or as an empty string when the file
 * cannot be read or its text does not decode.
 */
#include "core/boot_id.h"

#include <fstream>

namespace quorim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "32417513-07c8-4d1f-adb3-21c93dbc9d84" as its 16 bytes.
std::string ReadBootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string text;
  if (!std::getline(in, text)) return {};
  std::string id;
  int high = -1;
  for (char c : text) {
    if (c == '-') continue;
    const int v = HexValue(c);
    if (v < 0) return {};
    // The first digit of a pair waits in high: '3' and then '2' give 3 * 16 + 2 = 50.
    if (high < 0) {
      high = v;
    } else {
      id.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return id.size() == 16 ? id : std::string();
}

}  // namespace

const std::string& BootId() {
  // Read once: it cannot change while the process runs.
  static const std::string id = ReadBootId();
  return id;
}

}  // namespace quorim
