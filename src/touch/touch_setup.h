#pragma once
// The touch library the program hands to the terminal.
#include <memory>
#include <string>

#include "touch/tmex.h"

namespace quorim {

// The 1-Wire bus in sysfs, at the root named in "touch.ini" of the data
// directory (the kernel's own folder by default).
std::unique_ptr<TouchLibrary> CreateTouchLibrary(const std::string& dataDirectory);

}  // namespace quorim
