/*
 * Turns the server's arguments into ServerOptions: one pass gathers the values as text, then the
 * folder and the start time are worked out from them. The first error ends the pass. Help or
 * version returns before a folder is required, leaving dataDirectory and now unset.
 */
#include "app/quorim_server_options.h"

#include "app/command_line.h"
#include "app/program_info.h"

namespace quorim {

bool ParseServerOptions(int argc, char** argv, ServerOptions& out, std::string& error) {
  out = ServerOptions{};
  error.clear();
  // Optionals keep a missing option apart from an empty one: without --data the installed folder
  // can step in, while an empty --data is refused.
  std::optional<std::string> data, now, listen;
  for (int i = 1; i < argc && error.empty(); ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (TakeValue(argc, argv, i, "--data", data, error) ||
               TakeValue(argc, argv, i, "--now", now, error) ||
               TakeValue(argc, argv, i, "--listen", listen, error)) {
    } else {
      error = "unknown argument \"" + arg + "\"";
    }
  }
  // Tested before help, so "--help --bogus" is an error and not a request for the usage text.
  if (!error.empty()) return false;
  // Copied as plain text; whether it is an IP address is checked by main.
  out.listenAddress = listen.value_or("");
  if (out.help || out.version) return true;
  // A service names its folder, or is the installed one; a folder beside the
  // program is a terminal's.
  if (!data && argc > 0 && IsInstalledProgram(argv[0])) data = kInstalledDataDirectory;
  if (!data || data->empty()) {
    error = "--data DIR is required";
    return false;
  }
  // "/srv/club" becomes "/srv/club/", so that callers can append file names directly.
  out.dataDirectory = WithTrailingSlash(*data);
  return ParseNowOption(now, out.now, error);
}

std::string ServerUsage() {
  return "Usage: quorim-server --data DIR [--now \"YYYY-MM-DD hh:mm:ss\"] [--listen ADDRESS]\n"
         "                     [--help] [--version]\n"
         "\n"
         "The Quorim club server: a terminal without screens that owns the data\n"
         "folder DIR and serves the club's terminals on PORT of DIR/quorim.ini.\n"
         "\n"
         "  --data DIR       data folder with quorim.ini (CLIENT must not be TRUE),\n"
         "                   the member file, the week files and the log; the\n"
         "                   installed server defaults to /var/lib/quorim\n"
         "  --now TIME       the computer's clock as the server reads it starts at\n"
         "                   TIME, \"YYYY-MM-DD hh:mm:ss\", and runs on in real time\n"
         "  --listen ADDRESS listen on this address only (default: every interface)\n"
         "  --help           this text\n"
         "  --version        the program's version\n"
         "\n"
         "SIGTERM or SIGINT stops it. Exit status: 0 stopped, 1 the folder is in use\n"
         "or the port cannot be opened, 2 bad arguments or a folder it must not serve.\n";
}

}  // namespace quorim
