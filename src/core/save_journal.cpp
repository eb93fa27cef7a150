#include "core/save_journal.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/boot_id.h"
#include "core/byte_ranges.h"
#include "core/file_replace.h"
#include "core/journal_io.h"

namespace quorim {
namespace {

static_assert(kJournalFileBytes % kJournalPage == 0 && kJournalFileBytes > kJournalCheckpointBytes);

const std::string kJournalSuffix = std::string(" (") + kJournalFileName + ")";

// A new journal: zeros over the whole preallocated size, the header of epoch
// 1 and the in-place mark at slot 0 (there is nothing to write yet), synced
// with its name in the folder before any entry relies on it.
bool Preallocate(FileOps& files, int fd, const std::string& path) {
  long long size = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (files.Status(fd, size, mode, isFolder) != 0) return false;
  std::string page(kJournalFileBytes, '\0');
  if (size > static_cast<long long>(page.size())) page.resize(static_cast<std::size_t>(size), '\0');
  const std::string header = EncodeJournalHeader(1);
  page.replace(0, header.size(), header);
  const std::string mark = EncodeInPlaceMark({1, 0, BootId()});
  page.replace(static_cast<std::size_t>(SlotOffset(0)), mark.size(), mark);
  return WriteAll(files, fd, page, 0) && files.SyncData(fd) == 0 && SyncFolderOf(path, files);
}

struct OpenJournal {
  int fd = -1;
  std::uint64_t epoch = 0;
  JournalEnd end;
};

// The cursor's epoch and end, when the in-place mark of that epoch still
// lies there: then it is the end, and the epoch the header's. A mark is only
// written at the end, the next entry covers it, and a replay voids it before
// it writes a new header.
bool EndFromCursor(FileOps& files, const std::string& folder, OpenJournal& j) {
  const JournalCursor* cursor = files.Cursor();
  if (!cursor || !cursor->known || cursor->folder != folder) return false;
  if (!IsInPlaceMarkAt(files, j.fd, cursor->epoch, cursor->end)) return false;
  j.epoch = cursor->epoch;
  j.end = {cursor->end, true};
  return true;
}

// The journal's header read, or written first when there is none (`made`
// says which): false with errno, the journal closed.
bool OpenHeader(FileOps& files, const std::string& path, OpenJournal& j, bool* made = nullptr) {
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
      if (made) *made = true;
      break;
    case HeaderState::Valid:
      break;
  }
  if (!ok) {
    const int err = errno;
    files.Close(j.fd);
    errno = err;
  }
  return ok;
}

bool OpenForSaving(FileOps& files, const std::string& folder, OpenJournal& j) {
  const std::string path = folder + kJournalFileName;
  j.fd = files.Open(path, O_RDWR | O_CREAT, 0644);
  if (j.fd < 0) return false;
  if (EndFromCursor(files, folder, j)) return true;
  if (!OpenHeader(files, path, j)) return false;
  if (FindEnd(files, j.fd, j.epoch, j.end)) return true;
  const int err = errno;
  files.Close(j.fd);
  errno = err;
  return false;
}

// Writes the change after the used slots and syncs it: the commit. A failed
// commit voids the change, so that it never comes back at a start.
bool Commit(FileOps& files, const OpenJournal& j, const JournalChange& change, std::size_t& used) {
  const std::string encoded = EncodeJournalChange(j.epoch, static_cast<std::uint32_t>(j.end.slot), change);
  const long long at = SlotOffset(j.end.slot);
  const bool ok = WriteAll(files, j.fd, encoded, at) && files.SyncData(j.fd) == 0;
  const int err = errno;
  if (!ok) {
    const char voided[4] = {};
    const auto mark = at + static_cast<long long>(FirstCommitMarkAt(encoded));
    if (WriteAll(files, j.fd, voided, sizeof voided, mark)) files.SyncData(j.fd);
  }
  used = j.end.slot + SlotsOf(encoded);
  errno = err;
  return ok;
}

// Adds a write to a file's ranges, which are kept apart: those it overlaps
// or touches join it, its bytes on top.
void AddRange(std::vector<ByteRange>& ranges, long long offset, const std::string& bytes) {
  ByteRange joined{offset, bytes};
  for (auto it = ranges.begin(); it != ranges.end();) {
    const long long end = it->offset + static_cast<long long>(it->bytes.size());
    const long long joinedEnd = joined.offset + static_cast<long long>(joined.bytes.size());
    if (it->offset > joinedEnd || end < joined.offset) {
      ++it;
      continue;
    }
    const long long from = std::min(it->offset, joined.offset);
    std::string both(static_cast<std::size_t>(std::max(end, joinedEnd) - from), '\0');
    both.replace(static_cast<std::size_t>(it->offset - from), it->bytes.size(), it->bytes);
    both.replace(static_cast<std::size_t>(joined.offset - from), joined.bytes.size(), joined.bytes);
    joined = {from, std::move(both)};
    it = ranges.erase(it);
  }
  ranges.push_back(std::move(joined));
  std::sort(ranges.begin(), ranges.end(),
            [](const ByteRange& a, const ByteRange& b) { return a.offset < b.offset; });
}

// A file of the change: its writes, and the handle that takes them.
struct Target {
  std::string name;
  std::vector<ByteRange> ranges;
  int fd = -1;
  bool made = false;  // this change made the file
  bool empty = false;
};

std::vector<Target> TargetsOf(const std::vector<FileWrite>& writes) {
  std::vector<Target> targets;
  for (const FileWrite& w : writes) {
    if (w.bytes.empty()) continue;  // writes nothing, needs no file
    auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.name == w.name; });
    if (it == targets.end()) it = targets.insert(targets.end(), Target{w.name, {}});
    AddRange(it->ranges, w.offset, w.bytes);
  }
  return targets;
}

// The files of a change, opened (made when missing) with room for its
// writes before anything is committed; closed, and those made removed, when
// the change does not go through.
class ChangeFiles {
 public:
  ChangeFiles(FileOps& files, const std::string& folder, std::vector<Target>& targets)
      : files_(files), folder_(folder), targets_(targets) {}
  ~ChangeFiles() {
    for (Target& t : targets_) {
      if (t.fd >= 0) files_.Close(t.fd);
      if (!committed_ && t.made) files_.Unlink(folder_ + t.name);
    }
  }
  ChangeFiles(const ChangeFiles&) = delete;
  ChangeFiles& operator=(const ChangeFiles&) = delete;

  // False with the file that refused and errno.
  bool Prepare(std::string& refused) {
    for (Target& t : targets_) {
      refused = t.name;
      const std::string path = folder_ + t.name;
      t.fd = files_.Open(path, O_RDWR, 0);
      if (t.fd < 0 && errno == ENOENT) {
        t.fd = files_.Open(path, O_RDWR | O_CREAT | O_EXCL, 0644);
        t.made = t.fd >= 0;
      }
      if (t.fd < 0) return false;
      long long size = 0;
      unsigned mode = 0;
      bool isFolder = false;
      if (files_.Status(t.fd, size, mode, isFolder) != 0) return false;
      // An empty file may be one a killed change made: its name is synced
      // with the folder by the checkpoint, as for a file made now.
      t.empty = size == 0;
      for (const ByteRange& r : t.ranges) {
        if (files_.Reserve(t.fd, r.offset, static_cast<long long>(r.bytes.size())) != 0) return false;
      }
    }
    return true;
  }
  void Committed() { committed_ = true; }
  // Closes a target's handle; false with errno when the close reports a lost write.
  bool Close(Target& t) {
    const int fd = t.fd;
    t.fd = -1;
    return files_.Close(fd) == 0;
  }

 private:
  FileOps& files_;
  const std::string& folder_;
  std::vector<Target>& targets_;
  bool committed_ = false;
};

// The entry of a target: while the files hold every entry only what it
// changes (a replay rebuilds the rest from the entries before it); a range
// that fits one slot takes one whole, changed or not. False with errno.
bool EntryOf(FileOps& files, const Target& t, bool inPlace, JournalEntry& entry) {
  entry = JournalEntry{t.name, {}, t.made || t.empty};
  std::string base;
  for (const ByteRange& r : t.ranges) {
    if (!inPlace || t.made || r.bytes.size() <= kPiecePayloadMax - kRangeHeaderSize) {
      entry.ranges.push_back(r);
      continue;
    }
    if (!ReadUpTo(files, t.fd, base, r.bytes.size(), r.offset)) return false;
    for (ByteRange& changed : ChangedRanges(r.offset, base, r.bytes))
      entry.ranges.push_back(std::move(changed));
  }
  return true;
}

// Writes the committed change in place; false with the file and errno of the
// first write or close that failed.
bool WriteInPlace(FileOps& files, ChangeFiles& open, std::vector<Target>& targets,
                  const JournalChange& change, std::string& failed) {
  bool ok = true;
  int err = 0;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    Target& t = targets[k];
    bool written = true;
    for (const ByteRange& r : change[k].ranges) {
      written = written && WriteAll(files, t.fd, r.bytes, r.offset);
    }
    int why = errno;
    if (!open.Close(t) && written) {
      written = false;
      why = errno;
    }
    if (!written && ok) {
      ok = false;
      err = why;
      failed = t.name;
    }
  }
  errno = err;
  return ok;
}

ChangeOutcome CommitWrites(const std::string& folder, const std::vector<FileWrite>& writes,
                           std::string& error, FileOps& files) {
  for (const FileWrite& w : writes) {
    if (!Admissible(w.name, w.offset, w.bytes.size())) {
      error = Problem("schrijven", folder + w.name, EINVAL);
      return ChangeOutcome::NotSaved;
    }
  }
  std::vector<Target> targets = TargetsOf(writes);
  if (targets.empty()) return ChangeOutcome::Saved;
  ChangeFiles open(files, folder, targets);
  std::string name;
  if (!open.Prepare(name)) {
    error = Problem("schrijven", folder + name, errno);
    return ChangeOutcome::NotSaved;
  }
  OpenJournal j;
  const bool opened = OpenForSaving(files, folder, j);
  MoveCursor(files, folder, 0, 0, false);  // known again once this change is whole
  if (!opened) {
    error = Problem("schrijven", folder + targets.front().name, errno) + kJournalSuffix;
    return ChangeOutcome::NotSaved;
  }
  JournalChange change(targets.size());
  bool anything = false;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    if (!EntryOf(files, targets[k], j.end.inPlace, change[k])) {
      const int err = errno;
      files.Close(j.fd);
      error = Problem("schrijven", folder + targets[k].name, err);
      return ChangeOutcome::NotSaved;
    }
    anything = anything || !change[k].ranges.empty();
  }
  if (!anything) {
    // The files hold these bytes already.
    MoveCursor(files, folder, j.epoch, j.end.slot, j.end.inPlace);
    files.Close(j.fd);
    return ChangeOutcome::Saved;
  }
  std::size_t used = 0;
  if (!Commit(files, j, change, used)) {
    const int err = errno;
    files.Close(j.fd);
    error = Problem("schrijven", folder + targets.front().name, err) + kJournalSuffix;
    return ChangeOutcome::NotSaved;
  }
  open.Committed();
  bool ok = WriteInPlace(files, open, targets, change, name);
  int err = errno;
  // The mark moves on only from where it was, after the bytes are in place.
  if (ok && j.end.inPlace && !WriteInPlaceMark(files, j.fd, j.epoch, used)) {
    ok = false;
    err = errno;
    name = kJournalFileName;
  }
  files.Close(j.fd);
  if (!ok) {
    error = Problem("schrijven", folder + name, err) + " (bewaard in " + kJournalFileName +
            ", de volgende start schrijft het)";
    return ChangeOutcome::SavedInJournal;
  }
  MoveCursor(files, folder, j.epoch, used, j.end.inPlace);
  if (used >= kCheckpointSlots) {
    // A failed checkpoint keeps the journal; the next change tries again.
    std::string ignored;
    Replay(folder, ignored, files, ReplayMode::WhenFull);
  }
  return ChangeOutcome::Saved;
}

}  // namespace

ChangeOutcome CommitChange(const std::string& folder, const std::vector<FileWrite>& writes,
                           std::string& error, FileOps& files) {
  const ChangeOutcome outcome = CommitWrites(folder, writes, error, files);
  // Reads open the names again after the program's own writes: should a
  // file have been removed behind its back, the change made a new one.
  if (ReadHandles* handles = files.Handles()) {
    for (const FileWrite& w : writes) handles->Drop(folder + w.name);
  }
  return outcome;
}

bool PrepareJournal(const std::string& folder, std::string& problem, FileOps& files) {
  const std::string path = folder + kJournalFileName;
  OpenJournal j;
  bool made = false;
  j.fd = files.Open(path, O_RDWR | O_CREAT, 0644);
  if (j.fd < 0 || !OpenHeader(files, path, j, &made)) {
    problem = Problem("schrijven", path, errno);
    return false;
  }
  files.Close(j.fd);
  // A new journal is empty: the files hold all of it.
  if (made) MoveCursor(files, folder, 1, 0, true);
  return true;
}

}  // namespace quorim
