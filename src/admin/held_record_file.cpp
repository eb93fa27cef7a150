#include "admin/held_record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <utility>

namespace quorim {

namespace {

off_t RecordOffset(int number, int size) {
  return static_cast<off_t>(number - 1) * static_cast<off_t>(size);
}

}  // namespace

HeldRecordFile::~HeldRecordFile() { Close(); }

HeldRecordFile::HeldRecordFile(HeldRecordFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HeldRecordFile& HeldRecordFile::operator=(HeldRecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool HeldRecordFile::OpenForWriting(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool HeldRecordFile::OpenForReading(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ >= 0;
}

bool HeldRecordFile::WriteRecord(int number, const unsigned char* bytes, int size) {
  if (fd_ < 0 || number < 1 || size <= 0) return false;
  ssize_t written;
  do {
    written = ::pwrite(fd_, bytes, static_cast<size_t>(size), RecordOffset(number, size));
  } while (written < 0 && errno == EINTR);
  return written == size;
}

bool HeldRecordFile::ReadRecord(int number, unsigned char* bytes, int size) {
  if (fd_ < 0 || number < 1 || size <= 0) return false;
  ssize_t got;
  do {
    got = ::pread(fd_, bytes, static_cast<size_t>(size), RecordOffset(number, size));
  } while (got < 0 && errno == EINTR);
  return got == size;
}

bool HeldRecordFile::Flush() {
  if (fd_ < 0) return false;
  int result;
  do {
    result = ::fdatasync(fd_);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

void HeldRecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace quorim
