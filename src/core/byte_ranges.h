#pragma once
// The parts of a positioned write that change what a file holds: a save of a
// day rewrites 48 records of which a booking changes one, and the journal
// then commits a few bytes instead of four pages.
#include <string>
#include <string_view>
#include <vector>

namespace quorim {

struct ByteRange {
  long long offset = 0;
  std::string bytes;
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The runs of `after` (to be written at `offset`) that differ from `before`,
// what the file holds there now; bytes past the end of `before` always count,
// as the write makes the file longer. Runs closer than a range's own cost in
// the journal are joined.
std::vector<ByteRange> ChangedRanges(long long offset, std::string_view before, std::string_view after);

}  // namespace quorim
