#pragma once
// CRC-16/XMODEM of the server messages, written as four upper-case hexadecimal
// digits at the end of every message. One table serves every use.
#include <string>
#include <string_view>

#include "core/types.h"

namespace quorim {

// One byte (0..255) into the running CRC, which stays within 0..65535.
void CrcStep(int byte, int32& crc);
// CRC of the first count characters (fewer when the text is shorter), from 0,
// as four upper-case digits: "123456789" gives "31C3", an empty text "0000".
std::string CrcText(std::string_view text, int16 count);
// The four characters are exactly the upper-case digits of crc.
bool CrcDigitsAre(int32 crc, std::string_view four);
// The message with the CRC of all of it appended.
std::string WithCrc(std::string message);
// At least 6 characters and the last four are exactly the CRC of the rest.
bool CrcIsRight(std::string_view message);

}  // namespace quorim
