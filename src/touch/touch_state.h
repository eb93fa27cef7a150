#pragma once
// State of the touch-key reader session.
#include <array>

#include "core/types.h"

namespace quorim {

struct TouchState {
  int16 TouchPortNumber = 1;
  int16 TouchPortType = 1;
  int32 TouchSession = -1;
  std::array<unsigned char, 15361> TouchSearchState{};
  bool Open = false;
};

}  // namespace quorim
