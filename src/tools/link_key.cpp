#include "tools/link_key.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace quorim {

std::string Base64Url(const unsigned char* bytes, std::size_t count) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((count * 4 + 2) / 3);
  for (std::size_t i = 0; i < count; i += 3) {
    const std::size_t left = count - i;
    unsigned group = static_cast<unsigned>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<unsigned>(bytes[i + 1]) << 8;
    if (left > 2) group |= bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    if (left > 1) out += kAlphabet[(group >> 6) & 63];
    if (left > 2) out += kAlphabet[group & 63];
  }
  return out;
}

bool MakeLinkKey(std::string& key, std::string& error) {
  unsigned char bytes[kLinkKeyBytes];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    // Blocks only until the kernel's pool is seeded, once after boot.
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("no random bytes from the kernel: ") + std::strerror(errno);
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  key = Base64Url(bytes, sizeof bytes);
  std::memset(bytes, 0, sizeof bytes);
  return true;
}

}  // namespace quorim
