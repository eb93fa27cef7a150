#include "app/quorim_data_tools.h"

#include <sys/stat.h>

#include <iostream>

namespace quorim {

int CommandFailed(int status, const std::string& message) {
  std::cerr << "quorim-data: " << message << '\n';
  return status;
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace quorim
