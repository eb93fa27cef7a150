/*
 * Turns each group of three bytes into four characters of six bits, with one flag that picks the
 * alphabet and drops the padding.
 */
#include "tools/base64.h"

namespace quorim {

std::string Base64(std::string_view bytes, bool url) {
  static constexpr char kPlain[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const char* alphabet = url ? kUrl : kPlain;
  std::string out;
  // The exact final length: 4 bytes give 6 / 3 * 4 = 8 characters with padding, or 18 / 3 = 6
  // without.
  out.reserve(url ? (bytes.size() * 4 + 2) / 3 : (bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Going through unsigned char keeps a byte such as 0xFF from being sign-extended over the rest
    // of the group.
    unsigned group = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) group |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(group >> 18) & 63];
    out += alphabet[(group >> 12) & 63];
    if (left > 1) {
      out += alphabet[(group >> 6) & 63];
    } else if (!url) {
      out += '=';
    }
    if (left > 2) {
      out += alphabet[group & 63];
    } else if (!url) {
      out += '=';
    }
  }
  return out;
}

}  // namespace quorim
