/*
 * Builds the reader that the choice's kind names. The kinds None and Unknown give null, and events
 * is told nothing about it.
 */
#include "cards/card_readers_qt.h"

#include "cards/evdev_reader_qt.h"
#include "cards/pcsc_reader_qt.h"

namespace quorim {

std::unique_ptr<CardReader> OpenLinuxCardReader(const CardReaderChoice& choice, CardEvents& events) {
  switch (choice.kind) {
    case CardReaderKind::Pcsc:
      return std::make_unique<PcscCardReader>(choice, events);
    case CardReaderKind::Evdev:
      return std::make_unique<EvdevCardReader>(choice, events);
    default:
      return nullptr;
  }
}

}  // namespace quorim
