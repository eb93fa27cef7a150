/*
 * Keeps open ids in arrival order and gives up the front one on overflow: with capacity 2, adding
 * 7, 8, 9 returns 7.
 */
#include "web/connection_bound.h"

#include <algorithm>

namespace quorim {

std::uint64_t ConnectionBound::Add(std::uint64_t id) {
  open_.push_back(id);
  if (open_.size() <= capacity_) return 0;
  const std::uint64_t oldest = open_.front();
  open_.pop_front();
  return oldest;
}

void ConnectionBound::Remove(std::uint64_t id) {
  const auto it = std::find(open_.begin(), open_.end(), id);
  if (it != open_.end()) open_.erase(it);
}

}  // namespace quorim
