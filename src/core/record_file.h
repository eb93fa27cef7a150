#pragma once
// Positioned reads and whole-record writes on the terminal's fixed-record files.
// Each call opens and closes the file. A positioned write saves the whole file
// anew (file_replace.h), so a crash or a failing disk leaves the old or the new
// file, never half a record; an append is one write and can be cut short.
#include <string>

#include "core/file_ops.h"

namespace quorim {

enum class ReadOutcome { Read, Missing, Failed };

// Reads up to `size` bytes at `offset`; fewer when the file is shorter.
ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size,
                       std::string& bytes, std::string& error, FileOps& files = PosixFiles());
// Writes the bytes at `offset`, creating the file when missing.
bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes,
                 std::string& error, FileOps& files = PosixFiles());
// Appends the bytes with one write, creating the file when missing.
bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error,
                  FileOps& files = PosixFiles());

}  // namespace quorim
