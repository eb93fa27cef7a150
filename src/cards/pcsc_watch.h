#pragma once
// Watching a PC/SC reader: wait for pcscd, find the reader, wait for a card,
// read its UID, and start again when pcscd or the reader goes away. The
// waits are pcscd's own status-change waits; nothing is polled except pcscd
// itself while it cannot be reached. Runs on a thread of its own; what it
// finds goes to CardEvents as it happens (the caller hands it on).
#include <functional>
#include <string>
#include <vector>

#include "cards/card_reader.h"

namespace quorim {

enum class PcscStatus {
  Ok,
  Timeout,
  Cancelled,  // the watch is to end
  NoService,  // pcscd is not there, or went away
  NoReaders,
  ReaderGone,  // the reader is unknown or unavailable
  CardRemoved,
  NoCard,
  Failed,  // anything else; LastCode says what
};

// Reader state bits, the values of PC/SC's SCARD_STATE_*; the upper 16 bits
// of an event state count the card events of the reader.
namespace pcsc_state {
inline constexpr unsigned kUnaware = 0x0000;
inline constexpr unsigned kIgnore = 0x0001;
inline constexpr unsigned kChanged = 0x0002;
inline constexpr unsigned kUnknown = 0x0004;
inline constexpr unsigned kUnavailable = 0x0008;
inline constexpr unsigned kEmpty = 0x0010;
inline constexpr unsigned kPresent = 0x0020;
inline constexpr unsigned kMute = 0x0200;
}  // namespace pcsc_state

// The pseudo reader whose state changes when readers come or go.
inline constexpr const char* kPcscPlugAndPlay = "\\\\?PnP?\\Notification";

struct PcscReaderState {
  std::string reader;
  unsigned current = pcsc_state::kUnaware;  // what the caller last saw
  unsigned event = 0;                       // what the wait found
};

// The PC/SC calls the watch makes, on one context.
class PcscCalls {
 public:
  virtual ~PcscCalls() = default;
  virtual PcscStatus Establish() = 0;
  virtual void Release() = 0;
  virtual PcscStatus ListReaders(std::vector<std::string>& readers) = 0;
  // Until a state differs from its current one (or Cancelled).
  virtual PcscStatus WaitForChange(std::vector<PcscReaderState>& states) = 0;
  // Connects to the card, sends Get Data FF CA 00 00 00, disconnects
  // leaving the card as it is; the whole answer, status word included.
  virtual PcscStatus GetData(const std::string& reader, std::string& response) = 0;
  // The PC/SC code of the last call that failed.
  virtual long LastCode() const = 0;
};

class PcscWatch {
 public:
  // pause(ms) waits that long between looks for pcscd; false: end the watch.
  using Pause = std::function<bool(int ms)>;
  PcscWatch(PcscCalls& calls, CardEvents& events, const CardReaderChoice& choice, Pause pause);
  void Run();

 private:
  enum class Outcome { Relist, NoService, Cancelled };
  Outcome WatchReaders();
  Outcome WatchReader(const std::string& reader);
  // The reader to watch among those there, empty when none.
  std::string Pick(const std::vector<std::string>& readers) const;
  void ReadCard(const std::string& reader);
  std::string Code() const;

  PcscCalls& calls_;
  CardEvents& events_;
  std::string wanted_;
  int retryMs_;
  Pause pause_;
  bool readerLost_ = false;  // ReaderRemoved told, no NoReader after it
};

}  // namespace quorim
