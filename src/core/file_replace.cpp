/*
 * Reads whole files and replaces them so that a reader of the name finds either the old content or
 * the new, not a mixture. A replacement is written to a temporary file beside the target, given
 * its mode, synced and closed before it is renamed over the target; the folder is synced last.
 * Error texts are built from errno, which is saved before clean-up calls can change it.
 */
#include "core/file_replace.h"
#include "core/journal_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace quorim {
namespace {

constexpr const char* kTempSuffix = ".XXXXXX";
// Has to equal the number of X's in kTempSuffix, because IsTemporaryFileOf measures names with it.
constexpr std::size_t kTempChars = 6;
constexpr unsigned kNewFileMode = 0644;


bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The old file's permission bits carry over to its replacement.
unsigned ModeOf(const std::string& path, FileOps& files) {
  unsigned mode = kNewFileMode;
  int fd = files.Open(path, O_RDONLY, 0);
  if (fd < 0) return mode;
  long long size = 0;
  bool isFolder = false;
  if (files.Status(fd, size, mode, isFolder) != 0) mode = kNewFileMode;
  files.Close(fd);
  return mode;
}

}  // namespace

std::string TemporaryTemplate(const std::string& path) { return path + kTempSuffix; }

bool IsTemporaryFileOf(const std::string& name, const std::string& base) {
  // For base "leden.dat" the name must have 9 + 1 + 6 = 16 characters. Testing the size first also
  // keeps the index of the dot in range.
  if (name.size() != base.size() + 1 + kTempChars || name.compare(0, base.size(), base) != 0 ||
      name[base.size()] != '.') {
    return false;
  }
  for (std::size_t i = base.size() + 1; i < name.size(); ++i) {
    if (!IsNameChar(name[i])) return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& content, unsigned& mode, bool& existed,
                   std::string& error, FileOps& files) {
  content.clear();
  mode = kNewFileMode;
  existed = false;
  int fd = files.Open(path, O_RDONLY, 0);
  if (fd < 0) {
    // A missing file is a success with empty content; only existed tells it from a file that is
    // empty.
    if (errno == ENOENT) return true;
    error = Problem("lezen", path, errno);
    return false;
  }
  long long size = 0;
  bool isFolder = false;
  bool ok = files.Status(fd, size, mode, isFolder) == 0;
  int err = errno;
  // Opening a folder for reading succeeds, so it is turned away here with the error a read would
  // give.
  if (ok && isFolder) {
    ok = false;
    err = EISDIR;
  }
  if (ok) {
    content.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (ok && done < content.size()) {
      long long n = files.ReadAt(fd, content.data() + done, content.size() - done,
                                 static_cast<long long>(done));
      // A signal interrupted the read before it got anything; done is unchanged, so the same place
      // is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        err = errno;
      } else if (n == 0) {
        break;  // shrunk meanwhile: what is there
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
    // Cuts off the zero bytes that resize put in for content that was not read.
    content.resize(done);
  }
  files.Close(fd);
  if (!ok) {
    content.clear();
    error = Problem("lezen", path, err);
    return false;
  }
  existed = true;
  return true;
}

bool SyncFolderOf(const std::string& path, FileOps& files) {
  const std::size_t slash = path.find_last_of('/');
  // The slash stays in, so that a file in the root gives "/" and not an empty name. A bare file
  // name means the current folder.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = files.Open(folder, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return false;
  bool ok = files.Sync(fd) == 0;
  int err = errno;
  files.Close(fd);
  // Close may have changed errno, and the caller makes its error text from it.
  errno = err;
  return ok;
}

bool ReplaceWholeFile(const std::string& path, const std::string& content, std::string& error,
                      FileOps& files) {
  // The mode is read now, because after the rename the old file is no longer under this name.
  return ReplaceWholeFileWithMode(path, content, ModeOf(path, files), error, files);
}

bool ReplaceWholeFileWithMode(const std::string& path, const std::string& content, unsigned mode,
                              std::string& error, FileOps& files) {
  std::string temp = TemporaryTemplate(path);
  int fd = files.CreateTemp(temp);
  if (fd < 0) {
    error = Problem("schrijven", path, errno);
    return false;
  }
  // mkostemp creates the file readable by its owner only, hence SetMode. The sync has to precede
  // the rename, or a power cut could leave the name on a file whose bytes never reached the disk.
  bool ok = WriteAll(files, fd, content, 0) && files.SetMode(fd, mode) == 0 && files.Sync(fd) == 0;
  int err = errno;
  // A failing close can report a late write error, but it does not replace an earlier one.
  if (files.Close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && files.Rename(temp, path) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    // The rename did not happen, so the target still has its old content and only the temporary
    // copy goes.
    files.Unlink(temp);
    error = Problem("schrijven", path, err);
    return false;
  }
  // Renamed: the new bytes are under the name, but only the synced folder
  // makes that last through a power cut.
  if (!SyncFolderOf(path, files)) {
    // False here does not mean the old content is still there: the name already leads to the new
    // file.
    error = Problem("schrijven", path, errno);
    return false;
  }
  return true;
}

}  // namespace quorim
