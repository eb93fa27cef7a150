#pragma once
// The board's colour of each booking kind (BookingKind of a court's status),
// which the web page and the usage report's charts show as well.
#include "core/types.h"

namespace quorim {

// A kind above 7 (from the server or an old file) is a booking of no known
// kind: a neutral grey, so that it neither looks free nor like another kind.
inline constexpr Colour kUnknownKindColour{192, 192, 192};

// Colour of a booking kind; false (and kUnknownKindColour) for other kinds.
bool KindColour(int kind, Colour& out);

}  // namespace quorim
