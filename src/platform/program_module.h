#pragma once
// The parts of the terminal that need big libraries (Qt Multimedia for the
// sound, Qt Network for the sockets) are modules beside the program, loaded
// the first time they are needed: the board shows without waiting for them.
// A module is found on the program's run path (build tree or install tree)
// and stays loaded for the rest of the run.
#include <string>

namespace quorim {

// The address of an entry point of "lib<module>.so"; null, and why in error,
// when the module or the entry cannot be found.
void* ProgramModuleEntry(const std::string& module, const char* entry, std::string& error);

}  // namespace quorim
