#pragma once
// RFC 4648 base64: the charts inside the report's page, and the club key.
#include <string>
#include <string_view>

namespace quorim {

// Base64 with "+", "/" and "=" padding; with `url`, base64url ("-" and "_")
// without padding.
std::string Base64(std::string_view bytes, bool url = false);

}  // namespace quorim
