/*
 * Turns the three reader settings into one CardReaderChoice. It opens nothing; a value it does not
 * recognise becomes Unknown, with the text kept in setting.
 */
#include "cards/card_settings.h"

namespace quorim {

CardReaderChoice ParseCardReader(const std::string& cardReader, const std::string& readerName,
                                 const std::string& numbers) {
  CardReaderChoice choice;
  choice.setting = cardReader;
  choice.pcscReader = readerName;
  choice.hexNumbers = numbers == "HEX";
  const std::string evdev = kCardReaderEvdev;
  if (cardReader.empty()) {
    choice.kind = CardReaderKind::None;
  } else if (cardReader == kCardReaderPcsc) {
    choice.kind = CardReaderKind::Pcsc;
  } else if (cardReader.compare(0, evdev.size(), evdev) == 0 && cardReader.size() > evdev.size()) {
    choice.kind = CardReaderKind::Evdev;
    choice.devicePath = cardReader.substr(evdev.size());
  } else {
    // "EVDEV:" without a path ends here, and so does "pcsc", since the comparisons mind case.
    choice.kind = CardReaderKind::Unknown;
  }
  return choice;
}

}  // namespace quorim
