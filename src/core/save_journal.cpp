#include "core/save_journal.h"

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "core/data_files.h"
#include "core/file_replace.h"
#include "core/journal_format.h"

namespace quorim {
namespace {

// Preallocated, so a commit overwrites blocks the file already has and its
// fdatasync writes data only; a file that grows makes every sync commit the
// file system's own journal as well.
constexpr std::size_t kJournalSlots = 256;  // 1 MiB
// Checkpoint once this many slots are used (768 KiB): about 38 bookings of a
// day and a member, so the checkpoint's syncs hardly add to a booking.
constexpr std::size_t kCheckpointSlots = 192;
constexpr std::size_t kReadChunk = 16 * kJournalPage;

enum class HeaderState { Valid, Absent, Failed };

std::string Problem(const char* what, const std::string& path, int err) {
  return std::string("Kan ") + path + " niet " + what + ": " + std::strerror(err);
}

bool WriteAll(FileOps& files, int fd, const char* data, std::size_t size, long long offset) {
  std::size_t done = 0;
  while (done < size) {
    long long n = files.WriteAt(fd, data + done, size - done, offset + static_cast<long long>(done));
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

// Up to `size` bytes at `offset`; fewer at the end of the file.
bool ReadUpTo(FileOps& files, int fd, std::string& out, std::size_t size, long long offset) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    long long n = files.ReadAt(fd, out.data() + done, size - done, offset + static_cast<long long>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return true;
}

HeaderState ReadEpoch(FileOps& files, int fd, std::uint64_t& epoch) {
  std::string header;
  if (!ReadUpTo(files, fd, header, kJournalHeaderSize, 0)) return HeaderState::Failed;
  return DecodeJournalHeader(header, epoch) ? HeaderState::Valid : HeaderState::Absent;
}

// The used slots: read a chunk at a time up to the first slot without a piece
// of the epoch.
bool ReadUsedSlots(FileOps& files, int fd, std::uint64_t epoch, std::string& slots) {
  slots.clear();
  std::string chunk;
  for (std::size_t slot = 0;; slot += kReadChunk / kJournalPage) {
    if (!ReadUpTo(files, fd, chunk, kReadChunk, SlotOffset(slot))) return false;
    for (std::size_t at = 0; at < chunk.size(); at += kJournalPage) {
      if (!IsPieceOf(chunk.data() + at, std::min(kJournalPage, chunk.size() - at), epoch)) {
        slots.append(chunk, 0, at);
        return true;
      }
    }
    slots += chunk;
    if (chunk.size() < kReadChunk) return true;
  }
}

// Saves fill the slots in order, so the used ones are a prefix and a few
// probes find its end.
bool FindEndSlot(FileOps& files, int fd, std::uint64_t epoch, std::size_t& end) {
  long long size = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (files.Status(fd, size, mode, isFolder) != 0) return false;
  const auto page = static_cast<long long>(kJournalPage);
  std::size_t lo = 0;
  std::size_t hi = size > page ? static_cast<std::size_t>((size - 1) / page) : 0;
  std::string stamp;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (!ReadUpTo(files, fd, stamp, kPieceStampSize, SlotOffset(mid))) return false;
    if (IsPieceOf(stamp.data(), stamp.size(), epoch)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  end = lo;
  return true;
}

// A new journal: zeros over the whole preallocated size, the header of epoch
// 1, synced with its name in the folder before any entry relies on it.
bool Preallocate(FileOps& files, int fd, const std::string& path) {
  long long size = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (files.Status(fd, size, mode, isFolder) != 0) return false;
  std::string page((kJournalSlots + 1) * kJournalPage, '\0');
  if (size > static_cast<long long>(page.size())) page.resize(static_cast<std::size_t>(size), '\0');
  const std::string header = EncodeJournalHeader(1);
  page.replace(0, header.size(), header);
  return WriteAll(files, fd, page.data(), page.size(), 0) && files.SyncData(fd) == 0 &&
         SyncFolderOf(path, files);
}

struct OpenJournal {
  int fd = -1;
  std::uint64_t epoch = 0;
  std::size_t end = 0;
};

bool OpenForSaving(FileOps& files, const std::string& path, OpenJournal& j) {
  j.fd = files.Open(path, O_RDWR | O_CREAT, 0644);
  if (j.fd < 0) return false;
  bool ok = true;
  switch (ReadEpoch(files, j.fd, j.epoch)) {
    case HeaderState::Failed:
      ok = false;
      break;
    // No header yet, or a torn one: a header is only ever written before the
    // first entry and after the files were synced, so nothing is lost.
    case HeaderState::Absent:
      j.epoch = 1;
      ok = Preallocate(files, j.fd, path);
      break;
    case HeaderState::Valid:
      break;
  }
  ok = ok && FindEndSlot(files, j.fd, j.epoch, j.end);
  if (!ok) {
    const int err = errno;
    files.Close(j.fd);
    errno = err;
  }
  return ok;
}

// Writes the entry after the used slots and syncs it: the save's commit. A
// failed commit voids the entry, so that it never comes back at a start.
bool Commit(FileOps& files, const std::string& path, const JournalEntry& entry, std::size_t& used) {
  OpenJournal j;
  if (!OpenForSaving(files, path, j)) return false;
  const std::string encoded = EncodeJournalEntry(j.epoch, static_cast<std::uint32_t>(j.end), entry);
  const long long at = SlotOffset(j.end);
  const bool ok = WriteAll(files, j.fd, encoded.data(), encoded.size(), at) && files.SyncData(j.fd) == 0;
  const int err = errno;
  if (!ok) {
    const char voided[4] = {};
    if (WriteAll(files, j.fd, voided, sizeof voided, at + static_cast<long long>(FirstCommitMarkAt(entry)))) {
      files.SyncData(j.fd);
    }
  }
  files.Close(j.fd);
  used = j.end + SlotsOf(entry.bytes.size());
  errno = err;
  return ok;
}

// The files a replay writes, each opened once and synced at the end.
class ReplayTargets {
 public:
  ReplayTargets(FileOps& files, std::string folder) : files_(files), folder_(std::move(folder)) {}
  ~ReplayTargets() {
    for (auto& [name, fd] : open_) files_.Close(fd);
  }
  ReplayTargets(const ReplayTargets&) = delete;
  ReplayTargets& operator=(const ReplayTargets&) = delete;

  bool Write(const JournalEntry& e, std::string& problem) {
    int fd = -1;
    for (const auto& [name, open] : open_) {
      if (name == e.name) fd = open;
    }
    if (fd < 0) {
      fd = files_.Open(folder_ + e.name, O_WRONLY | O_CREAT, 0644);
      if (fd < 0) return Fail(e.name, problem);
      open_.emplace_back(e.name, fd);
    }
    createdFile_ = createdFile_ || e.createsFile;
    return WriteAll(files_, fd, e.bytes.data(), e.bytes.size(), e.offset) || Fail(e.name, problem);
  }

  // Syncs every file written, and the folder when an entry made a file.
  bool Sync(std::string& problem) {
    for (auto& [name, fd] : open_) {
      int err = files_.SyncData(fd) == 0 ? 0 : errno;
      if (files_.Close(fd) != 0 && err == 0) err = errno;
      fd = -1;
      if (err != 0 && problem.empty()) problem = Problem("schrijven", folder_ + name, err);
    }
    open_.clear();
    if (problem.empty() && createdFile_ && !SyncFolderOf(folder_ + kJournalFileName, files_)) {
      problem = Problem("schrijven", folder_, errno);
    }
    return problem.empty();
  }

 private:
  bool Fail(const std::string& name, std::string& problem) {
    if (problem.empty()) problem = Problem("schrijven", folder_ + name, errno);
    return false;
  }

  FileOps& files_;
  std::string folder_;
  std::vector<std::pair<std::string, int>> open_;
  bool createdFile_ = false;
};

// A plain name of a record file of the folder, and bytes within its size.
bool Admissible(const std::string& name, long long offset, std::size_t size) {
  const long long limit = RecordFileSizeLimit(name);
  return limit > 0 && offset >= 0 && offset + static_cast<long long>(size) <= limit;
}

bool Admissible(const JournalEntry& e) { return Admissible(e.name, e.offset, e.bytes.size()); }

}  // namespace

bool WriteThroughJournal(const std::string& folder, const std::string& name, long long offset,
                         const std::string& bytes, std::string& error, FileOps& files) {
  const std::string target = folder + name;
  if (!Admissible(name, offset, bytes.size())) {
    error = Problem("schrijven", target, EINVAL);
    return false;
  }
  // The file must take the write before anything is committed; a missing one
  // is made after the commit, so a failed save leaves no empty file behind.
  int fd = files.Open(target, O_WRONLY, 0);
  if (fd < 0 && errno != ENOENT) {
    error = Problem("schrijven", target, errno);
    return false;
  }
  std::size_t used = 0;
  if (!Commit(files, folder + kJournalFileName, JournalEntry{name, offset, bytes, fd < 0}, used)) {
    const int err = errno;
    if (fd >= 0) files.Close(fd);
    error = Problem("schrijven", target, err) + " (" + kJournalFileName + ")";
    return false;
  }
  if (fd < 0) fd = files.Open(target, O_WRONLY | O_CREAT, 0644);
  bool ok = fd >= 0 && WriteAll(files, fd, bytes.data(), bytes.size(), offset);
  int err = errno;
  if (fd >= 0 && files.Close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = Problem("schrijven", target, err) + " (bewaard in " + kJournalFileName +
            ", de volgende start schrijft het)";
    return false;
  }
  if (used >= kCheckpointSlots) {
    // A failed checkpoint keeps the journal; the next save tries again.
    std::string ignored;
    ReplayJournal(folder, ignored, files);
  }
  return true;
}

bool ReplayJournal(const std::string& folder, std::string& problem, FileOps& files) {
  problem.clear();
  const std::string path = folder + kJournalFileName;
  const int fd = files.Open(path, O_RDWR, 0);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    problem = Problem("schrijven", path, errno);
    return false;
  }
  std::uint64_t epoch = 0;
  std::string slots;
  const HeaderState header = ReadEpoch(files, fd, epoch);
  bool ok = header != HeaderState::Failed &&
            (header == HeaderState::Absent || ReadUsedSlots(files, fd, epoch, slots));
  if (!ok) problem = Problem("lezen", path, errno);
  std::vector<std::string> refused;
  if (ok && !slots.empty()) {
    ReplayTargets targets(files, folder);
    for (const JournalEntry& e : ScanJournal(slots, epoch).entries) {
      if (!Admissible(e)) {
        refused.push_back(e.name);
      } else if (!targets.Write(e, problem)) {
        break;
      }
    }
    ok = problem.empty() && targets.Sync(problem);
    // The files hold every entry now: a new epoch empties the journal.
    const std::string next = EncodeJournalHeader(epoch + 1);
    if (ok && !(WriteAll(files, fd, next.data(), next.size(), 0) && files.SyncData(fd) == 0)) {
      ok = false;
      problem = Problem("schrijven", path, errno);
    }
  }
  files.Close(fd);
  if (ok && !refused.empty()) {
    problem = std::string("Ongeldige wijzigingen in ") + path + " genegeerd:";
    for (const std::string& name : refused) problem += " \"" + name + "\"";
  }
  return ok;
}

bool OverlayJournal(const std::string& folder, const std::string& name, long long offset, std::size_t size,
                    std::string& bytes, std::string& error, FileOps& files) {
  const std::string path = folder + kJournalFileName;
  const int fd = files.Open(path, O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = Problem("lezen", path, errno);
    return false;
  }
  std::uint64_t epoch = 0;
  std::string slots;
  const HeaderState header = ReadEpoch(files, fd, epoch);
  const bool ok = header != HeaderState::Failed &&
                  (header == HeaderState::Absent || ReadUsedSlots(files, fd, epoch, slots));
  if (!ok) error = Problem("lezen", path, errno);
  files.Close(fd);
  if (!ok || slots.empty()) return ok;
  const long long end = offset + static_cast<long long>(size);
  for (const JournalEntry& e : ScanJournal(slots, epoch, name).entries) {
    const long long from = std::max(e.offset, offset);
    const long long to = std::min(e.offset + static_cast<long long>(e.bytes.size()), end);
    if (!Admissible(e) || from >= to) continue;
    const auto need = static_cast<std::size_t>(to - offset);
    if (bytes.size() < need) bytes.resize(need, '\0');
    std::copy_n(e.bytes.data() + (from - e.offset), to - from, bytes.data() + (from - offset));
  }
  return true;
}

}  // namespace quorim
