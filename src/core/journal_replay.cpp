#include <fcntl.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "core/file_replace.h"
#include "core/journal_io.h"
#include "core/save_journal.h"

namespace quorim {
namespace {

// The files a replay writes, each opened once and synced at the end.
class ReplayTargets {
 public:
  ReplayTargets(FileOps& files, std::string folder) : files_(files), folder_(std::move(folder)) {}
  ~ReplayTargets() {
    for (auto& [name, fd] : open_) files_.Close(fd);
  }
  ReplayTargets(const ReplayTargets&) = delete;
  ReplayTargets& operator=(const ReplayTargets&) = delete;

  // Opens the entry's file to be synced, and writes the entry when `write`.
  bool Take(const JournalEntry& e, bool write, std::string& problem) {
    int fd = -1;
    for (const auto& [name, open] : open_) {
      if (name == e.name) fd = open;
    }
    if (fd < 0) {
      fd = files_.Open(folder_ + e.name, O_WRONLY, 0);
      // A file the change made may have lost its name with a power cut.
      if (fd < 0 && errno == ENOENT) {
        fd = files_.Open(folder_ + e.name, O_WRONLY | O_CREAT, 0644);
        createdFile_ = true;
      }
      if (fd < 0) return Fail(e.name, errno, problem);
      open_.emplace_back(e.name, fd);
    }
    createdFile_ = createdFile_ || e.createsFile;
    for (std::size_t k = 0; write && k < e.ranges.size(); ++k) {
      if (!WriteAll(files_, fd, e.ranges[k].bytes, e.ranges[k].offset)) return Fail(e.name, errno, problem);
    }
    return true;
  }

  // Syncs every file written, and the folder when an entry made a file.
  bool Sync(std::string& problem) {
    for (auto& [name, fd] : open_) {
      int err = files_.SyncData(fd) == 0 ? 0 : errno;
      if (files_.Close(fd) != 0 && err == 0) err = errno;
      if (err != 0) Fail(name, err, problem);
    }
    open_.clear();
    if (problem.empty() && createdFile_ && !SyncFolderOf(folder_ + kJournalFileName, files_)) {
      problem = Problem("schrijven", folder_, errno);
    }
    return problem.empty();
  }

 private:
  bool Fail(const std::string& name, int err, std::string& problem) {
    if (problem.empty()) problem = Problem("schrijven", folder_ + name, err);
    return false;
  }

  FileOps& files_;
  std::string folder_;
  std::vector<std::pair<std::string, int>> open_;
  bool createdFile_ = false;
};

// Writes the whole changes in place (or, when the files hold them, only
// opens their files) and syncs the files; false with the reason. A change
// with an entry that is not admissible is refused whole.
bool PutChangesInPlace(FileOps& files, const std::string& folder, const std::vector<JournalChange>& changes,
                       bool write, std::vector<std::string>& refused, std::string& problem) {
  ReplayTargets targets(files, folder);
  for (const JournalChange& change : changes) {
    if (!Admissible(change)) {
      for (const JournalEntry& e : change) {
        if (!Admissible(e)) refused.push_back(e.name);
      }
      continue;
    }
    for (const JournalEntry& e : change) {
      if (!targets.Take(e, write, problem)) return false;
    }
  }
  return targets.Sync(problem);
}

}  // namespace

// Makes the files hold every whole entry for good, then starts a new epoch
// with the in-place mark at slot 0. The mark at the end is voided first, so
// a replay that fails leaves the saves committing their bytes whole. A sync
// that fails after only syncing is tried again with the entries rewritten:
// a failed writeback may have dropped the pages it could not write.
bool Replay(const std::string& folder, std::string& problem, FileOps& files, ReplayMode mode) {
  problem.clear();
  MoveCursor(files, folder, 0, 0, false);
  const std::string path = folder + kJournalFileName;
  const int fd = files.Open(path, O_RDWR, 0);
  if (fd < 0) {
    if (errno == ENOENT) {
      MarkFilesCurrent(files, folder);
      return true;
    }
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
  const std::size_t used = (slots.size() + kJournalPage - 1) / kJournalPage;
  if (ok && header == HeaderState::Valid && used > 0) {
    const bool inPlace = mode != ReplayMode::AtStart && IsInPlaceMarkAt(files, fd, epoch, used);
    ok = WriteAll(files, fd, std::string(kInPlaceMarkSize, '\0'), SlotOffset(used));
    if (!ok) problem = Problem("schrijven", path, errno);
    if (ok) {
      const std::vector<JournalChange> changes = ScanJournal(slots, epoch).changes;
      ok = PutChangesInPlace(files, folder, changes, !inPlace, refused, problem);
      if (!ok && inPlace) {
        problem.clear();
        refused.clear();
        ok = PutChangesInPlace(files, folder, changes, true, refused, problem);
      }
    }
    // The files hold every entry now: a new epoch empties the journal.
    if (ok && !(WriteAll(files, fd, EncodeJournalHeader(epoch + 1), 0) &&
                WriteInPlaceMark(files, fd, epoch + 1, 0) &&
                (mode == ReplayMode::WhenFull || files.SyncData(fd) == 0))) {
      ok = false;
      problem = Problem("schrijven", path, errno);
    }
    if (ok) MoveCursor(files, folder, epoch + 1, 0, true);
  } else if (ok && header == HeaderState::Valid) {
    // Nothing to write: the mark says so, unless a checkpoint stopped short
    // of writing it.
    ok = IsInPlaceMarkAt(files, fd, epoch, 0) || WriteInPlaceMark(files, fd, epoch, 0);
    if (!ok) problem = Problem("schrijven", path, errno);
    if (ok) MoveCursor(files, folder, epoch, 0, true);
  }
  files.Close(fd);
  if (ok && !refused.empty()) {
    problem = std::string("Ongeldige wijzigingen in ") + path + " genegeerd:";
    for (const std::string& name : refused) problem += " \"" + name + "\"";
  }
  return ok;
}

bool ReplayJournal(const std::string& folder, std::string& problem, FileOps& files) {
  return Replay(folder, problem, files, ReplayMode::AtStart);
}

bool CheckpointJournal(const std::string& folder, std::string& problem, FileOps& files) {
  return Replay(folder, problem, files, ReplayMode::AtExit);
}

}  // namespace quorim
