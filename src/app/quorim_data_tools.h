#pragma once
// The manager's commands of quorim-data, each given the data folder (ending
// in "/") and the words after its name; they return the exit status.
#include <string>
#include <vector>

namespace quorim {

inline constexpr int kDataOk = 0;
inline constexpr int kDataUnreadable = 1;  // a file or folder cannot be read or written, or is in use
inline constexpr int kDataBadArguments = 2;

// "quorim-data: " and the message on standard error; returns the status.
int CommandFailed(int status, const std::string& message);
// kDataOk when the data folder is there; else "data folder ... not found" as
// CommandFailed says it, and kDataUnreadable.
int CheckDataFolder(const std::string& folder);

// import-members FILE.csv [--dry-run]
int RunImportMembers(const std::string& folder, const std::vector<std::string>& args);
// report --from DD-MM-YYYY --to DD-MM-YYYY [--out DIR]
int RunUsageReport(const std::string& folder, const std::vector<std::string>& args);

}  // namespace quorim
