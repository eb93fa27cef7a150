#pragma once
// Cuts whole requests out of what one connection of the serving side has
// received, so that requests joined in one arrival are each answered and a
// request cut short costs only itself.
#include <string>
#include <string_view>
#include <vector>

namespace quorim {

// What a connection may hold of a request still coming in; past it the
// buffer is cleared.
inline constexpr std::size_t kConnectionBufferLimit = 4096;

// Appends received to the connection's buffer and returns the whole requests
// at its front, each with a right CRC, in order. "L", "K", "U" are 9
// characters, "D" 15, "R" 31, "P" 43, "N" 168; "T" (at least 5) and "I" (at
// least 43) end at the shortest length whose last four characters are the CRC
// of the rest. A request whose CRC is wrong loses its first byte and the
// cutting goes on at the next request letter; a request still incomplete is
// taken as cut short when a whole request follows it. A character that starts
// no request clears the buffer.
std::vector<std::string> CutRequests(std::string& ConnectionBuffer, std::string_view received);

}  // namespace quorim
