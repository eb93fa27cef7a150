#pragma once
// The one notice of a changed day. The program that owns the data raises it
// for every change of a day that landed, whoever made it (its own board, the
// terminals it serves, a restore); whatever shows or follows the days (the
// pushes to watching terminals, pages, lights) listens here and reads the day
// itself. Listeners are called in the order they started listening.
#include <functional>
#include <string>
#include <vector>

namespace quorim {

class DayChanges {
 public:
  using Listener = std::function<void(const std::string& monthFirst)>;

  // An id for Stop; a listener may start or stop others while it is called.
  int Listen(Listener listener);
  void Stop(int id);
  // The day of this month-first date changed in its week file.
  void Raise(const std::string& monthFirst);

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace quorim
