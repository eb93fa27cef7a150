#pragma once
// The file calls the save journal's writes, replays and reads share: whole
// reads and writes, the header, the end and its in-place mark, the used
// slots. Internal to the journal (save_journal.h is its face).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_ops.h"
#include "core/journal_format.h"
#include "core/save_journal.h"

namespace quorim {

// A save whose entry ends at or past this slot checkpoints the journal.
inline constexpr std::size_t kCheckpointSlots = kJournalCheckpointBytes / kJournalPage;

std::string Problem(const char* what, const std::string& path, int err);
// Calls `write(done)` (the bytes from `done` on; it returns how many it took,
// or -1 with errno) until all `size` are written: short writes and EINTR are
// retried, a write that takes nothing is ENOSPC. False with errno.
template <typename Write>
bool WriteInPieces(std::size_t size, Write write) {
  std::size_t done = 0;
  while (done < size) {
    const long long n = write(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}
// Retries short writes; false with errno.
bool WriteAll(FileOps& files, int fd, const char* data, std::size_t size, long long offset);
bool WriteAll(FileOps& files, int fd, const std::string& bytes, long long offset);
// Up to `size` bytes at `offset`; fewer at the end of the file.
bool ReadUpTo(FileOps& files, int fd, std::string& out, std::size_t size, long long offset);

enum class HeaderState { Valid, Absent, Failed };
HeaderState ReadEpoch(FileOps& files, int fd, std::uint64_t& epoch);

// Where the journal stands: the first slot without a piece of the epoch,
// and whether it holds the in-place mark of this boot.
struct JournalEnd {
  std::size_t slot = 0;
  bool inPlace = false;
  friend bool operator==(const JournalEnd&, const JournalEnd&) = default;
};
bool FindEnd(FileOps& files, int fd, std::uint64_t epoch, JournalEnd& end);
bool IsInPlaceMarkAt(FileOps& files, int fd, std::uint64_t epoch, std::size_t slot);
bool WriteInPlaceMark(FileOps& files, int fd, std::uint64_t epoch, std::size_t slot);
// The used slots: from slot 0 to the first without a piece of the epoch.
bool ReadUsedSlots(FileOps& files, int fd, std::uint64_t epoch, std::string& slots);

// A plain name of a record file of the folder, and bytes within its size.
bool Admissible(const std::string& name, long long offset, std::size_t size);
bool Admissible(const JournalEntry& e);
// Every entry of the change.
bool Admissible(const JournalChange& change);

void MoveCursor(FileOps& files, const std::string& folder, std::uint64_t epoch, std::size_t end, bool known);
// No journal at all: the files hold everything, the end is not known.
void MarkFilesCurrent(FileOps& files, const std::string& folder);

enum class ReplayMode {
  AtStart,   // after a kill or a power cut the files may lack any entry
  AtExit,    // this process wrote them: when the mark says so, they hold all
  WhenFull,  // as AtExit, and the new epoch is synced by the next commit
};
bool Replay(const std::string& folder, std::string& problem, FileOps& files, ReplayMode mode);

}  // namespace quorim
