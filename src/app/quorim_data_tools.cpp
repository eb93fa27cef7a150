/*
 * Failures go to standard error with the program's prefix, and the status comes back so that a
 * command can return it directly.
 */
#include "app/quorim_data_tools.h"

#include <iostream>

#include "core/ini_file.h"

namespace quorim {

int CommandFailed(int status, const std::string& message) {
  std::cerr << "quorim-data: " << message << '\n';
  return status;
}

int CheckDataFolder(const std::string& folder) {
  if (FolderExists(folder)) return kDataOk;
  return CommandFailed(kDataUnreadable, "data folder " + folder + " not found");
}

}  // namespace quorim
