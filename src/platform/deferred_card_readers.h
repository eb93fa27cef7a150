#pragma once
// The card readers as the program hands them out: the card module (pcsc-lite
// and the input devices) is loaded at the first reader opened, so a terminal
// without CARD_READER loads nothing of it.
#include "cards/card_reader.h"

namespace quorim {

class DeferredCardReaders : public CardReaders {
 public:
  std::unique_ptr<CardReader> Open(const CardReaderChoice& choice, CardEvents& events) override;

 private:
  bool looked_ = false;
  void* entry_ = nullptr;
  std::string error_;
};

}  // namespace quorim
