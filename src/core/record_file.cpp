#include "core/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include <utility>

#include "core/data_files.h"
#include "core/journal_io.h"
#include "core/save_journal.h"

namespace quorim {
namespace {

bool AppendAll(FileOps& files, int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    long long n = files.Append(fd, bytes.data() + done, bytes.size() - done);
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

// Opens the file for writing, creating it, lets `put` write and closes it; the
// error names the first step that failed, the close included.
template <typename Put>
bool WriteAndClose(FileOps& files, const std::string& path, int flags, std::string& error, Put put) {
  int fd = files.Open(path, O_WRONLY | O_CREAT | flags, 0644);
  if (fd < 0) {
    error = Problem("schrijven", path, errno);
    return false;
  }
  bool ok = put(fd);
  int err = errno;
  if (files.Close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) error = Problem("schrijven", path, err);
  return ok;
}

// "dir/name" as "dir/" and "name"; a bare name lies in "".
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

ReadOutcome ReadInPlace(const std::string& path, long long offset, std::size_t size, std::string& bytes,
                        std::string& error, FileOps& files) {
  bytes.clear();
  int fd = files.Open(path, O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
    error = Problem("lezen", path, errno);
    return ReadOutcome::Failed;
  }
  long long fileSize = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (files.Status(fd, fileSize, mode, isFolder) == 0 && isFolder) {
    files.Close(fd);
    error = Problem("lezen", path, EISDIR);
    return ReadOutcome::Failed;
  }
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    long long n = files.ReadAt(fd, bytes.data() + done, size - done, offset + static_cast<long long>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Problem("lezen", path, errno);
      files.Close(fd);
      bytes.clear();
      return ReadOutcome::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  files.Close(fd);
  return ReadOutcome::Read;
}

}  // namespace

ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size, std::string& bytes,
                       std::string& error, FileOps& files) {
  const auto [folder, name] = FolderAndName(path);
  if (RecordFileSizeLimit(name) == 0) return ReadInPlace(path, offset, size, bytes, error, files);
  ReadOutcome outcome = ReadOutcome::Failed;
  auto readFile = [&] {
    outcome = ReadInPlace(path, offset, size, bytes, error, files);
    return outcome != ReadOutcome::Failed;
  };
  if (!ReadThroughJournal(folder, name, offset, size, bytes, error, files, readFile)) {
    bytes.clear();
    return ReadOutcome::Failed;
  }
  return outcome == ReadOutcome::Missing && !bytes.empty() ? ReadOutcome::Read : outcome;
}

bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes, std::string& error,
                 FileOps& files) {
  const auto [folder, name] = FolderAndName(path);
  return WriteThroughJournal(folder, name, offset, bytes, error, files);
}

bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error, FileOps& files) {
  return WriteAndClose(files, path, O_APPEND, error, [&](int fd) { return AppendAll(files, fd, bytes); });
}

}  // namespace quorim
