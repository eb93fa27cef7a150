#pragma once
// Numbers in server messages: upper-case hexadecimal digits, left-padded with
// "0" to a width and never shortened.
#include <string>
#include <string_view>

#include "core/types.h"

namespace quorim {

// Digits of the 16-bit two's-complement value: 1000 "03E8", -1 "FFFF".
std::string HexField16(int16 value, int16 width);
// Digits of the 32-bit two's-complement value: 65536 "10000", -1 "FFFFFFFF".
std::string HexField32(int32 value, int16 width);
// A 4-character field back to a number. Upper-cased first; from the right the
// characters count 1, 16, 256 and 4096 times their digit, any character that
// is no hexadecimal digit counting 0; sums above 32767 wrap to negative. A
// shorter text fills the low places only; of a longer one the last four count.
int16 HexToInt16(std::string_view text);
// The upper-case digit of a value 0..15.
char HexDigitOf(int value);

}  // namespace quorim
