/*
 * Keeps one file of fixed-size records open across many calls, through the FileOps it was opened
 * with. Written records go to a temporary file, which Commit renames to the target and Close
 * removes; reopening, destruction and move assignment all go through Close. fd_ is -1 while
 * nothing is open, and a non-empty temp_ names a file still to be renamed or removed.
 */
#include "admin/held_record_file.h"

#include <cerrno>
#include <fcntl.h>

#include <utility>

#include "core/file_replace.h"

namespace quorim {

namespace {

constexpr unsigned kBackupMode = 0644;

long long RecordOffset(int number, int size) {
  // Widened before the multiplication, so the product is not limited to int. Record 1 starts at 0,
  // record 3 of 100 bytes at 200.
  return static_cast<long long>(number - 1) * size;
}

}  // namespace

HeldRecordFile::~HeldRecordFile() { Close(); }

// The source is left with fd_ -1 and no temp_, so its destructor neither closes the descriptor nor
// removes the file now held here.
HeldRecordFile::HeldRecordFile(HeldRecordFile&& other) noexcept
    : files_(other.files_),
      fd_(std::exchange(other.fd_, -1)),
      temp_(std::exchange(other.temp_, {})),
      target_(std::exchange(other.target_, {})) {}

HeldRecordFile& HeldRecordFile::operator=(HeldRecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    files_ = other.files_;
    fd_ = std::exchange(other.fd_, -1);
    temp_ = std::exchange(other.temp_, {});
    target_ = std::exchange(other.target_, {});
  }
  return *this;
}

bool HeldRecordFile::OpenForWriting(const std::string& path, FileOps& files) {
  Close();
  files_ = &files;
  std::string temp = TemporaryTemplate(path);
  fd_ = files.CreateTemp(temp);
  if (fd_ < 0) return false;
  // Set only once the file exists, so a failed creation leaves Close nothing to remove.
  temp_ = temp;
  target_ = path;
  if (files.SetMode(fd_, kBackupMode) != 0) {
    Close();
    return false;
  }
  return true;
}

bool HeldRecordFile::OpenForReading(const std::string& path, FileOps& files) {
  Close();
  files_ = &files;
  fd_ = files.Open(path, O_RDONLY, 0);
  return fd_ >= 0;
}

bool HeldRecordFile::WriteRecord(int number, const unsigned char* bytes, int size) {
  if (fd_ < 0 || number < 1 || size <= 0) return false;
  long long written;
  // Only a call interrupted by a signal is repeated; a short write is not continued but reported
  // as failure.
  do {
    written = files_->WriteAt(fd_, bytes, static_cast<std::size_t>(size), RecordOffset(number, size));
  } while (written < 0 && errno == EINTR);
  return written == size;
}

bool HeldRecordFile::ReadRecord(int number, unsigned char* bytes, int size) {
  if (fd_ < 0 || number < 1 || size <= 0) return false;
  long long got;
  do {
    got = files_->ReadAt(fd_, bytes, static_cast<std::size_t>(size), RecordOffset(number, size));
  } while (got < 0 && errno == EINTR);
  return got == size;
}

long long HeldRecordFile::Size() {
  long long size = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (fd_ < 0 || files_->Status(fd_, size, mode, isFolder) != 0 || isFolder) return -1;
  return size;
}

bool HeldRecordFile::Flush() {
  if (fd_ < 0) return false;
  int result;
  do {
    result = files_->Sync(fd_);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

bool HeldRecordFile::Commit() {
  if (fd_ < 0 || temp_.empty()) return false;
  bool ok = Flush();
  // Closed even after a failed sync, and a close error also stops the rename, so the old file
  // stays in place.
  if (files_->Close(fd_) != 0) ok = false;
  fd_ = -1;
  if (ok) ok = files_->Rename(temp_, target_) == 0;
  if (!ok) {
    files_->Unlink(temp_);
    temp_.clear();
    return false;
  }
  // The temporary name is gone after the rename; clearing it keeps a later Close from unlinking
  // it. If only the folder sync fails, the result is false although the new file already has its
  // name.
  temp_.clear();
  return SyncFolderOf(target_, *files_);
}

void HeldRecordFile::Close() {
  if (fd_ >= 0) files_->Close(fd_);
  fd_ = -1;
  if (!temp_.empty()) files_->Unlink(temp_);
  temp_.clear();
}

}  // namespace quorim
