#pragma once
// Drawing the board from the day board and the board state.
#include "core/types.h"

namespace quorim {

struct Terminal;

// Colour of a booking kind; false for kinds above 7 (colour left as it was).
bool KindColour(int kind, Colour& out);
void RenderCourtButton(Terminal& t, int slot, int court);
void SetCourtCaptions(Terminal& t);
void DrawDay(Terminal& t);
void DrawRows(Terminal& t);
void GoToToday(Terminal& t);
void SetTodayButton(Terminal& t);

}  // namespace quorim
