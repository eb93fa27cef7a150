#pragma once
// A card reader as the terminal sees it: it is watched from the moment it is
// opened until it is destroyed, and tells what it read or what went wrong
// through CardEvents. Every call of CardEvents comes on the thread that opened
// the reader, from its event loop, never from inside a read: a receiver may
// show a modal dialog.
#include <memory>
#include <string>

namespace quorim {

enum class CardReaderKind { None, Pcsc, Evdev, Unknown };

// CARD_READER and the settings beside it.
struct CardReaderChoice {
  CardReaderKind kind = CardReaderKind::None;
  std::string pcscReader;   // CARD_READER_NAME: the PC/SC reader to watch; empty the first
  std::string devicePath;   // EVDEV:<path>
  bool hexNumbers = false;  // CARD_NUMBER=HEX: the wedge types hexadecimal numbers
  std::string setting;      // CARD_READER as written, for messages
  // How long a reader that is not there waits before it looks again.
  int retryMs = 2000;
};

// What goes wrong with a reader; each is told every time it happens.
enum class CardProblem {
  NoService,       // pcscd cannot be reached
  NoReader,        // no PC/SC reader, or not the one named
  ReaderRemoved,   // the reader went away while watched
  CardRemoved,     // the card was taken away before its UID was read
  BadCardAnswer,   // the card did not answer Get Data with a UID
  DeviceMissing,   // EVDEV: the path does not exist
  NotInputDevice,  // EVDEV: the path is no input device
  DeviceRefused,   // EVDEV: no permission, or another program holds the device
  DeviceGone,      // EVDEV: the device went away while read
  BadCardNumber,   // EVDEV: the wedge typed something that is no card number
  Unavailable,     // the readers' module cannot be loaded
};

class CardEvents {
 public:
  virtual ~CardEvents() = default;
  // A card was read: the TouchId form of its identity (cards/card_identity.h).
  virtual void CardRead(const std::string& touchId) = 0;
  // detail names the reader, device or error.
  virtual void Problem(CardProblem problem, const std::string& detail) = 0;
  // The reader is there and watched (at first and after it was lost).
  virtual void Ready(const std::string& reader) = 0;
};

class CardReader {
 public:
  virtual ~CardReader() = default;
};

class CardReaders {
 public:
  virtual ~CardReaders() = default;
  // The reader of a choice of kind Pcsc or Evdev; null when it cannot be
  // made at all (the reason has gone to events). A reader that is not there
  // yet is no failure: it is looked for and found when it comes.
  virtual std::unique_ptr<CardReader> Open(const CardReaderChoice& choice, CardEvents& events) = 0;
};

// The terminal's service; unset means no card readers (the club server, tests).
struct CardServices {
  CardReaders* cards = nullptr;
};

}  // namespace quorim
