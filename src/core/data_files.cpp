/*
 * Recognises by name which entries of a data folder are the terminal's own: the ini file, the
 * member file, week files and backups. Two folder scans build on those tests: one returns the
 * first data file it meets, the other deletes leftover temporary copies. Both pass error codes to
 * the file system calls, so a folder that cannot be opened yields nothing instead of an exception.
 */
#include "core/data_files.h"

#include <filesystem>
#include <system_error>

#include "core/day_board.h"
#include "core/file_replace.h"
#include "core/member_record.h"

namespace quorim {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIniName = "quorim.ini";

bool Digits(std::string_view s, std::size_t from, std::size_t count) {
  if (s.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// "back" + 1..7 + ".dat" (local mode) or "bck" + ddmmyy + ".dat" (client mode).
bool IsBackupFileName(const std::string& name) {
  if (name.size() == 9 && name.compare(0, 4, "back") == 0 && name[4] >= '1' && name[4] <= '7' &&
      name.compare(5, 4, ".dat") == 0) {
    return true;
  }
  return name.size() == 13 && name.compare(0, 3, "bck") == 0 && Digits(name, 3, 6) &&
         name.compare(9, 4, ".dat") == 0;
}

bool IsOurFileName(const std::string& name) {
  return name == kIniName || name == kMemberFileName || IsWeekFileName(name) ||
         IsBackupFileName(name);
}

// The name of the file a temporary copy was made for, if it is one.
bool IsStaleCopy(const std::string& name) {
  // The last dot splits off the random suffix: "week1315.dat.a1B2c3" gives the base
  // "week1315.dat". The live "week1315.dat" gives "week1315", which is none of our names, so it is
  // kept.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string base = name.substr(0, dot);
  return IsOurFileName(base) && IsTemporaryFileOf(name, base);
}

}  // namespace

bool IsWeekFileName(std::string_view name) {
  return name.size() == 12 && name.compare(0, 4, "week") == 0 && Digits(name, 4, 4) &&
         name.compare(8, 4, ".dat") == 0;
}

long long RecordFileSizeLimit(std::string_view name) {
  if (name == kMemberFileName) return static_cast<long long>(kSpareMember) * kMemberRecordSize;
  // Seven days of 48 slots: 336 records of 316 bytes, 106176 bytes.
  if (IsWeekFileName(name)) return 7LL * 48 * kWeekSlotRecordSize;
  return 0;
}

std::string FirstTerminalDataFile(const std::string& folder) {
  std::error_code ec;
  for (const char* name : {kIniName, kMemberFileName}) {
    if (fs::exists(fs::path(folder) / name, ec)) return name;
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsWeekFileName(name)) return name;
  }
  return {};
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Each entry has its own error codes, because the loop ends as soon as ec is set; one
    // unreadable entry must not stop the scan.
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || !IsStaleCopy(it->path().filename().string())) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace quorim
