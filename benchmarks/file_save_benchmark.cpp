// The cost of a whole-or-nothing save beside the in-place write it replaced
// (one pwrite of the changed bytes, then fdatasync), both on a full file in a
// temporary folder. The folder must lie on a real disk for the syncs to count
// (TMPDIR chooses it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/record_file.h"

namespace {

using namespace quorim;

constexpr std::size_t kWeekFileBytes = 336 * kWeekSlotRecordSize;          // 106,176
constexpr std::size_t kDayBytes = 48 * kWeekSlotRecordSize;               // 15,168
constexpr std::size_t kMemberFileBytes = kMaxMember * kMemberRecordSize;  // 133,000
constexpr long long kWednesday = 3 * static_cast<long long>(kDayBytes);
constexpr long long kMember500 = 499LL * kMemberRecordSize;

class Folder {
 public:
  Folder() {
    std::string templ = (std::filesystem::temp_directory_path() / "quorim-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    path_ = templ + "/";
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A file of `size` bytes of a pattern.
  std::string File(const char* name, std::size_t size) const {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    std::string error;
    if (!WriteFileAt(path_ + name, 0, bytes, error)) std::abort();
    return path_ + name;
  }

 private:
  std::string path_;
};

// What saves did before: the changed bytes written in place, then synced.
void InPlace(const std::string& path, long long offset, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 || pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()) ||
      fdatasync(fd) != 0 || close(fd) != 0) {
    std::abort();
  }
}

void WholeFile(const std::string& path, long long offset, const std::string& bytes) {
  std::string error;
  if (!WriteFileAt(path, offset, bytes, error)) std::abort();
}

template <void (*Save)(const std::string&, long long, const std::string&)>
void Run(benchmark::State& state, std::size_t fileBytes, long long offset, std::size_t size) {
  Folder folder;
  const std::string path = folder.File("target.dat", fileBytes);
  std::string bytes(size, 'x');
  for (auto _ : state) {
    bytes[0] = static_cast<char>(bytes[0] + 1);
    Save(path, offset, bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void DaySaveInPlaceBaseline(benchmark::State& s) { Run<InPlace>(s, kWeekFileBytes, kWednesday, kDayBytes); }
void DaySaveWholeFile(benchmark::State& s) { Run<WholeFile>(s, kWeekFileBytes, kWednesday, kDayBytes); }
void MemberSaveInPlaceBaseline(benchmark::State& s) {
  Run<InPlace>(s, kMemberFileBytes, kMember500, kMemberRecordSize);
}
void MemberSaveWholeFile(benchmark::State& s) {
  Run<WholeFile>(s, kMemberFileBytes, kMember500, kMemberRecordSize);
}

BENCHMARK(DaySaveInPlaceBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(DaySaveWholeFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemberSaveInPlaceBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemberSaveWholeFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
