#pragma once
// Cuts whole requests out of what one connection of the serving side has
// received, so that requests joined in one arrival are each answered.
#include <string>
#include <string_view>
#include <vector>

namespace quorim {

// What a connection may hold of a request still coming in; past it the
// buffer is cleared.
inline constexpr std::size_t kConnectionBufferLimit = 4096;

// Appends received to the connection's buffer and returns the whole requests
// at its front, each with a right CRC, in order. "L", "K", "U" are 9
// characters, "D" 15, "R" 31, "N" 168; "T" (at least 5) and "I" (at least 43)
// end at the shortest length whose last four characters are the CRC of the
// rest. A request of fixed length with a wrong CRC, or a character that
// starts no request, clears the buffer: what follows cannot be trusted to
// begin a request.
std::vector<std::string> CutRequests(std::string& ConnectionBuffer, std::string_view received);

}  // namespace quorim
