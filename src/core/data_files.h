#pragma once
// The names of the terminal's own files in its data folder and on the backup
// stick: to recognise a folder that already holds a terminal's data, and the
// temporary files a kill left behind (file_replace.h).
#include <string>
#include <string_view>

namespace quorim {

// What every program says of a data folder that is not there.
inline std::string MissingFolderText(const std::string& folder) {
  return "de datamap " + folder + " bestaat niet";
}

// "week" + four digits + ".dat".
bool IsWeekFileName(std::string_view name);
// The size a record file of the folder can reach: "leden.dat" and week files;
// 0 for every other name, a path among them. What the journal may write.
long long RecordFileSizeLimit(std::string_view name);
// The first of "quorim.ini", "leden.dat" or a week file found in the folder,
// or empty when it holds none of them (or does not exist).
std::string FirstTerminalDataFile(const std::string& folder);
// Removes the stale temporary copies of the terminal's files ("<name>.XXXXXX"
// of the ini file, the member file, week files and backups) from the folder;
// nothing else is touched. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

}  // namespace quorim
