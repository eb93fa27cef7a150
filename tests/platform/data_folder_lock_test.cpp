// The data folder's lock: one holder at a time, free again when the holder
// lets go, and a clear refusal for what cannot be locked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/data_folder_lock.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainWhenItLetsGo) {
  TempDir dir;
  std::string error;
  auto first = std::make_unique<DataFolderLock>();
  ASSERT_EQ(first->Take(dir.path(), error), FolderLockOutcome::Taken) << error;
  EXPECT_TRUE(first->Held());
  EXPECT_TRUE(std::filesystem::exists(dir.File(kDataFolderLockName)));

  // A second open of the lock file is what another program does.
  auto second = std::make_unique<DataFolderLock>();
  EXPECT_EQ(second->Take(dir.path(), error), FolderLockOutcome::InUse);
  EXPECT_FALSE(second->Held());
  EXPECT_EQ(error, "de datamap " + dir.path() + " is al in gebruik door een ander programma");

  first->Release();
  ASSERT_EQ(second->Take(dir.path(), error), FolderLockOutcome::Taken) << error;
  EXPECT_EQ(first->Take(dir.path(), error), FolderLockOutcome::InUse);

  // The lock goes with its holder, and the file stays for the next one.
  second.reset();
  EXPECT_TRUE(std::filesystem::exists(dir.File(kDataFolderLockName)));
  EXPECT_EQ(first->Take(dir.path(), error), FolderLockOutcome::Taken) << error;
}

struct UnlockableCase {
  const char* name;
  // The folder to lock, made in the scratch directory.
  std::string (*folder)(const TempDir& scratch);
  FolderLockOutcome outcome;
  const char* says;
};
void PrintTo(const UnlockableCase& c, std::ostream* os) { *os << c.name; }

class UnlockableFolder : public ::testing::TestWithParam<UnlockableCase> {};

TEST_P(UnlockableFolder, IsRefusedWithAMessageAndLeavesNothingBehind) {
  const UnlockableCase& c = GetParam();
  TempDir scratch;
  const std::string folder = c.folder(scratch);
  DataFolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Take(folder, error), c.outcome);
  EXPECT_FALSE(lock.Held());
  EXPECT_NE(error.find(c.says), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder + kDataFolderLockName));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockableFolder,
                         ::testing::Values(UnlockableCase{"AMissingFolderHasNothingToOwn",
                                                          [](const TempDir& s) { return s.File("gone/"); },
                                                          FolderLockOutcome::NoFolder, "bestaat niet"},
                                           UnlockableCase{"AFileInPlaceOfTheFolderCannotHoldALock",
                                                          [](const TempDir& s) {
                                                            WriteFileBytes(s.File("plain"), "x");
                                                            return s.File("plain/");
                                                          },
                                                          FolderLockOutcome::Failed, "kan het slot"}),
                         [](const ::testing::TestParamInfo<UnlockableCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace quorim
