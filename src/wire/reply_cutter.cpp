#include "wire/reply_cutter.h"

#include "wire/crc.h"
#include "wire/date_time_message.h"

namespace quorim {
namespace {

// Length of a message that no request waits for; 0 for an unknown letter.
std::size_t UnawaitedLength(char letter) {
  switch (letter) {
    case 'm':
    case 'l':
      return 168;
    case 'e':
    case 'd':
      return 1925;
    case 'k':
    case 'u':
      return 9;
    case 't':
      return kShortDateTimeReplyLength;
    default:
      return 0;
  }
}

}  // namespace

CutReplyResult CutReplies(std::string& ReceiveBuffer, std::string_view received,
                          const ExpectedReply& expected) {
  CutReplyResult result;
  // Whole messages are cut first, however much came in one read; only what
  // stays waiting is bounded.
  ReceiveBuffer.append(received);
  std::string_view rest(ReceiveBuffer);
  while (!rest.empty()) {
    char letter = rest.front();
    if (expected.Waits() && letter == expected.Letter) {
      auto length = static_cast<std::size_t>(expected.Length);
      if (rest.size() < length) break;
      std::string_view reply = rest.substr(0, length);
      result.ReplyComplete = true;
      result.Reply = CrcIsRight(reply) ? std::string(reply) : std::string();
      rest.remove_prefix(length);
      continue;
    }
    std::size_t length = UnawaitedLength(letter);
    if (length == 0) {
      rest = {};
      break;
    }
    if (rest.size() < length) break;
    std::string_view message = rest.substr(0, length);
    if ((letter == 'm' || letter == 'e') && CrcIsRight(message)) {
      result.Pushes.emplace_back(message);
      if (letter == 'e') result.DayPushed = true;
    }
    rest.remove_prefix(length);
  }
  if (rest.size() > kReceiveBufferLimit) rest = {};
  ReceiveBuffer.erase(0, ReceiveBuffer.size() - rest.size());
  return result;
}

}  // namespace quorim
