#include "admin/held_record_file.h"

#include <cerrno>
#include <fcntl.h>

#include <utility>

namespace quorim {

namespace {

long long RecordOffset(int number, int size) {
  return static_cast<long long>(number - 1) * size;
}

}  // namespace

HeldRecordFile::~HeldRecordFile() { Close(); }

HeldRecordFile::HeldRecordFile(HeldRecordFile&& other) noexcept
    : files_(other.files_), fd_(std::exchange(other.fd_, -1)) {}

HeldRecordFile& HeldRecordFile::operator=(HeldRecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    files_ = other.files_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool HeldRecordFile::OpenForWriting(const std::string& path, FileOps& files) {
  Close();
  files_ = &files;
  fd_ = files.Open(path, O_WRONLY | O_CREAT, 0644);
  return fd_ >= 0;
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

bool HeldRecordFile::Flush() {
  if (fd_ < 0) return false;
  int result;
  do {
    result = files_->Sync(fd_);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

void HeldRecordFile::Close() {
  if (fd_ >= 0) files_->Close(fd_);
  fd_ = -1;
}

}  // namespace quorim
