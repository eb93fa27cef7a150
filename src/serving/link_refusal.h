#pragma once
// What the log and standard error say about a secured link that could not be
// set up. The club key itself is never part of it.
#include "core/socket_control.h"

namespace quorim {

const char* LinkRefusalText(LinkRefusal why);

}  // namespace quorim
