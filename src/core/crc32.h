#pragma once
// CRC-32 as zip and Ethernet use it (reflected polynomial 0xEDB88320, start
// and final value all ones): "123456789" gives 0xCBF43926.
#include <cstddef>
#include <cstdint>

namespace quorim {

std::uint32_t Crc32(const void* bytes, std::size_t size);

}  // namespace quorim
