#include "core/kind_colours.h"

#include <array>
#include <cstddef>

namespace quorim {

bool KindColour(int kind, Colour& out) {
  static constexpr std::array<Colour, 8> kColours{{
      {255, 255, 192},  // free
      {220, 130, 100},  // youth or day member
      {192, 255, 255},  // turn card
      {192, 255, 192},
      {0, 255, 0},      // ordinary
      {192, 192, 255},  // fixed hour
      {255, 192, 128},  // lesson
      {0, 255, 255},    // event
  }};
  if (kind < 0 || kind > 7) {
    out = kUnknownKindColour;
    return false;
  }
  out = kColours[static_cast<std::size_t>(kind)];
  return true;
}

}  // namespace quorim
