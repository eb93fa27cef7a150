/*
 * Converts between the CP1252 bytes of the program's strings and Qt's UTF-16, one unit at a time.
 */
#include "platform/text_codec.h"

#include "core/cp1252.h"

namespace quorim {

QString ToQString(const std::string& cp1252) {
  QString out;
  out.reserve(static_cast<int>(cp1252.size()));
  // Unsigned, so bytes from 0x80 up stay positive.
  for (unsigned char c : cp1252) out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(c))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    unsigned char byte = 0;
    out += UnicodeToCp1252(ch.unicode(), byte) ? static_cast<char>(byte) : '?';
  }
  return out;
}

}  // namespace quorim
