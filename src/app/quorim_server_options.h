#pragma once
// The command line of the club server.
#include <optional>
#include <string>

#include "core/types.h"

namespace quorim {

// Exit statuses of quorim-server.
inline constexpr int kServerStopped = 0;    // ran and stopped on a signal
inline constexpr int kServerCannotRun = 1;  // folder in use, port taken
inline constexpr int kServerRefused = 2;    // bad arguments or a folder it must not serve

struct ServerOptions {
  std::string dataDirectory;         // always ends in "/"
  std::optional<DateTimeParts> now;  // the computer's clock starts here
  std::string listenAddress;         // empty: every interface
  bool help = false;
  bool version = false;
};

// Reads --data DIR (required, except for an installed server: the service
// folder), --now "YYYY-MM-DD hh:mm:ss", --listen ADDRESS, --help and
// --version; anything else is an error. False with a message in error.
bool ParseServerOptions(int argc, char** argv, ServerOptions& out, std::string& error);
std::string ServerUsage();

}  // namespace quorim
