#include "app/quorim_data_tools.h"

#include <iostream>

namespace quorim {

int CommandFailed(int status, const std::string& message) {
  std::cerr << "quorim-data: " << message << '\n';
  return status;
}

}  // namespace quorim
