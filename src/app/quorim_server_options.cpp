#include "app/quorim_server_options.h"

#include "app/program_info.h"
#include "core/computer_clock.h"

namespace quorim {

namespace {

// "--name value" or "--name=value"; false when arg is not this option.
bool TakeValue(int argc, char** argv, int& i, const std::string& name, std::string& value,
               std::string& error) {
  const std::string arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return true;
    }
    value = argv[++i];
    return true;
  }
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

bool ParseServerOptions(int argc, char** argv, ServerOptions& out, std::string& error) {
  out = ServerOptions{};
  error.clear();
  std::optional<std::string> data, now;
  for (int i = 1; i < argc && error.empty(); ++i) {
    const std::string arg = argv[i];
    std::string value;
    if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (TakeValue(argc, argv, i, "--data", value, error)) {
      data = value;
    } else if (TakeValue(argc, argv, i, "--now", value, error)) {
      now = value;
    } else if (TakeValue(argc, argv, i, "--listen", value, error)) {
      out.listenAddress = value;
    } else {
      error = "unknown argument \"" + arg + "\"";
    }
  }
  if (!error.empty()) return false;
  if (out.help || out.version) return true;
  // A service names its folder, or is the installed one; a folder beside the
  // program is a terminal's.
  if (!data && argc > 0 && IsInstalledProgram(argv[0])) data = kInstalledDataDirectory;
  if (!data || data->empty()) {
    error = "--data DIR is required";
    return false;
  }
  out.dataDirectory = *data;
  if (out.dataDirectory.back() != '/') out.dataDirectory += '/';
  if (now) {
    DateTimeParts parts;
    if (!ParseDateTime(*now, parts)) {
      error = "--now expects \"YYYY-MM-DD hh:mm:ss\", not \"" + *now + "\"";
      return false;
    }
    out.now = parts;
  }
  return true;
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
