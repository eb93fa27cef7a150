/*
 * Fills a buffer with kernel random bytes and hands it back as base64url text, setting key only on
 * success.
 */
#include "tools/link_key.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "tools/base64.h"

namespace quorim {

bool MakeLinkKey(std::string& key, std::string& error) {
  unsigned char bytes[kLinkKeyBytes];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    // Blocks only until the kernel's pool is seeded, once after boot.
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      // A signal that interrupts the call is no failure; the same request is made again.
      if (errno == EINTR) continue;
      error = std::string("no random bytes from the kernel: ") + std::strerror(errno);
      return false;
    }
    // A call may return fewer bytes than asked, so the next one continues behind them.
    got += static_cast<std::size_t>(n);
  }
  key = Base64(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), true);
  std::memset(bytes, 0, sizeof bytes);
  return true;
}

}  // namespace quorim
