#pragma once
// Positioned reads and whole-record writes on the terminal's fixed-record files.
// Each call opens and closes the file, unless the file calls hold read
// handles (a terminal's own). A positioned write of a record file
// goes through the folder's save journal (save_journal.h), so a crash or a
// failing disk leaves the old or the new bytes, never half a record, and a
// read of one sees what the journal holds; an append is one write and can be
// cut short.
#include <string>

#include "core/file_ops.h"

namespace quorim {

enum class ReadOutcome { Read, Missing, Failed };

// Reads up to `size` bytes at `offset`; fewer when the file is shorter.
ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size, std::string& bytes,
                       std::string& error, FileOps& files = PosixFiles());
// The same into the caller's buffer of `size` bytes, `got` of them read.
ReadOutcome ReadFileInto(const std::string& path, long long offset, char* out, std::size_t size,
                         std::size_t& got, std::string& error, FileOps& files = PosixFiles());
// Writes the bytes at `offset` of "leden.dat" or a week file, creating it when
// missing; any other name is refused.
bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes, std::string& error,
                 FileOps& files = PosixFiles());
// Appends the bytes with one write, creating the file when missing.
bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error,
                  FileOps& files = PosixFiles());

}  // namespace quorim
