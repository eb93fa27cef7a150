#pragma once
// SIGTERM and SIGINT as an event of the main loop. The signals are blocked in
// main before any thread starts and read from a signalfd, so there is no
// handler and no global to set from one.
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace quorim {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Blocks SIGTERM and SIGINT in the calling thread and every thread it
  // starts afterwards; call first thing in main.
  static bool Block(std::string& error);
  // From then on onSignal gets the number of each one that arrives, from the
  // event loop (a QCoreApplication must exist).
  bool Listen(std::function<void(int)> onSignal, std::string& error);

 private:
  void ReadPending();

  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(int)> onSignal_;
};

// "SIGTERM", "SIGINT", or the number.
std::string SignalName(int signal);

}  // namespace quorim
