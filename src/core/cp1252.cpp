/*
 * Converts between Windows-1252 bytes and Unicode code points, and whole texts to UTF-8. Only
 * 0x80..0x9F needs the table, since the other bytes equal their code points.
 */
#include "core/cp1252.h"

namespace quorim {

namespace {
// 0x80..0x9F; 0 where Windows-1252 defines no character.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  // Undefined bytes fall through and keep their value: 0x81 gives U+0081.
  if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
  return byte;
}

// `byte` is left unchanged when the result is false.
bool UnicodeToCp1252(char32_t code, unsigned char& byte) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == code && code != 0) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  if (code >= 0x80 && code <= 0x9F) {  // the undefined bytes, round-tripped
    byte = static_cast<unsigned char>(code);
    return true;
  }
  return false;
}

std::string Cp1252ToUtf8(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  // Reading as unsigned char keeps bytes from 0x80 up from turning negative where char is signed.
  for (unsigned char c : cp1252) {
    char32_t u = Cp1252ToUnicode(c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // Three bytes are enough, as the highest code in the table is 0x2122. The euro sign, 0x20AC,
      // becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

}  // namespace quorim
