#pragma once
// Cuts whole messages out of the bytes the client receives from the server.
// The stream has no separators: the first character's letter gives the length.
#include <string>
#include <string_view>
#include <vector>

#include "wire/expected_reply.h"

namespace quorim {

// What the buffer keeps of a message still coming in at most; past it the
// rest is dropped. Whole messages are cut first, however long the arrival.
inline constexpr std::size_t kReceiveBufferLimit = 32767;

struct CutReplyResult {
  // Checked "m" and "e" pushes, in arrival order, to be merged at once.
  std::vector<std::string> Pushes;
  // The awaited reply was cut out: its wait ends, also when it was damaged.
  bool ReplyComplete = false;
  // That reply when its CRC was right, empty when it was not. Of two in one
  // pass the later one.
  std::string Reply;
  // A checked "e" push came: the board redraws at its next tick.
  bool DayPushed = false;
};

// Appends received to ReceiveBuffer and cuts every whole message from its
// front; what is left is the start of a message still awaited. Unawaited "d",
// "l", "k", "u" and "t" messages are removed and ignored, pushes with a wrong
// CRC are dropped, and a first character that starts no known message clears
// the buffer.
CutReplyResult CutReplies(std::string& ReceiveBuffer, std::string_view received,
                          const ExpectedReply& expected);

}  // namespace quorim
