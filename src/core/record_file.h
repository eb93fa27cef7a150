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
// Writes the bytes at `offset` of "leden.dat" or a week file as a change of
// its own (CommitChange), creating the file when missing; any other name is
// refused. True once committed: `error` then says so when the bytes could
// not be written in place yet (the next start writes them).
bool WriteFileAt(const std::string& path, long long offset, const std::string& bytes, std::string& error,
                 FileOps& files = PosixFiles());
// Appends a line of a text file that ends its lines with CR LF, with one
// write, creating the file when missing. A last line a kill left without its
// end is ended first.
bool AppendLine(const std::string& path, const std::string& line, std::string& error,
                FileOps& files = PosixFiles());

}  // namespace quorim
