#include "core/byte_ranges.h"

#include <algorithm>
#include <cstring>

namespace quorim {
namespace {

// A range costs its offset and length in the journal; a shorter gap of equal
// bytes is cheaper carried along.
constexpr std::size_t kJoinGap = 8;
// Equal stretches are skipped a block at a time: a day is 15 KB of which a
// booking changes a few bytes.
constexpr std::size_t kBlock = 64;

// The first index from `i` on where `after` differs from `before`; past the
// end of `before` every byte does. after.size() when there is none.
std::size_t NextDifference(std::string_view before, std::string_view after, std::size_t i) {
  const std::size_t common = std::min(before.size(), after.size());
  while (i + kBlock <= common && std::memcmp(before.data() + i, after.data() + i, kBlock) == 0) i += kBlock;
  while (i < common && before[i] == after[i]) ++i;
  return std::min(i, after.size());
}

}  // namespace

std::vector<ByteRange> ChangedRanges(long long offset, std::string_view before, std::string_view after) {
  std::vector<ByteRange> ranges;
  for (std::size_t from = NextDifference(before, after, 0); from < after.size();) {
    std::size_t to = from + 1;  // one past the last differing byte so far
    for (std::size_t next = NextDifference(before, after, to); next < after.size() && next - to <= kJoinGap;
         next = NextDifference(before, after, to)) {
      to = next + 1;
    }
    ranges.push_back({offset + static_cast<long long>(from), std::string(after.substr(from, to - from))});
    from = NextDifference(before, after, to);
  }
  return ranges;
}

}  // namespace quorim
