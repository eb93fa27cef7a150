#pragma once
// The id the kernel gives this boot of the computer (16 bytes). A save
// journal's in-place mark carries it: after a power cut the files may lack
// writes that never reached the disk, so a mark from before it is not
// believed; after a kill the page cache, and so the files, still hold them.
#include <string>

namespace quorim {

// Empty when the kernel does not tell: then no mark is ever believed.
const std::string& BootId();

}  // namespace quorim
