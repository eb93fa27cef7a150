#pragma once
// Fixed weekly hours, lessons and events: menu buttons 5 (book) and 7 (cancel).
namespace quorim {

struct Terminal;

void ClickBookFixedHour(Terminal& t);
void ClickCancelFixedHour(Terminal& t);

}  // namespace quorim
