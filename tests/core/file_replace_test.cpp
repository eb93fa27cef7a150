// The whole-file replace the ini file and backups use, under the fault
// seam: the new bytes are synced before the rename, the folder after it, and
// a step that fails before the rename leaves the old file and no temporary
// one.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/file_replace.h"
#include "support/faulty_files.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::FaultyFiles;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// The calls that change the disk, in order, and whether the rename was made.
class Recording : public FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  explicit Recording(FaultyFiles base) : FaultyFiles(base) {}
  std::vector<std::string> calls;
  bool renamed = false;
  bool renameAfterAFailure = false;
  bool tempCloseFailed = false;  // the new bytes' own close reported a lost write

  int Open(const std::string& path, int flags, unsigned mode) override {
    const int fd = FaultyFiles::Open(path, flags, mode);
    if ((flags & O_DIRECTORY) != 0) folder_ = fd;
    return fd;
  }
  int CreateTemp(std::string& pathTemplate) override {
    calls.push_back("temp");
    return temp_ = FaultyFiles::CreateTemp(pathTemplate);
  }
  long long WriteAt(int fd, const void* bytes, std::size_t size, long long offset) override {
    calls.push_back(fd == temp_ ? "write temp" : "write");
    return FaultyFiles::WriteAt(fd, bytes, size, offset);
  }
  int Sync(int fd) override {
    calls.push_back(fd == temp_ ? "sync temp" : fd == folder_ ? "sync folder" : "sync");
    return FaultyFiles::Sync(fd);
  }
  int Close(int fd) override {
    const int closed = FaultyFiles::Close(fd);
    tempCloseFailed = tempCloseFailed || (fd == temp_ && closed != 0);
    if (fd == temp_) temp_ = -1;
    if (fd == folder_) folder_ = -1;
    return closed;
  }
  int Rename(const std::string& from, const std::string& to) override {
    calls.push_back("rename");
    renameAfterAFailure = renameAfterAFailure || Failed();
    const int done = FaultyFiles::Rename(from, to);
    renamed = renamed || done == 0;
    return done;
  }

 private:
  int temp_ = -1, folder_ = -1;
};

std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

TEST(FileReplace, SyncsTheNewBytesBeforeTheRenameAndTheFolderAfterIt) {
  TempDir dir;
  WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\n");
  Recording files;
  std::string error;
  ASSERT_TRUE(ReplaceWholeFile(dir.File("quorim.ini"), "[Settings]\r\nLOGLEVEL=5\r\n", error, files))
      << error;
  EXPECT_EQ(files.calls,
            (std::vector<std::string>{"temp", "write temp", "sync temp", "rename", "sync folder"}));
  EXPECT_EQ(ReadFileBytes(dir.File("quorim.ini")), "[Settings]\r\nLOGLEVEL=5\r\n");
}

// Every step and every close that fails: reported; the old bytes unless the
// rename was made (then only the folder sync failed); never a temporary file
// left behind. Only the close of the new bytes can lose them; closes of what
// was only read or synced fail nothing.
TEST(FileReplace, AFailingStepOrCloseLeavesTheOldFileUnlessTheRenameWasMade) {
  const std::string before = "[Settings]\r\nLOGLEVEL=1\r\n", after = "[Settings]\r\nLOGLEVEL=9\r\n";
  int failures = 0;
  for (const bool closes : {false, true}) {
    for (int error : testing::MediumErrors()) {
      for (int n = 1;; ++n) {
        ASSERT_LT(n, 20) << "the replace never ends";
        TempDir dir;
        WriteFileBytes(dir.File("quorim.ini"), before);
        Recording files(closes ? FaultyFiles::FailingClose(n, error) : FaultyFiles(n, error));
        std::string problem;
        const bool replaced = ReplaceWholeFile(dir.File("quorim.ini"), after, problem, files);
        const std::string where =
            std::string(closes ? "close " : "step ") + std::to_string(n) + ", " + std::strerror(error);
        EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"quorim.ini"}) << where;
        if (!files.Failed()) break;
        const std::string content = ReadFileBytes(dir.File("quorim.ini"));
        if (closes && !files.tempCloseFailed) {
          EXPECT_TRUE(replaced) << where;
          EXPECT_EQ(content, after) << where;
          continue;
        }
        ++failures;
        EXPECT_NE(problem.find(std::strerror(error)), std::string::npos) << where << ": " << problem;
        EXPECT_EQ(content, files.renamed ? after : before) << where;
        EXPECT_FALSE(files.renameAfterAFailure) << where;
      }
    }
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace quorim
