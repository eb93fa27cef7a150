#include "core/read_handles.h"

#include <fcntl.h>

#include <algorithm>

#include "core/file_ops.h"

namespace quorim {

// The calls given may be gone by now (a test's); the handles are the
// system's own descriptors either way.
ReadHandles::~ReadHandles() {
  for (const Held& h : held_) PosixFiles().Close(h.fd);
}

int ReadHandles::Get(const std::string& path) {
  for (Held& h : held_) {
    if (h.path == path) {
      h.used = ++uses_;
      return h.fd;
    }
  }
  const int fd = calls_.Open(path, O_RDONLY, 0);
  if (fd < 0) return -1;  // a missing file is not held: the next read looks again
  if (held_.size() >= kCapacity) {
    auto oldest = std::min_element(held_.begin(), held_.end(),
                                   [](const Held& a, const Held& b) { return a.used < b.used; });
    calls_.Close(oldest->fd);
    *oldest = {path, fd, ++uses_};
  } else {
    held_.push_back({path, fd, ++uses_});
  }
  return fd;
}

void ReadHandles::Drop(const std::string& path) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.path == path; });
  if (it == held_.end()) return;
  calls_.Close(it->fd);
  held_.erase(it);
}

void ReadHandles::DropAll() {
  for (const Held& h : held_) calls_.Close(h.fd);
  held_.clear();
}

}  // namespace quorim
