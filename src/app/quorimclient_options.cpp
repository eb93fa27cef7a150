#include "app/quorimclient_options.h"

#include <filesystem>

#include "core/computer_clock.h"

namespace quorim {

namespace {

// The folder of the program file; the data folder lies beside it.
std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
  return exe.parent_path().string();
}

std::string WithTrailingSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// "--name value" or "--name=value".
bool TakeValue(int argc, char** argv, int& i, const std::string& name, std::string& value,
               bool& present, std::string& error) {
  const std::string arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return false;
    }
    value = argv[++i];
    present = true;
  } else if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    present = true;
  }
  return true;
}

}  // namespace

bool ParseClientOptions(int argc, char** argv, ClientOptions& out, std::string& error) {
  out = ClientOptions{};
  std::string data, now;
  bool hasData = false, hasNow = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    if (!TakeValue(argc, argv, i, "--data", data, hasData, error)) return false;
    if (!TakeValue(argc, argv, i, "--now", now, hasNow, error)) return false;
  }
  if (hasData && data.empty()) {
    error = "--data needs a folder";
    return false;
  }
  out.dataDirectory = WithTrailingSlash(hasData ? data : ProgramFolder(argc > 0 ? argv[0] : nullptr) + "/data");
  if (hasNow) {
    DateTimeParts parts;
    if (!ParseDateTime(now, parts)) {
      error = "--now expects \"YYYY-MM-DD hh:mm:ss\", not \"" + now + "\"";
      return false;
    }
    out.now = parts;
  }
  return true;
}

std::string ClientUsage() {
  return "Usage: quorimclient [--data DIR] [--now \"YYYY-MM-DD hh:mm:ss\"] [--help]\n"
         "\n"
         "The Quorim court-reservation terminal.\n"
         "\n"
         "  --data DIR   data folder with quorim.ini, the member file, the week\n"
         "               files, the log and TRAIN2.WAV (default: the folder of\n"
         "               the program followed by data/)\n"
         "  --now TIME   the computer's clock as the terminal reads it starts at\n"
         "               TIME, \"YYYY-MM-DD hh:mm:ss\", and runs on in real time\n"
         "  --help       this text\n"
         "\n"
         "Qt options such as -platform are passed on to Qt.\n";
}

}  // namespace quorim
