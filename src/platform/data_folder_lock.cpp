#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/data_files.h"

namespace quorim {

DataFolderLock::~DataFolderLock() { Release(); }

FolderLockOutcome DataFolderLock::Take(const std::string& folder, std::string& error) {
  Release();
  // The file stays when the program ends: removing it would let a newcomer
  // lock a fresh file while another program still holds the old one.
  const std::string path = folder + kDataFolderLockName;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int cause = errno;
    if (cause == ENOENT) {
      error = MissingFolderText(folder);
      return FolderLockOutcome::NoFolder;
    }
    error = "kan het slot " + path + " niet openen: " + std::strerror(cause);
    return FolderLockOutcome::Failed;
  }
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int cause = errno;
    close(fd);
    if (cause == EWOULDBLOCK) {
      error = "de datamap " + folder + " is al in gebruik door een ander programma";
      return FolderLockOutcome::InUse;
    }
    error = "kan het slot " + path + " niet nemen: " + std::strerror(cause);
    return FolderLockOutcome::Failed;
  }
  fd_ = fd;
  return FolderLockOutcome::Taken;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace quorim
