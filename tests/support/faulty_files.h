#pragma once
// The real file calls, except that the n-th step that changes the disk (an
// open for writing, a temporary file, a write, a reservation of room, a sync
// or a rename, counted together) fails with the chosen error. A failing write
// still puts the first half of its bytes on the disk, as a medium that breaks
// midway does. Closes are counted apart: the n-th one closes the file and
// then reports the error, as a close that finds a lost write does.
#include <fcntl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/file_ops.h"

namespace quorim::testing {

class FaultyFiles : public PosixFileOps {
 public:
  FaultyFiles(int failAt = 0, int error = ENOSPC) : failAt_(failAt), error_(error) {}
  // Only the n-th close fails.
  static FaultyFiles FailingClose(int closeAt, int error = EIO) {
    FaultyFiles files(0, error);
    files.closeFailAt_ = closeAt;
    return files;
  }
  // The chosen step was reached (and failed).
  bool Failed() const {
    return (failAt_ > 0 && steps_ >= failAt_) || (closeFailAt_ > 0 && closes_ >= closeFailAt_);
  }
  int steps() const { return steps_; }

  int Open(const std::string& path, int flags, unsigned mode) override {
    if ((flags & (O_WRONLY | O_RDWR)) != 0 && Fails()) return -1;
    return PosixFileOps::Open(path, flags, mode);
  }
  int CreateTemp(std::string& pathTemplate) override {
    return Fails() ? -1 : PosixFileOps::CreateTemp(pathTemplate);
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    if (!Fails()) return PosixFileOps::WriteAt(fd, bytes, size, offset);
    if (size >= 2) PosixFileOps::WriteAt(fd, bytes, size / 2, offset);
    errno = error_;
    return -1;
  }
  long long Append(int fd, const void* bytes, std::size_t size) override {
    if (!Fails()) return PosixFileOps::Append(fd, bytes, size);
    if (size >= 2) PosixFileOps::Append(fd, bytes, size / 2);
    errno = error_;
    return -1;
  }
  int Reserve(int fd, long long offset, long long length) override {
    return Fails() ? -1 : PosixFileOps::Reserve(fd, offset, length);
  }
  int Sync(int fd) override { return Fails() ? -1 : PosixFileOps::Sync(fd); }
  int SyncData(int fd) override { return Fails() ? -1 : PosixFileOps::SyncData(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails() ? -1 : PosixFileOps::Rename(from, to);
  }
  int Close(int fd) override {
    const int closed = PosixFileOps::Close(fd);
    if (++closes_ != closeFailAt_) return closed;
    errno = error_;
    return -1;
  }

 private:
  bool Fails() {
    if (++steps_ != failAt_) return false;
    errno = error_;
    return true;
  }
  int failAt_;
  int error_;
  int steps_ = 0;
  int closeFailAt_ = 0;
  int closes_ = 0;
};

// A medium that turns read-only when told: every write, sync, new file and
// rename fails with EROFS from then on; reads go on.
class ReadOnlyAfter : public PosixFileOps {
 public:
  bool readOnly = false;
  int Open(const std::string& path, int flags, unsigned mode) override {
    if (readOnly && (flags & (O_WRONLY | O_RDWR)) != 0) return Refuse();
    return PosixFileOps::Open(path, flags, mode);
  }
  int CreateTemp(std::string& pathTemplate) override {
    return readOnly ? Refuse() : PosixFileOps::CreateTemp(pathTemplate);
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    return readOnly ? Refuse() : PosixFileOps::WriteAt(fd, bytes, size, offset);
  }
  long long Append(int fd, const void* bytes, std::size_t size) override {
    return readOnly ? Refuse() : PosixFileOps::Append(fd, bytes, size);
  }
  int Reserve(int fd, long long offset, long long length) override {
    return readOnly ? Refuse() : PosixFileOps::Reserve(fd, offset, length);
  }
  int Sync(int fd) override { return readOnly ? Refuse() : PosixFileOps::Sync(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    return readOnly ? Refuse() : PosixFileOps::Rename(from, to);
  }

 private:
  static int Refuse() {
    errno = EROFS;
    return -1;
  }
};

// The errors a full, read-only or broken medium gives.
inline const std::vector<int>& MediumErrors() {
  static const std::vector<int> errors = {ENOSPC, EROFS, EIO};
  return errors;
}

}  // namespace quorim::testing
