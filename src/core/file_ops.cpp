/*
 * Carries out the file operations with the matching POSIX and Linux calls and adds no retries: a
 * short read or write or an interrupted call is for the caller to handle. Reads and writes at an
 * offset leave the descriptor's own position alone, while Append relies on how the file was
 * opened.
 */
#include "core/file_ops.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quorim {

int PosixFileOps::Open(const std::string& path, int flags, unsigned mode) {
  // O_CLOEXEC is added to whatever the caller asks for, so that programs this process starts do
  // not inherit the descriptor.
  return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
}

int PosixFileOps::CreateTemp(std::string& pathTemplate) { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }

long long PosixFileOps::ReadAt(int fd, void* buffer, std::size_t size, long long offset) {
  return ::pread(fd, buffer, size, static_cast<off_t>(offset));
}

long long PosixFileOps::WriteAt(int fd, const void* bytes, std::size_t size, long long offset) {
  return ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
}

long long PosixFileOps::Append(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}

int PosixFileOps::Reserve(int fd, long long offset, long long length) {
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset), static_cast<off_t>(length)) == 0)
    return 0;
  // Without it the write itself finds out whether there is room.
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : -1;
}

int PosixFileOps::Sync(int fd) { return ::fsync(fd); }

int PosixFileOps::SyncData(int fd) { return ::fdatasync(fd); }

int PosixFileOps::Close(int fd) { return ::close(fd); }

int PosixFileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}

int PosixFileOps::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

int PosixFileOps::Status(int fd, long long& size, unsigned& mode, bool& isFolder) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  size = static_cast<long long>(st.st_size);
  // The mask strips the file type bits from st_mode, leaving a value that SetMode can apply to
  // another file.
  mode = static_cast<unsigned>(st.st_mode & 07777);
  isFolder = S_ISDIR(st.st_mode);
  return 0;
}

int PosixFileOps::SetMode(int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }

FileOps& PosixFiles() {
  // Built on the first call and shared from then on.
  static PosixFileOps files;
  return files;
}

}  // namespace quorim
