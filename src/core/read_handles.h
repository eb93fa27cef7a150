#pragma once
// Read-only handles of the record files a terminal reads, kept open between
// reads: a day read is then one pread, without the open and close around it.
// The program owns its data folder and writes record files in place only, so
// a held handle reads what the name holds; a rename over the name or its
// removal through the same file calls drops the handle (TerminalFiles).
#include <cstddef>
#include <string>
#include <vector>

namespace quorim {

class FileOps;

class ReadHandles {
 public:
  // Descriptors are cheap: room for the files of a few months of days.
  static constexpr std::size_t kCapacity = 32;

  explicit ReadHandles(FileOps& calls) : calls_(calls) {}
  ~ReadHandles();
  ReadHandles(const ReadHandles&) = delete;
  ReadHandles& operator=(const ReadHandles&) = delete;

  // An open read-only handle of the path, opened when not held (the one held
  // longest without use closes to make room); -1 with errno when it cannot be
  // opened. Not to be closed by the caller.
  int Get(const std::string& path);
  // The handle no longer reads what the name holds, or a read of it failed.
  void Drop(const std::string& path);
  void DropAll();
  std::size_t size() const { return held_.size(); }

 private:
  struct Held {
    std::string path;
    int fd = -1;
    unsigned long long used = 0;
  };
  FileOps& calls_;
  std::vector<Held> held_;
  unsigned long long uses_ = 0;
};

}  // namespace quorim
