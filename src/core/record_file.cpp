#include "core/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include "core/file_replace.h"

namespace quorim {
namespace {

std::string Problem(const char* what, const std::string& path, int err) {
  return std::string("Kan ") + path + " niet " + what + ": " + std::strerror(err);
}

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

}  // namespace

ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size,
                       std::string& bytes, std::string& error, FileOps& files) {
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
    long long n = files.ReadAt(fd, bytes.data() + done, size - done,
                               offset + static_cast<long long>(done));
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

bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes,
                 std::string& error, FileOps& files) {
  if (offset < 0) {
    error = Problem("schrijven", path, EINVAL);
    return false;
  }
  // The whole file is saved anew, so the bytes land whole or not at all.
  std::string content;
  unsigned mode = 0;
  bool existed = false;
  if (!ReadWholeFile(path, content, mode, existed, error, files)) return false;
  const auto at = static_cast<std::size_t>(offset);
  if (content.size() < at) content.resize(at, '\0');  // a gap reads as zeros, as after a pwrite
  content.replace(at, bytes.size(), bytes);
  return ReplaceWholeFile(path, content, error, files);
}

bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error,
                  FileOps& files) {
  return WriteAndClose(files, path, O_APPEND, error,
                       [&](int fd) { return AppendAll(files, fd, bytes); });
}

}  // namespace quorim
