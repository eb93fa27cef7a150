/*
 * Turns the ALLOW text into address ranges and tests a peer's address against them. List entries
 * and peers go through the same ParseAddress, so both are compared in one form: a family flag and
 * bytes in network order. The peer's own prefix plays no part in the match.
 */
#include "serving/allow_list.h"

#include <arpa/inet.h>

#include <cstring>

namespace quorim {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// IPv4 "a.b.c.d" or IPv6; "::ffff:a.b.c.d" is taken as the IPv4 address.
bool ParseAddress(const std::string& text, AddressRange& out) {
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    out.v6 = false;
    std::memcpy(out.bytes.data(), &v4, 4);
    return true;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return false;
  static constexpr std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  if (std::memcmp(&v6, kMapped, 12) == 0) {
    out.v6 = false;
    std::memcpy(out.bytes.data(), reinterpret_cast<const std::uint8_t*>(&v6) + 12, 4);
    return true;
  }
  out.v6 = true;
  std::memcpy(out.bytes.data(), &v6, 16);
  return true;
}

bool ParseRange(const std::string& entry, AddressRange& out) {
  const auto slash = entry.find('/');
  if (!ParseAddress(Trim(entry.substr(0, slash)), out)) return false;
  const int bits = out.v6 ? 128 : 32;
  // An entry without a slash must match in full: 32 bits for IPv4, 128 for IPv6.
  out.prefix = bits;
  if (slash == std::string::npos) return true;
  const std::string prefix = Trim(entry.substr(slash + 1));
  // At most three digits keeps the value at 999 or less, so the sum below cannot overflow.
  if (prefix.empty() || prefix.size() > 3) return false;
  int value = 0;
  for (char c : prefix) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > bits) return false;
  out.prefix = value;
  return true;
}

bool Matches(const AddressRange& range, const AddressRange& address) {
  if (range.v6 != address.v6) return false;
  int bits = range.prefix;
  for (std::size_t i = 0; bits > 0; ++i, bits -= 8) {
    const int mask = bits >= 8 ? 0xFF : (0xFF << (8 - bits)) & 0xFF;
    if ((range.bytes[i] & mask) != (address.bytes[i] & mask)) return false;
  }
  return true;
}

}  // namespace

bool ParseAllowList(const std::string& text, std::vector<AddressRange>& ranges, std::string& bad) {
  ranges.clear();
  if (Trim(text).empty()) {
    ranges = LoopbackOnly();
    return true;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const std::string entry =
        Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // Empty entries, as from a doubled or trailing comma, are skipped and not reported as bad.
    if (!entry.empty()) {
      AddressRange range;
      if (!ParseRange(entry, range)) {
        bad = entry;
        // One bad entry drops the ranges already read, so the caller never gets half a list.
        ranges.clear();
        return false;
      }
      ranges.push_back(range);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

std::vector<AddressRange> LoopbackOnly() {
  std::vector<AddressRange> ranges(2);
  std::string unused;
  ParseRange("127.0.0.0/8", ranges[0]);
  ParseRange("::1", ranges[1]);
  return ranges;
}

bool AddressAllowed(const std::vector<AddressRange>& ranges, const std::string& address) {
  AddressRange peer;
  // Text that is no numeric address, empty text included, is refused whatever the ranges hold.
  if (!ParseAddress(address, peer)) return false;
  for (const AddressRange& range : ranges)
    if (Matches(range, peer)) return true;
  return false;
}

}  // namespace quorim
