#pragma once
// The touch-key reader: session, polling, and the hand-over of a touched key.
#include <string>

#include "core/touch_id.h"
#include "core/types.h"

namespace quorim {

struct TouchTerminal;

void OpenTouchReader(TouchTerminal& t);
void PollTouchReader(TouchTerminal& t);
void ReadTouchKey(TouchTerminal& t, int16 family, int32 session);
void CloseTouchReader(TouchTerminal& t);
// The touch sound, when the sound could be opened.
void PlayTouchSound(TouchTerminal& t);
// A stored touch id holds this key identity (its first six bytes; never a card's).
bool SameTouchIdentity(const std::string& touchId, const std::string& identity);

}  // namespace quorim
