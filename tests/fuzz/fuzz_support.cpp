/*
 * Gives the fuzz targets one scratch folder per process, whole-file reads and writes, line cutting
 * for their inputs, and the trap that ends a run on a broken property.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quorim::fuzz {
namespace {

std::string MakeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  std::string pattern = base + "/quorim-fuzz-XXXXXX";
  // mkdtemp fills in the X's in place, so afterwards the pattern holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern + "/";
}

struct Scratch {
  std::string path = MakeScratchFolder();
  // Runs at normal exit only; a trap or abort leaves the folder behind. The error code keeps a
  // failed removal from throwing here.
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "broken property at %s:%d: %s\n", file, line, what);
  std::fflush(stderr);
  __builtin_trap();
}

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("scratch file written", __FILE__, __LINE__);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TakeLine(std::string_view& rest) {
  std::size_t lf = rest.find('\n');
  // Without a "\n", lf is npos and substr takes everything left.
  std::string line(rest.substr(0, lf));
  rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
  return line;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // "a\n\nb" gives "a", "", "b"; "a\n" gives only "a".
  std::vector<std::string> lines;
  while (!text.empty()) lines.push_back(TakeLine(text));
  return lines;
}

}  // namespace quorim::fuzz
