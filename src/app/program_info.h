#pragma once
// What the three programs share about themselves: where they lie, where their
// data lies when --data is not given, and their version.
#include <string>

namespace quorim {

// The service folder of an installed program (the units name it too).
inline constexpr const char* kInstalledDataDirectory = "/var/lib/quorim/";

// The folder of the running program file.
std::string ProgramFolder(const char* argv0);
// True for a program in the folder it is installed to (/usr/bin), false for
// one in a build tree or an unpacked copy.
bool IsInstalledProgram(const char* argv0);
// The data folder without --data: the service folder when installed, else
// the program's folder + "/data/".
std::string DefaultDataDirectory(const char* argv0);
// "<program> <version>" and a line ending, for --version.
std::string VersionText(const std::string& program);

}  // namespace quorim
