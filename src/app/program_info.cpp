/*
 * Finds where the running program lies and derives from it whether it is installed and which data
 * folder is its default.
 */
#include "app/program_info.h"

#include <filesystem>

namespace quorim {

std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  // Linux names the running file here even when argv[0] is a bare command name; argv[0] is the
  // fallback.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
  return exe.parent_path().string();
}

bool IsInstalledProgram(const char* argv0) { return ProgramFolder(argv0) == QUORIM_INSTALLED_BINDIR; }

std::string DefaultDataDirectory(const char* argv0) {
  return IsInstalledProgram(argv0) ? kInstalledDataDirectory : ProgramFolder(argv0) + "/data/";
}

std::string VersionText(const std::string& program) { return program + " " + QUORIM_VERSION + "\n"; }

}  // namespace quorim
