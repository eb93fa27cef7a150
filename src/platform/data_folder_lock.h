#pragma once
// One program owns a data folder at a time: an exclusive flock on a file in
// the folder, held as long as this object lives. The kernel drops it when the
// process ends, however it ends, so a crash leaves no stale lock behind.
#include <string>

namespace quorim {

inline constexpr const char* kDataFolderLockName = ".quorim.lock";

enum class FolderLockOutcome {
  Taken,     // this program owns the folder now
  NoFolder,  // the folder does not exist: nothing to own
  InUse,     // another program holds the lock
  Failed,    // the lock file cannot be opened or locked
};

class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // folder ends in "/". Anything but Taken comes with a Dutch message in error.
  FolderLockOutcome Take(const std::string& folder, std::string& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace quorim
