#include "core/day_changes.h"

#include <algorithm>

namespace quorim {

int DayChanges::Listen(Listener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void DayChanges::Stop(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void DayChanges::Raise(const std::string& monthFirst) {
  // A copy: a listener may listen or stop while the notice goes round.
  const std::vector<Entry> now = listeners_;
  for (const Entry& e : now) {
    const bool stillListening =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; });
    if (stillListening) e.listener(monthFirst);
  }
}

}  // namespace quorim
