#pragma once
// What the serving side's log and standard error say about a peer it refused.
// The club key itself is never part of it.
#include "core/socket_control.h"

namespace quorim {

const char* LinkRefusalText(LinkRefusal why);

}  // namespace quorim
