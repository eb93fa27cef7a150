#pragma once
// The head of an HTTP request as the page reads it before anything else
// does: one GET without a body, a few kilobytes at most. Whatever else comes
// is refused with its status, so Qt only ever parses what passed.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorim {

inline constexpr std::size_t kMaxHeadBytes = 8192;
inline constexpr std::size_t kMaxTargetBytes = 512;
inline constexpr int kMaxHeaderLines = 64;

struct RequestHead {
  enum State { Incomplete, Refused, Whole };
  State state = Incomplete;
  int status = 0;  // Refused: 400, or 405 for a method other than GET
  std::string method;
  std::string target;
};

// The bytes received so far on a connection (at most kMaxHeadBytes of them
// are ever looked at).
RequestHead ReadRequestHead(std::string_view received);

}  // namespace quorim
