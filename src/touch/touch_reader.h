#pragma once
// The touch-key reader: session, polling, and the text form of a touch identity.
#include <string>

#include "core/types.h"

namespace quorim {

struct Terminal;

void OpenTouchReader(Terminal& t);
void PollTouchReader(Terminal& t);
void ReadTouchKey(Terminal& t, int16 family, int32 session);
void CloseTouchReader(Terminal& t);
// Six identity bytes -> 12 upper-case hexadecimal digits (extra characters ignored).
std::string TouchIdText(const std::string& identity);
std::string TouchIdFromText(const std::string& text);

}  // namespace quorim
