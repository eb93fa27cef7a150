#include <fcntl.h>
#include <algorithm>
#include <cerrno>

#include "core/journal_io.h"
#include "core/save_journal.h"

namespace quorim {
namespace {

// The entry's bytes that fall within the `size` bytes read at `offset`; the
// read grows as the in-place writes make the file grow.
void LayOver(const JournalEntry& e, long long offset, std::size_t size, std::string& bytes) {
  const long long end = offset + static_cast<long long>(size);
  for (const ByteRange& r : e.ranges) {
    const long long from = std::max(r.offset, offset);
    const long long to = std::min(r.offset + static_cast<long long>(r.bytes.size()), end);
    if (from >= to) continue;
    const auto need = static_cast<std::size_t>(to - offset);
    if (bytes.size() < need) bytes.resize(need, '\0');
    std::copy_n(r.bytes.data() + (from - r.offset), to - from, bytes.data() + (from - offset));
  }
}

}  // namespace

bool ReadThroughJournal(const std::string& folder, const std::string& name, long long offset,
                        std::size_t size, std::string& bytes, std::string& error, FileOps& files,
                        const std::function<bool()>& readFile) {
  const std::string path = folder + kJournalFileName;
  const int fd = files.Open(path, O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENOENT) return readFile();
    error = Problem("lezen", path, errno);
    return false;
  }
  // Where the journal stands before and after the file is read: when the
  // files held every entry at both times and no save came between, the file
  // is what the journal has (a save in the middle may have torn the read).
  std::uint64_t epoch = 0, epochAfter = 0;
  JournalEnd before, after;
  HeaderState header = ReadEpoch(files, fd, epoch);
  bool ok =
      header != HeaderState::Failed && (header == HeaderState::Absent || FindEnd(files, fd, epoch, before));
  if (ok && !readFile()) {
    files.Close(fd);
    return false;
  }
  if (ok && header == HeaderState::Valid) {
    ok = ReadEpoch(files, fd, epochAfter) == HeaderState::Valid && FindEnd(files, fd, epochAfter, after);
  }
  std::string slots;
  const bool current =
      header == HeaderState::Absent || (epochAfter == epoch && before == after && after.inPlace);
  if (ok && !current) ok = ReadUsedSlots(files, fd, epochAfter, slots);
  if (!ok) error = Problem("lezen", path, errno);
  files.Close(fd);
  if (!ok) return false;
  for (const JournalChange& change : ScanJournal(slots, epochAfter, name).changes) {
    // A change the replay refuses is not seen either.
    if (!Admissible(change)) continue;
    for (const JournalEntry& e : change) {
      if (e.name == name) LayOver(e, offset, size, bytes);
    }
  }
  return true;
}

}  // namespace quorim
