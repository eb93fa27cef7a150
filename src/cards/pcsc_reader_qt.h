#pragma once
// A PC/SC reader: the watch runs on a thread of its own, waiting in pcscd's
// status-change waits; what it finds reaches the events on the thread that
// opened the reader. Destroying the reader ends the wait and the thread.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cards/pcsc_calls_linux.h"
#include "cards/queued_card_events_qt.h"

namespace quorim {

class PcscCardReader : public CardReader {
 public:
  PcscCardReader(const CardReaderChoice& choice, CardEvents& events);
  ~PcscCardReader() override;

 private:
  bool Pause(int ms);

  QueuedCardEvents events_;
  PcscLiteCalls calls_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace quorim
