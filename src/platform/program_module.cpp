#include "platform/program_module.h"

#include <dlfcn.h>

namespace quorim {

void* ProgramModuleEntry(const std::string& module, const char* entry, std::string& error) {
  const std::string file = "lib" + module + ".so";
  // Never closed: objects made by the module live until the program ends.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : "cannot load " + file;
    return nullptr;
  }
  void* address = dlsym(handle, entry);
  if (!address) error = file + " has no " + entry;
  return address;
}

}  // namespace quorim
