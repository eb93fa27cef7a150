#pragma once
// A keyboard-wedge reader at an input device: opened without blocking,
// checked to be an input device, grabbed (EVIOCGRAB) so that its keys reach
// no other reader of the device (the screen among them), and read when the
// event loop says it has something. A device that is not there, or goes
// away, is looked for again every retryMs.
#include <functional>
#include <memory>
#include <string>

#include "cards/queued_card_events_qt.h"
#include "cards/wedge_keys.h"

class QSocketNotifier;
class QTimer;

namespace quorim {

// Reads input events from a file descriptor it owns and closes: each line
// typed to Enter becomes a card, or a BadCardNumber. gone() is called once
// when the descriptor ends or fails; the owner then drops the reader, not
// from inside gone().
class WedgeStreamReader {
 public:
  WedgeStreamReader(int fd, bool hexNumbers, CardEvents& events,
                    std::function<void(const std::string&)> gone);
  ~WedgeStreamReader();
  WedgeStreamReader(const WedgeStreamReader&) = delete;
  WedgeStreamReader& operator=(const WedgeStreamReader&) = delete;

 private:
  void ReadAvailable();
  void Line(const WedgeLine& line);

  int fd_;
  bool hexNumbers_;
  CardEvents& events_;
  std::function<void(const std::string&)> gone_;
  std::unique_ptr<QSocketNotifier> notifier_;
  InputEventStream stream_;
  WedgeKeys keys_;
};

class EvdevCardReader : public CardReader {
 public:
  EvdevCardReader(const CardReaderChoice& choice, CardEvents& events);
  ~EvdevCardReader() override;

 private:
  void TryOpen();
  void Lost(const std::string& why);

  std::string path_;
  bool hexNumbers_;
  QueuedCardEvents events_;
  std::unique_ptr<QTimer> retry_;
  std::unique_ptr<WedgeStreamReader> stream_;
};

}  // namespace quorim
