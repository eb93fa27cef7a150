#pragma once
// A file of fixed-size records on a folder that may vanish at any moment (the
// backup stick): whole records by positioned reads and writes, closed when
// the holder goes away. A file opened for writing is a temporary file beside
// its name ("<name>.XXXXXX") until Commit puts it under the name, so a run
// that fails or never ends leaves the file of that name as it was.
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

  // An empty temporary file that Commit renames to `path`.
  bool OpenForWriting(const std::string& path, FileOps& files = PosixFiles());
  bool OpenForReading(const std::string& path, FileOps& files = PosixFiles());
  bool IsOpen() const { return fd_ >= 0; }
  // Record numbers count from 1. A write or read of fewer bytes than asked
  // (a full stick, a record beyond the end) is a failure.
  bool WriteRecord(int number, const unsigned char* bytes, int size);
  bool ReadRecord(int number, unsigned char* bytes, int size);
  // Size of the open file in bytes; -1 when it cannot be told.
  long long Size();
  // Data on the medium before the run is reported done.
  bool Flush();
  // Written file: synced, closed and renamed over the old file of its name,
  // the folder synced. False (and the temporary file removed) on any failure.
  bool Commit();
  // An uncommitted written file is removed.
  void Close();

 private:
  FileOps* files_ = &PosixFiles();
  int fd_ = -1;
  std::string temp_;    // the uncommitted file being written
  std::string target_;  // its name once committed
};

}  // namespace quorim
