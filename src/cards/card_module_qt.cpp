// The entry point of the card module: the real readers.
#include "cards/card_readers_qt.h"

extern "C" __attribute__((visibility("default"))) quorim::CardReader* quorim_open_card_reader(
    const quorim::CardReaderChoice* choice, quorim::CardEvents* events) {
  return quorim::OpenLinuxCardReader(*choice, *events).release();
}
