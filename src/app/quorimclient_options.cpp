/*
 * Fills ClientOptions while letting Qt's own arguments pass. The loop tries the terminal's options
 * first, then asks QtOptionWidth whether Qt knows the argument and whether a value follows, so
 * that this value is not refused as unknown. The text of --data, --now and --scale is interpreted
 * after the loop, and the first error ends the parse.
 */
#include "app/quorimclient_options.h"

#include <cstring>
#include <exception>
#include <string_view>

#include "app/command_line.h"
#include "app/program_info.h"

namespace quorim {

namespace {

// The options QGuiApplication and QApplication take from the command line
// (with one dash or two); the rest of an unknown dash is refused.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                                    "platformtheme",   "plugin",
                                                    "qwindowgeometry", "qwindowicon",
                                                    "qwindowtitle",    "session",
                                                    "display",         "geometry",
                                                    "title",           "name",
                                                    "visual",          "style",
                                                    "stylesheet",      "fontengine",
                                                    "qmljsdebugger"};
// These stand alone. A flag listed among the options with a value would swallow the argument after
// it.
constexpr std::string_view kQtFlags[] = {"reverse", "sync", "nograb", "dograb", "widgetcount", "testability"};

// 0: not a Qt option; 1: a flag; 2: takes the next argument.
int QtOptionWidth(const std::string& arg) {
  // A view into arg, which the caller keeps alive during the call; trimming it copies nothing.
  std::string_view name(arg);
  if (name.size() < 2 || name[0] != '-') return 0;
  // "-platform" and "--platform" both become "platform". A bare "--" loses one dash only, and the
  // "-" that is left matches no name.
  name.remove_prefix(name.size() > 2 && name[1] == '-' ? 2 : 1);
  for (std::string_view o : kQtOptionsWithValue)
    if (name == o) return 2;
  for (std::string_view o : kQtFlags)
    if (name == o) return 1;
  return 0;
}

// The +X+Y of an X11 geometry ("640x480+10+20", "+0+0"); false when it has none.
bool GeometryPlace(const std::string& geometry, std::pair<int, int>& place) {
  // In "640x480+10+20" the signs are at 7 and 10, giving the pieces "+10" and "+20"; "640x480" has
  // no sign and so no place.
  const std::size_t first = geometry.find_first_of("+-");
  if (first == std::string::npos) return false;
  const std::size_t second = geometry.find_first_of("+-", first + 1);
  if (second == std::string::npos) return false;
  try {
    std::size_t used = 0;
    place.first = std::stoi(geometry.substr(first, second - first), &used);
    // std::stoi stops at the first character it cannot use, so the whole piece must be consumed:
    // "+10x" uses 3 of 4 characters and is refused.
    if (used != second - first) return false;
    place.second = std::stoi(geometry.substr(second), &used);
    return used == geometry.size() - second;
  } catch (const std::exception&) {
    // std::stoi throws on a sign without digits or a number too big for int. place.first may be
    // set by then, so place counts only when the result is true.
    return false;
  }
}

}  // namespace

bool ParseClientOptions(int argc, char** argv, ClientOptions& out, std::string& error) {
  out = ClientOptions{};
  error.clear();
  std::optional<std::string> data, now, scale;
  for (int i = 1; i < argc && error.empty(); ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--no-cursor") {
      out.noCursor = true;
    } else if (TakeValue(argc, argv, i, "--data", data, error) ||
               TakeValue(argc, argv, i, "--now", now, error) ||
               TakeValue(argc, argv, i, "--scale", scale, error)) {
    } else if (const int width = QtOptionWidth(arg); width > 0) {
      // Moves i onto the value, so the loop's own step then passes it; a flag leaves i alone.
      if (width == 2 && ++i >= argc) {
        error = arg + " needs a value";
      } else if (arg.find("geometry") != std::string::npos) {
        // Both Qt names containing "geometry" take a value, so argv[i] is now that value. One
        // without a position leaves out.place as it was.
        std::pair<int, int> place;
        if (GeometryPlace(argv[i], place)) out.place = place;
      }
    } else {
      error = "unknown argument \"" + arg + "\"";
    }
  }
  if (!error.empty()) return false;
  if (data && data->empty()) {
    error = "--data needs a folder";
    return false;
  }
  // The default folder is looked up only without --data; a null program name is passed when argv
  // is empty.
  out.dataDirectory = WithTrailingSlash(data ? *data : DefaultDataDirectory(argc > 0 ? argv[0] : nullptr));
  if (!ParseNowOption(now, out.now, error)) return false;
  if (scale) {
    ScaleChoice choice;
    if (!ParseScale(*scale, choice, error)) {
      error = "--scale: " + error;
      return false;
    }
    // Set only after a successful parse; left empty, it lets ChosenScale turn to SCALE of
    // quorim.ini.
    out.scale = choice;
  }
  return true;
}

std::string ClientUsage() {
  return "Usage: quorimclient [--data DIR] [--now \"YYYY-MM-DD hh:mm:ss\"] [--scale 1|FACTOR|AUTO]\n"
         "                    [--no-cursor] [--help] [--version]\n"
         "\n"
         "The Quorim court-reservation terminal.\n"
         "\n"
         "  --data DIR   data folder with quorim.ini, the member file, the week\n"
         "               files, the log and TRAIN2.WAV (default: /var/lib/quorim\n"
         "               when installed, else the program's folder + data/)\n"
         "  --now TIME   the computer's clock as the terminal reads it starts at\n"
         "               TIME, \"YYYY-MM-DD hh:mm:ss\", and runs on in real time\n"
         "  --scale S    the size of the screens, before SCALE of quorim.ini: 1 the\n"
         "               640 x 480 layout, a factor such as 1.5, AUTO the whole screen\n"
         "  --no-cursor  no mouse pointer over the terminal (touch screens)\n"
         "  --help       this text\n"
         "  --version    the program's version\n"
         "\n"
         "Qt options such as -platform NAME are passed on to Qt; -qwindowgeometry\n"
         "[WxH]+X+Y puts the board's top left at X,Y.\n";
}

}  // namespace quorim
