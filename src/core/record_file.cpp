#include "core/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorim {
namespace {

std::string Problem(const char* what, const std::string& path, int err) {
  return std::string("Kan ") + path + " niet " + what + ": " + std::strerror(err);
}

bool WriteAll(int fd, const std::string& bytes, long long offset, bool positioned) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = positioned ? pwrite(fd, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset + static_cast<long long>(done)))
                           : write(fd, bytes.data() + done, bytes.size() - done);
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
bool WriteAndClose(const std::string& path, int flags, std::string& error, Put put) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) {
    error = Problem("schrijven", path, errno);
    return false;
  }
  bool ok = put(fd);
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) error = Problem("schrijven", path, err);
  return ok;
}

}  // namespace

ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size,
                       std::string& bytes, std::string& error) {
  bytes.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
    error = Problem("lezen", path, errno);
    return ReadOutcome::Failed;
  }
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    error = Problem("lezen", path, EISDIR);
    return ReadOutcome::Failed;
  }
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, bytes.data() + done, size - done,
                      static_cast<off_t>(offset + static_cast<long long>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Problem("lezen", path, errno);
      close(fd);
      bytes.clear();
      return ReadOutcome::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  close(fd);
  return ReadOutcome::Read;
}

bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes,
                 std::string& error) {
  return WriteAndClose(path, 0, error, [&](int fd) {
    return WriteAll(fd, bytes, offset, true) && fdatasync(fd) == 0;
  });
}

bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error) {
  return WriteAndClose(path, O_APPEND, error, [&](int fd) { return WriteAll(fd, bytes, 0, false); });
}

}  // namespace quorim
