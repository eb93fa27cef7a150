#include "wire/request_cutter.h"

#include <algorithm>

#include "wire/crc.h"

namespace quorim {
namespace {

constexpr std::size_t kMinDateTimeRequest = 5;
// Letter, two 4-digit numbers, the 30-character message and the CRC.
constexpr std::size_t kMinEventReport = 43;
// A "T" or "I" after a request cut short is looked for up to this length: our
// terminals send 74 and about 60 characters.
constexpr std::size_t kLongestFollowingRequest = 256;

bool EndsByCrc(char letter) { return letter == 'T' || letter == 'I'; }

// The shortest "T" or "I".
std::size_t MinLengthByCrc(char letter) { return letter == 'T' ? kMinDateTimeRequest : kMinEventReport; }

std::size_t FixedLength(char letter) {
  switch (letter) {
    case 'L':
    case 'K':
    case 'U':
      return 9;
    case 'D':
      return 15;
    case 'R':
      return 31;
    case 'P':
      return 43;
    case 'N':
      return 168;
    default:
      return 0;
  }
}

bool StartsRequest(char letter) { return EndsByCrc(letter) || FixedLength(letter) != 0; }

// Length of the shortest prefix of at least minLength characters, and at most
// maxLength, that ends in the CRC of what comes before it and reaches past
// endsAfter; 0 when there is none in text.
std::size_t LengthByCrc(std::string_view text, std::size_t minLength, std::size_t maxLength,
                        std::size_t endsAfter) {
  const std::size_t end = std::min(text.size(), maxLength);
  int32 crc = 0;
  for (std::size_t body = 1; body + 4 <= end; ++body) {
    CrcStep(static_cast<unsigned char>(text[body - 1]), crc);
    if (body + 4 >= minLength && body + 4 > endsAfter && CrcDigitsAre(crc, text.substr(body, 4)))
      return body + 4;
  }
  return 0;
}

// Length of the whole request with a right CRC at the front of text, when
// one ends after endsAfter (a "T" or "I" within maxLength); 0 when there is
// none.
std::size_t WholeRequestAt(std::string_view text, std::size_t endsAfter, std::size_t maxLength) {
  const char letter = text.front();
  if (EndsByCrc(letter)) return LengthByCrc(text, MinLengthByCrc(letter), maxLength, endsAfter);
  const std::size_t length = FixedLength(letter);
  if (length == 0 || text.size() < length || length <= endsAfter) return 0;
  return CrcIsRight(text.substr(0, length)) ? length : 0;
}

bool IsCrcDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Four upper-case hexadecimal digits, the form of a CRC, end after endsAfter.
bool CrcFormEndsAfter(std::string_view text, std::size_t endsAfter) {
  std::size_t run = 0;
  for (std::size_t at = endsAfter >= 3 ? endsAfter - 3 : 0; at < text.size(); ++at) {
    run = IsCrcDigit(text[at]) ? run + 1 : 0;
    if (run >= 4 && at + 1 > endsAfter) return true;
  }
  return false;
}

// Where, after the request still coming in at the front of text, a whole
// request begins (npos when none does). Only requests ending after endsAfter
// are looked at: those ending earlier were looked at when they came in.
std::size_t WholeRequestAfterFront(std::string_view text, std::size_t endsAfter) {
  const std::size_t from =
      endsAfter > kLongestFollowingRequest + 1 ? endsAfter - kLongestFollowingRequest : 1;
  // A "T" or "I" is found by running its CRC: only worth it when a CRC can end.
  const bool crcCanEnd = CrcFormEndsAfter(text, endsAfter);
  for (std::size_t at = from; at < text.size(); ++at) {
    if (!StartsRequest(text[at]) || (EndsByCrc(text[at]) && !crcCanEnd)) continue;
    const std::size_t ends = endsAfter > at ? endsAfter - at : 0;
    if (WholeRequestAt(text.substr(at), ends, kLongestFollowingRequest) != 0) return at;
  }
  return std::string_view::npos;
}

// The next request letter after the first byte, or the end.
std::size_t NextRequestLetter(std::string_view text) {
  std::size_t at = 1;
  while (at < text.size() && !StartsRequest(text[at])) ++at;
  return at;
}

}  // namespace

std::vector<std::string> CutRequests(std::string& ConnectionBuffer, std::string_view received) {
  std::vector<std::string> requests;
  // What the last cutting looked at: a request still coming in at the front
  // stands where it stood, and only what ends in the new bytes is new.
  std::size_t seen = ConnectionBuffer.size();
  ConnectionBuffer.append(received);
  std::string_view rest(ConnectionBuffer);
  while (!rest.empty()) {
    const char letter = rest.front();
    if (!StartsRequest(letter)) {
      rest = {};
      break;
    }
    std::size_t length = 0;
    if (EndsByCrc(letter)) {
      // Ends up to what was seen were tried when those bytes came.
      if (CrcFormEndsAfter(rest, seen)) length = WholeRequestAt(rest, seen, kConnectionBufferLimit);
    } else if (rest.size() >= FixedLength(letter)) {
      length = FixedLength(letter);
      if (!CrcIsRight(rest.substr(0, length))) {
        rest.remove_prefix(NextRequestLetter(rest));
        seen = 0;
        continue;
      }
    }
    if (length == 0) {
      // Still coming in, unless a whole request follows: then it was cut short.
      const std::size_t next = WholeRequestAfterFront(rest, seen);
      if (next == std::string_view::npos) break;
      rest.remove_prefix(next);
      seen = 0;
      continue;
    }
    requests.emplace_back(rest.substr(0, length));
    rest.remove_prefix(length);
    seen = 0;
  }
  if (rest.size() > kConnectionBufferLimit) rest = {};
  ConnectionBuffer.erase(0, ConnectionBuffer.size() - rest.size());
  return requests;
}

}  // namespace quorim
