#pragma once
// The command line of the terminal program.
#include <optional>
#include <string>
#include <utility>

#include "core/screen_scale.h"
#include "core/types.h"

namespace quorim {

struct ClientOptions {
  std::string dataDirectory;         // always ends in "/"
  std::optional<DateTimeParts> now;  // the computer's clock starts here
  std::optional<ScaleChoice> scale;  // --scale, before SCALE of quorim.ini
  bool noCursor = false;             // no mouse pointer over the windows
  // Qt's -qwindowgeometry (or -geometry) [WxH]+X+Y: the board's top left on
  // the screen instead of the middle (the board keeps its size).
  std::optional<std::pair<int, int>> place;
  bool help = false;
  bool version = false;
};

// Reads --data DIR, --now "YYYY-MM-DD hh:mm:ss", --scale S, --no-cursor,
// --help and --version; Qt's own options (-platform NAME, ...) are left to
// Qt. False with a message in error for a malformed or unknown argument.
bool ParseClientOptions(int argc, char** argv, ClientOptions& out, std::string& error);
std::string ClientUsage();

}  // namespace quorim
