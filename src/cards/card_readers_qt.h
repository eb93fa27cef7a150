#pragma once
// The real card readers: PC/SC over pcsc-lite, keyboard wedges over the
// kernel's input devices. The terminal reaches them through the card module
// (platform/deferred_card_readers.h); tests link them.
#include <memory>

#include "cards/card_reader.h"

namespace quorim {

std::unique_ptr<CardReader> OpenLinuxCardReader(const CardReaderChoice& choice, CardEvents& events);

class LinuxCardReaders : public CardReaders {
 public:
  std::unique_ptr<CardReader> Open(const CardReaderChoice& choice, CardEvents& events) override {
    return OpenLinuxCardReader(choice, events);
  }
};

}  // namespace quorim
