#pragma once
// Positioned reads and whole-record writes on the terminal's fixed-record files.
// Each call opens and closes the file; a write is one pwrite followed by
// fdatasync so a crash never leaves half a record.
#include <string>

namespace quorim {

enum class ReadOutcome { Read, Missing, Failed };

// Reads up to `size` bytes at `offset`; fewer when the file is shorter.
ReadOutcome ReadFileAt(const std::string& path, long long offset, std::size_t size,
                       std::string& bytes, std::string& error);
// Writes the bytes at `offset`, creating the file when missing.
bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes,
                 std::string& error);
// Appends the bytes with one write, creating the file when missing.
bool AppendToFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace quorim
