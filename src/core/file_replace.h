#pragma once
// Whole-file saves: the new bytes go to a temporary file beside the old one
// ("<name>.XXXXXX"), are synced, renamed over the old file, and the folder is
// synced. The name therefore holds the old or the new bytes, never a mix,
// also after a kill or a power cut; a leftover temporary file is only ever
// a stale copy (removed at start).
#include <string>

#include "core/file_ops.h"

namespace quorim {

// The file's bytes and permission bits; a missing file gives no bytes, 0644.
// False (and the error) when it exists but cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content, unsigned& mode, bool& existed,
                   std::string& error, FileOps& files);
// Replaces the file by `content`, keeping its permission bits (0644 when new).
bool ReplaceWholeFile(const std::string& path, const std::string& content, std::string& error,
                      FileOps& files = PosixFiles());
// The same with these permission bits, whatever the old file had.
bool ReplaceWholeFileWithMode(const std::string& path, const std::string& content, unsigned mode,
                              std::string& error, FileOps& files = PosixFiles());
// True for "<base>.XXXXXX": a temporary file of ReplaceWholeFile for `base`.
bool IsTemporaryFileOf(const std::string& name, const std::string& base);
// "<path>.XXXXXX", the template of the temporary files of `path`.
std::string TemporaryTemplate(const std::string& path);
// Syncs the folder that holds `path`, so a rename or a new name in it lasts.
bool SyncFolderOf(const std::string& path, FileOps& files);

}  // namespace quorim
