#include "platform/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace quorim {

namespace {

// The folders the dynamic loader searches for the program itself, its run
// path included. Looked up here rather than left to dlopen: under the
// sanitizers dlopen is called from their library, whose run path is not ours.
std::vector<std::string> ProgramSearchFolders() {
  std::vector<std::string> folders;
  void* program = dlopen(nullptr, RTLD_NOW);
  Dl_serinfo size{};
  if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0 || size.dls_size == 0) return folders;
  std::vector<unsigned char> buffer(size.dls_size);
  auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
  info->dls_size = size.dls_size;
  info->dls_cnt = size.dls_cnt;
  if (dlinfo(program, RTLD_DI_SERINFO, info) != 0) return folders;
  for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
  return folders;
}

}  // namespace

void* ProgramModuleEntry(const std::string& module, const char* entry, std::string& error) {
  const std::string file = "lib" + module + ".so";
  std::string path = file;
  for (const std::string& folder : ProgramSearchFolders()) {
    const std::string candidate = folder + "/" + file;
    if (access(candidate.c_str(), R_OK) == 0) {
      path = candidate;
      break;
    }
  }
  // Never closed: objects made by the module live until the program ends.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
