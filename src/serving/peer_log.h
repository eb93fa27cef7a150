#pragma once
// What peers put into the log: their texts cannot start a line of their own,
// and their refused connections cannot fill the disk.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace quorim {

// The text with every control character (0..31 and 127) replaced by "?".
std::string WithoutControlCharacters(std::string_view text);

// Refused connections are logged once per address per minute, and at most
// kMaxAddresses addresses a minute.
class RefusalLog {
 public:
  static constexpr std::size_t kMaxAddresses = 32;
  // True when the refusal of this address is the first of the minute (any
  // number that names the minute; a new number begins a new minute).
  bool ShouldLog(const std::string& address, long long minute);

 private:
  long long minute_ = -1;
  std::set<std::string> logged_;
};

}  // namespace quorim
