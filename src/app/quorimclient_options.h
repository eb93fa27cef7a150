#pragma once
// The command line of the terminal program.
#include <optional>
#include <string>

#include "core/types.h"

namespace quorim {

struct ClientOptions {
  std::string dataDirectory;            // always ends in "/"
  std::optional<DateTimeParts> now;     // the computer's clock starts here
  bool help = false;
};

// Reads --data DIR, --now "YYYY-MM-DD hh:mm:ss" and --help; other arguments are
// left to Qt. False with a message in error when an option is malformed.
bool ParseClientOptions(int argc, char** argv, ClientOptions& out, std::string& error);
std::string ClientUsage();

}  // namespace quorim
