#pragma once
// What the fuzz targets share: a broken property stops the run with a message
// (libFuzzer keeps the input), scratch files, and the inputs cut into lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorim::fuzz {

[[noreturn]] void Broken(const char* what, const char* file, int line);

// A folder of this process for scratch files (ends in "/"); on a RAM disk when
// there is one, because some writes are followed by fsync.
const std::string& ScratchFolder();
void WriteWholeFile(const std::string& path, std::string_view bytes);
// Empty when missing.
std::string ReadWholeFile(const std::string& path);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Takes the text up to the next "\n" (without it); the rest stays in `rest`.
std::string TakeLine(std::string_view& rest);
// All lines of a text split at "\n"; a last line without "\n" counts too.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace quorim::fuzz

// Checked in every build, also without assertions.
#define FUZZ_REQUIRE(condition) \
  ((condition) ? (void)0 : ::quorim::fuzz::Broken(#condition, __FILE__, __LINE__))
