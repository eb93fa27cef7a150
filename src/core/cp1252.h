#pragma once
// Windows-1252 <-> Unicode, for the screens and the tools' UTF-8 output.
#include <string>

namespace quorim {

// Unicode code point of a Windows-1252 byte (undefined bytes map to themselves).
char32_t Cp1252ToUnicode(unsigned char byte);
// Windows-1252 byte of a code point; false when it has none.
bool UnicodeToCp1252(char32_t code, unsigned char& byte);
std::string Cp1252ToUtf8(const std::string& cp1252);

}  // namespace quorim
