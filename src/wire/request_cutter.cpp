#include "wire/request_cutter.h"

#include <algorithm>

#include "wire/crc.h"

namespace quorim {
namespace {

constexpr std::size_t kMinDateTimeRequest = 5;
// Letter, two 4-digit numbers, the 30-character message and the CRC.
constexpr std::size_t kMinEventReport = 43;

std::size_t FixedLength(char letter) {
  switch (letter) {
    case 'L': case 'K': case 'U': return 9;
    case 'D': return 15;
    case 'R': return 31;
    case 'P': return 43;
    case 'N': return 168;
    default: return 0;
  }
}

// Length of the shortest prefix of at least minLength characters that ends
// in the CRC of what comes before it; 0 when none lies within the buffer
// limit yet.
std::size_t LengthByCrc(std::string_view text, std::size_t minLength) {
  std::size_t end = std::min(text.size(), kConnectionBufferLimit);
  int32 crc = 0;
  for (std::size_t body = 1; body + 4 <= end; ++body) {
    CrcStep(static_cast<unsigned char>(text[body - 1]), crc);
    if (body + 4 >= minLength && CrcDigitsAre(crc, text.substr(body, 4))) return body + 4;
  }
  return 0;
}

}  // namespace

std::vector<std::string> CutRequests(std::string& ConnectionBuffer, std::string_view received) {
  std::vector<std::string> requests;
  ConnectionBuffer.append(received);
  std::string_view rest(ConnectionBuffer);
  while (!rest.empty()) {
    char letter = rest.front();
    std::size_t length = 0;
    if (letter == 'T' || letter == 'I') {
      length = LengthByCrc(rest, letter == 'T' ? kMinDateTimeRequest : kMinEventReport);
      if (length == 0) {
        if (rest.size() > kConnectionBufferLimit) rest = {};
        break;
      }
    } else {
      length = FixedLength(letter);
      if (length == 0) {
        rest = {};
        break;
      }
      if (rest.size() < length) break;
      if (!CrcIsRight(rest.substr(0, length))) {
        rest = {};
        break;
      }
    }
    requests.emplace_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  if (rest.size() > kConnectionBufferLimit) rest = {};
  ConnectionBuffer.erase(0, ConnectionBuffer.size() - rest.size());
  return requests;
}

}  // namespace quorim
