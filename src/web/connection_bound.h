#pragma once
// At most so many connections of one sort at once: beyond that the oldest
// goes, so a page opened again and again, or a peer that never finishes its
// request, cannot hold the program's sockets.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace quorim {

class ConnectionBound {
 public:
  explicit ConnectionBound(std::size_t capacity) : capacity_(capacity) {}
  // The id of the oldest connection that must be dropped to make room, 0
  // for none (ids are never 0).
  std::uint64_t Add(std::uint64_t id);
  // Gone or moved on; unknown ids are ignored.
  void Remove(std::uint64_t id);
  std::size_t size() const { return open_.size(); }

 private:
  std::size_t capacity_;
  std::deque<std::uint64_t> open_;  // oldest first
};

}  // namespace quorim
