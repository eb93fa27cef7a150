/*
 * Cleans peer texts for the log and limits how many refusals are logged each minute.
 */
#include "serving/peer_log.h"

namespace quorim {

std::string WithoutControlCharacters(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Where char is signed, bytes above 127 would otherwise be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return out;
}

bool RefusalLog::ShouldLog(const std::string& address, long long minute) {
  if (minute != minute_) {
    minute_ = minute;
    logged_.clear();
  }
  if (logged_.count(address) || logged_.size() >= kMaxAddresses) return false;
  logged_.insert(address);
  return true;
}

}  // namespace quorim
