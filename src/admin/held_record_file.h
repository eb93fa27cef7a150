#pragma once
// A file of fixed-size records on a folder that may vanish at any moment (the
// backup stick): whole records by positioned reads and writes, closed when
// the holder goes away.
#include <string>

#include "core/file_ops.h"

namespace quorim {

class HeldRecordFile {
 public:
  HeldRecordFile() = default;
  ~HeldRecordFile();
  HeldRecordFile(const HeldRecordFile&) = delete;
  HeldRecordFile& operator=(const HeldRecordFile&) = delete;
  HeldRecordFile(HeldRecordFile&& other) noexcept;
  HeldRecordFile& operator=(HeldRecordFile&& other) noexcept;

  // Created when missing, never emptied: bytes not overwritten are kept.
  bool OpenForWriting(const std::string& path, FileOps& files = PosixFiles());
  bool OpenForReading(const std::string& path, FileOps& files = PosixFiles());
  bool IsOpen() const { return fd_ >= 0; }
  // Record numbers count from 1. A write or read of fewer bytes than asked
  // (a full stick, a record beyond the end) is a failure.
  bool WriteRecord(int number, const unsigned char* bytes, int size);
  bool ReadRecord(int number, unsigned char* bytes, int size);
  // Data on the medium before the run is reported done.
  bool Flush();
  void Close();

 private:
  FileOps* files_ = &PosixFiles();
  int fd_ = -1;
};

}  // namespace quorim
