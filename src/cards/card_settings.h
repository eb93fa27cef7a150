#pragma once
// The card reader the settings ask for.
//
//   CARD_READER       empty or missing: none; "PCSC": a PC/SC reader;
//                     "EVDEV:<path>": a keyboard-wedge reader at that input device
//   CARD_READER_NAME  PCSC: the reader to watch (its name as pcscd gives it, or
//                     the start of it); empty: the first reader
//   CARD_NUMBER       EVDEV: "HEX" when the wedge types hexadecimal numbers;
//                     anything else decimal
#include <string>

#include "cards/card_reader.h"

namespace quorim {

inline constexpr const char* kCardReaderPcsc = "PCSC";
inline constexpr const char* kCardReaderEvdev = "EVDEV:";

CardReaderChoice ParseCardReader(const std::string& cardReader, const std::string& readerName,
                                 const std::string& numbers);

}  // namespace quorim
