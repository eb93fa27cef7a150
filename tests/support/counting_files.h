#pragma once
// The real file calls, counted: how often each file was read (positioned reads
// through a handle opened for reading only, held open or not), and how many steps changed the disk (an open
// for writing, a temporary file, a write, a reservation of room, a sync or a rename), whatever way the file
// layer saves; and the writes into each file and the commits (data syncs).
#include <fcntl.h>

#include <map>
#include <string>

#include "core/file_ops.h"

namespace quorim::testing {

class CountingFiles : public PosixFileOps {
 public:
  int Open(const std::string& path, int flags, unsigned mode) override {
    if ((flags & (O_WRONLY | O_RDWR)) != 0) {
      ++writeSteps;
      const int fd = PosixFileOps::Open(path, flags, mode);
      if (fd >= 0) writers_[fd] = Name(path);
      return fd;
    }
    const int fd = PosixFileOps::Open(path, flags, mode);
    if ((flags & O_DIRECTORY) != 0) return fd;
    if (fd >= 0) {
      readers_[fd] = Name(path);
    } else {
      ++reads[Name(path)];  // looked for and missing: a read as well
    }
    return fd;
  }
  long long ReadAt(int fd, void* buffer, std::size_t size, long long offset) override {
    if (auto it = readers_.find(fd); it != readers_.end()) ++reads[it->second];
    return PosixFileOps::ReadAt(fd, buffer, size, offset);
  }
  int Close(int fd) override {
    readers_.erase(fd);
    writers_.erase(fd);
    return PosixFileOps::Close(fd);
  }
  int CreateTemp(std::string& pathTemplate) override {
    ++writeSteps;
    return PosixFileOps::CreateTemp(pathTemplate);
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    ++writeSteps;
    if (auto it = writers_.find(fd); it != writers_.end()) ++writesTo[it->second];
    return PosixFileOps::WriteAt(fd, bytes, size, offset);
  }
  long long Append(int fd, const void* bytes, std::size_t size) override {
    ++writeSteps;
    return PosixFileOps::Append(fd, bytes, size);
  }
  int Reserve(int fd, long long offset, long long length) override {
    ++writeSteps;
    return PosixFileOps::Reserve(fd, offset, length);
  }
  int Sync(int fd) override {
    ++writeSteps;
    ++syncs;
    return PosixFileOps::Sync(fd);
  }
  // The commits of the save journal (and any other data-only sync).
  int SyncData(int fd) override {
    ++dataSyncs;
    return PosixFileOps::SyncData(fd);
  }
  int Rename(const std::string& from, const std::string& to) override {
    ++writeSteps;
    return PosixFileOps::Rename(from, to);
  }

  // Reads of a file, by its name without the folder.
  int ReadsOf(const std::string& name) const {
    auto it = reads.find(name);
    return it == reads.end() ? 0 : it->second;
  }
  int AllReads() const {
    int total = 0;
    for (const auto& [name, count] : reads) total += count;
    return total;
  }
  int WritesTo(const std::string& name) const {
    auto it = writesTo.find(name);
    return it == writesTo.end() ? 0 : it->second;
  }
  void Reset() {
    reads.clear();
    writesTo.clear();
    dataSyncs = 0;
    writeSteps = 0;
    syncs = 0;
  }

  std::map<std::string, int> reads;
  std::map<std::string, int> writesTo;  // positioned writes, by file name
  int writeSteps = 0;
  int syncs = 0;
  int dataSyncs = 0;

 private:
  std::map<int, std::string> readers_, writers_;
  static std::string Name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
};

}  // namespace quorim::testing
