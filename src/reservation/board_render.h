#pragma once
// Drawing the board from the day board and the board state.
#include <string>

#include "core/types.h"

namespace quorim {

struct ReservationTerminal;

void RenderCourtButton(ReservationTerminal& t, int slot, int court);
void SetCourtCaptions(ReservationTerminal& t);
void DrawDay(ReservationTerminal& t);
void DrawRows(ReservationTerminal& t);
// The whole board, DrawDay then DrawRows, as every full redraw runs them.
void RedrawBoard(ReservationTerminal& t);
void GoToToday(ReservationTerminal& t);
void SetTodayButton(ReservationTerminal& t);

// Court button (0..23) that shows this slot and court in the current layout,
// or -1 when the slot is not the start of a row shown (or out of range).
int CourtButtonIndex(const ReservationTerminal& t, int slot, int court);
// Hour of a time label: "#0", 24 shown as "00", one digit after two blanks.
std::string BoardHourText(int hour);
// Upper case of a Windows-1252 text (a..z and the accented letters).
std::string UpperCaseCp1252(const std::string& text);
void UpperCaseCp1252InPlace(std::string& text);
// AlignBoardSlot with the season days, then a Friday result at slot 0 gives 2.
void AlignWithFridayRule(const ReservationTerminal& t, int16& slot, const std::string& monthFirst);

}  // namespace quorim
