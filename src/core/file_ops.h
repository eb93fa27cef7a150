#pragma once
// The system calls of the file layer behind one interface, so that tests can
// make a chosen write, sync or rename fail the way a full, read-only or broken
// medium does. Results and errno as the calls themselves give them.
#include <cstdint>
#include <string>

#include "core/read_handles.h"

namespace quorim {

// Where a data folder's save journal stood after a terminal's last save or
// replay there, so that the next save need not look for its end. Only a
// hint: a save checks it against the journal before it relies on it.
struct JournalCursor {
  std::string folder;
  std::uint64_t epoch = 0;
  std::size_t end = 0;  // the first free slot, where the in-place mark lies
  bool known = false;
  // The files hold every entry (or there is no journal), as this terminal's
  // own replay and saves left them; one process writes a folder, so its
  // reads then need not look at the journal.
  bool filesCurrent = false;
};

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const std::string& path, int flags, unsigned mode) = 0;
  // mkstemp: the template's last six characters become the unique name.
  virtual int CreateTemp(std::string& pathTemplate) = 0;
  virtual long long ReadAt(int fd, void* buffer, std::size_t size, long long offset) = 0;
  virtual long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) = 0;
  // A write at the end (files opened for appending).
  virtual long long Append(int fd, const void* bytes, std::size_t size) = 0;
  // Makes the disk hold room for `length` bytes at `offset` without changing
  // the file's size, so that writes there cannot run out of space; 0 also
  // where the file system cannot reserve.
  virtual int Reserve(int fd, long long offset, long long length) = 0;
  // fsync: data and what it takes to find it (also of a folder).
  virtual int Sync(int fd) = 0;
  // fdatasync: the data and the size, not the times; what a journal commit waits for.
  virtual int SyncData(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;
  // Size and permission bits of an open file; -1 on failure.
  virtual int Status(int fd, long long& size, unsigned& mode, bool& isFolder) = 0;
  virtual int SetMode(int fd, unsigned mode) = 0;
  // The journal cursor of a terminal's own file calls; none for calls that
  // hold no state (PosixFiles()).
  virtual JournalCursor* Cursor() { return nullptr; }
  // Handles of record files kept open for reading; none for calls that hold
  // no state.
  virtual ReadHandles* Handles() { return nullptr; }
};

// The real calls.
class PosixFileOps : public FileOps {
 public:
  int Open(const std::string& path, int flags, unsigned mode) override;
  int CreateTemp(std::string& pathTemplate) override;
  long long ReadAt(int fd, void* buffer, std::size_t size, long long offset) override;
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override;
  long long Append(int fd, const void* bytes, std::size_t size) override;
  int Reserve(int fd, long long offset, long long length) override;
  int Sync(int fd) override;
  int SyncData(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int Status(int fd, long long& size, unsigned& mode, bool& isFolder) override;
  int SetMode(int fd, unsigned mode) override;
};

// The real calls; holds no state.
FileOps& PosixFiles();

// A terminal's file calls: those given, the terminal's journal cursor and its
// read handles, which a rename over a name or its removal drops.
class TerminalFiles : public FileOps {
 public:
  explicit TerminalFiles(FileOps& calls) : calls_(calls) {}
  int Open(const std::string& path, int flags, unsigned mode) override { return calls_.Open(path, flags, mode); }
  int CreateTemp(std::string& pathTemplate) override { return calls_.CreateTemp(pathTemplate); }
  long long ReadAt(int fd, void* buffer, std::size_t size, long long offset) override {
    return calls_.ReadAt(fd, buffer, size, offset);
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    return calls_.WriteAt(fd, bytes, size, offset);
  }
  long long Append(int fd, const void* bytes, std::size_t size) override { return calls_.Append(fd, bytes, size); }
  int Reserve(int fd, long long offset, long long length) override {
    return calls_.Reserve(fd, offset, length);
  }
  int Sync(int fd) override { return calls_.Sync(fd); }
  int SyncData(int fd) override { return calls_.SyncData(fd); }
  int Close(int fd) override { return calls_.Close(fd); }
  int Rename(const std::string& from, const std::string& to) override {
    handles_.Drop(from);
    handles_.Drop(to);
    return calls_.Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    handles_.Drop(path);
    return calls_.Unlink(path);
  }
  int Status(int fd, long long& size, unsigned& mode, bool& isFolder) override {
    return calls_.Status(fd, size, mode, isFolder);
  }
  int SetMode(int fd, unsigned mode) override { return calls_.SetMode(fd, mode); }
  JournalCursor* Cursor() override { return &cursor_; }
  ReadHandles* Handles() override { return &handles_; }

 private:
  FileOps& calls_;
  JournalCursor cursor_;
  ReadHandles handles_{calls_};
};

}  // namespace quorim
