/*
 * Decides from the first 64 KiB of a file whether it can be played. IsPlayablePcmWave reads those
 * bytes, and IsPlayablePcmWaveHeader walks the chunks in them, passing the format chunk to
 * PlayableFormat, until a data chunk settles the answer or the bytes run out.
 */
#include "platform/wave_check.h"

#include <cstdint>
#include <cstdio>

namespace quorim {

namespace {

// Chunks before "data" (fmt, LIST, fact ...) are small; no need to read more.
constexpr std::size_t kHeaderLimit = 64 * 1024;
constexpr std::uint16_t kFormatPcm = 1;

std::uint32_t Le(const std::string& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

bool PlayableFormat(const std::string& b, std::size_t at, std::uint32_t size) {
  if (size < 16) return false;
  const std::uint32_t format = Le(b, at, 2), channels = Le(b, at + 2, 2), rate = Le(b, at + 4, 4);
  const std::uint32_t blockAlign = Le(b, at + 12, 2), bits = Le(b, at + 14, 2);
  if (format != kFormatPcm || channels < 1 || channels > 8 || rate == 0) return false;
  if (bits != 8 && bits != 16 && bits != 32) return false;
  // The frame size must agree with the other fields: 2 channels of 16 bits need a blockAlign of 4.
  return blockAlign == channels * bits / 8;
}

}  // namespace

bool IsPlayablePcmWaveHeader(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  bool formatOk = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    const std::size_t body = at + 8;
    // A data chunk ahead of the format chunk is refused, as formatOk is still false.
    if (id == "data") return formatOk && size > 0;
    if (id == "fmt ") {
      if (formatOk || body + 16 > b.size() || !PlayableFormat(b, body, size)) return false;
      formatOk = true;
    }
    // Chunks are padded to an even length.
    const std::uint64_t next = static_cast<std::uint64_t>(body) + size + (size & 1u);
    // The sum is 64 bits wide, so a huge size cannot wrap back into the buffer.
    if (next > b.size()) return false;
    at = static_cast<std::size_t>(next);
  }
  return false;
}

bool IsPlayablePcmWave(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string head(kHeaderLimit, '\0');
  const std::size_t got = std::fread(head.data(), 1, head.size(), f);
  std::fclose(f);
  // Cut to the bytes really read, so the bounds checks do not take the zero filling for file
  // contents.
  head.resize(got);
  return IsPlayablePcmWaveHeader(head);
}

}  // namespace quorim
