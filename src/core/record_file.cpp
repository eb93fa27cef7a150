#include "core/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/data_files.h"
#include "core/journal_io.h"
#include "core/save_journal.h"

namespace quorim {
namespace {

bool AppendAll(FileOps& files, int fd, const std::string& bytes) {
  return WriteInPieces(bytes.size(),
                       [&](std::size_t done) { return files.Append(fd, bytes.data() + done, bytes.size() - done); });
}

// Opens the file with `flags`, creating it, lets `put` write and closes it; the
// error names the first step that failed, the close included.
template <typename Put>
bool WriteAndClose(FileOps& files, const std::string& path, int flags, std::string& error, Put put) {
  int fd = files.Open(path, O_CREAT | flags, 0644);
  if (fd < 0) {
    error = Problem("schrijven", path, errno);
    return false;
  }
  bool ok = put(fd);
  int err = errno;
  if (files.Close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) error = Problem("schrijven", path, err);
  return ok;
}

// "dir/name" as "dir/" and "name"; a bare name lies in "".
std::pair<std::string_view, std::string_view> FolderAndName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Reads into `out` what the file holds at `offset`, up to `size` bytes; `got`
// says how many. Record files are read through the terminal's held handles.
ReadOutcome ReadInPlace(const std::string& path, long long offset, char* out, std::size_t size,
                        std::size_t& got, std::string& error, FileOps& files, bool recordFile) {
  got = 0;
  ReadHandles* handles = recordFile ? files.Handles() : nullptr;
  const int fd = handles ? handles->Get(path) : files.Open(path, O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
    error = Problem("lezen", path, errno);
    return ReadOutcome::Failed;
  }
  // A folder fails the read itself, with EISDIR.
  ReadOutcome outcome = ReadOutcome::Read;
  while (got < size) {
    long long n = files.ReadAt(fd, out + got, size - got, offset + static_cast<long long>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Problem("lezen", path, errno);
      got = 0;
      outcome = ReadOutcome::Failed;
      break;
    }
    got += static_cast<std::size_t>(n);
    // A file reads short only where it ends: no second call to find that out.
    if (n == 0 || (recordFile && got < size)) break;
  }
  if (!handles) {
    files.Close(fd);
  } else if (outcome == ReadOutcome::Failed) {
    handles->Drop(path);  // the next read opens the name again
  }
  return outcome;
}

ReadOutcome ReadInPlace(const std::string& path, long long offset, std::size_t size, std::string& bytes,
                        std::string& error, FileOps& files, bool recordFile) {
  bytes.resize(size);
  std::size_t got = 0;
  const ReadOutcome outcome = ReadInPlace(path, offset, bytes.data(), size, got, error, files, recordFile);
  bytes.resize(got);
  return outcome;
}

}  // namespace

ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size, std::string& bytes,
                       std::string& error, FileOps& files) {
  const auto [folder, name] = FolderAndName(path);
  const bool recordFile = RecordFileSizeLimit(name) > 0;
  if (!recordFile || FilesHoldJournal(files, folder)) {
    return ReadInPlace(path, offset, size, bytes, error, files, recordFile);
  }
  ReadOutcome outcome = ReadOutcome::Failed;
  auto readFile = [&] {
    outcome = ReadInPlace(path, offset, size, bytes, error, files, true);
    return outcome != ReadOutcome::Failed;
  };
  if (!ReadThroughJournal(std::string(folder), std::string(name), offset, size, bytes, error, files, readFile)) {
    bytes.clear();
    return ReadOutcome::Failed;
  }
  return outcome == ReadOutcome::Missing && !bytes.empty() ? ReadOutcome::Read : outcome;
}

ReadOutcome ReadFileInto(const std::string& path, long long offset, char* out, std::size_t size,
                         std::size_t& got, std::string& error, FileOps& files) {
  const auto [folder, name] = FolderAndName(path);
  const bool recordFile = RecordFileSizeLimit(name) > 0;
  if (!recordFile || FilesHoldJournal(files, folder)) {
    return ReadInPlace(path, offset, out, size, got, error, files, recordFile);
  }
  std::string bytes;
  const ReadOutcome outcome = ReadFileAt(path, offset, size, bytes, error, files);
  got = std::min(bytes.size(), size);
  std::copy_n(bytes.data(), got, out);
  return outcome;
}

bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes, std::string& error,
                 FileOps& files) {
  const auto [folder, name] = FolderAndName(path);
  return CommitChange(std::string(folder), {FileWrite{std::string(name), offset, bytes}}, error, files) !=
         ChangeOutcome::NotSaved;
}

bool AppendLine(const std::string& path, const std::string& line, std::string& error, FileOps& files) {
  return WriteAndClose(files, path, O_RDWR | O_APPEND, error, [&](int fd) {
    // A line a kill cut short is ended first, so this one starts a line of its own.
    long long size = 0;
    unsigned mode = 0;
    bool isFolder = false;
    if (files.Status(fd, size, mode, isFolder) != 0) return false;
    std::string last;
    if (size > 0 && !ReadUpTo(files, fd, last, 1, size - 1)) return false;
    const char* end = last.empty() || last[0] == '\n' ? "" : last[0] == '\r' ? "\n" : "\r\n";
    return AppendAll(files, fd, end + line);
  });
}

}  // namespace quorim
