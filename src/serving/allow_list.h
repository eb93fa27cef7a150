#pragma once
// Who may connect to the serving side: the setting ALLOW, a comma-separated
// list of addresses and address/prefix ranges, IPv4 and IPv6. Without the
// setting only this machine may (every member message carries a secret code).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorim {

struct AddressRange {
  bool v6 = false;
  std::array<std::uint8_t, 16> bytes{};
  int prefix = 0;  // leading bits that must match
};

// False (and bad names the first entry that is not an address or range) when
// the text does not read; empty text gives loopback only.
bool ParseAllowList(const std::string& text, std::vector<AddressRange>& ranges, std::string& bad);
// 127.0.0.0/8 and ::1.
std::vector<AddressRange> LoopbackOnly();
// An address as the socket reports it (IPv4-mapped IPv6 counts as IPv4).
bool AddressAllowed(const std::vector<AddressRange>& ranges, const std::string& address);

}  // namespace quorim
