#pragma once
// A fresh club key for LINK_KEY: random bytes from the kernel, written in
// base64url (tools/base64.h) so that it is one plain word in quorim.ini.
#include <cstddef>
#include <string>

namespace quorim {

// 24 random bytes give 32 characters (192 bits).
inline constexpr std::size_t kLinkKeyBytes = 24;

// False (and the error) when the kernel gives no random bytes.
bool MakeLinkKey(std::string& key, std::string& error);

}  // namespace quorim
