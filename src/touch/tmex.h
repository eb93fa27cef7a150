#pragma once
// The touch-key library as the reader calls it: session, 1-Wire set-up, family
// search and ROM reading. Results follow the library's habit: 1 means success,
// anything else is a failure; a session handle of 1 or more is granted.
#include <array>
#include <cstddef>

#include "core/types.h"

namespace quorim {

inline constexpr std::size_t kTouchSearchStateSize = 15361;
inline constexpr std::size_t kTouchVersionTextSize = 150;
// Opaque to the caller; the library keeps its search position in it.
using TouchSearchBuffer = std::array<unsigned char, kTouchSearchStateSize>;
// Elements 0..7 receive family, six serial bytes and CRC, one byte value each.
using TouchRomBuffer = std::array<int16, 9>;
using TouchVersionText = std::array<char, kTouchVersionTextSize>;

inline constexpr int16 kTouchOk = 1;
inline constexpr int16 kTouchFailed = 0;
inline constexpr int16 kTouchBadSession = -1;

class TouchLibrary {
 public:
  virtual ~TouchLibrary() = default;
  // The text is NUL-terminated within the buffer.
  virtual int16 Get_Version(TouchVersionText& text) = 0;
  virtual int16 TMGetTypeVersion(int16 portType, TouchVersionText& text) = 0;
  // No options. A handle of 1 or more when granted.
  virtual int32 TMExtendedStartSession(int16 portNumber, int16 portType) = 0;
  virtual int16 TMSetup(int32 session) = 0;
  // Prepares a search for devices of one family code.
  virtual int16 TMFamilySearchSetup(int32 session, TouchSearchBuffer& state, int16 family) = 0;
  // 1 when the next device of the family was found.
  virtual int16 TMNext(int32 session, TouchSearchBuffer& state) = 0;
  // Element 0 set to 0: fills elements 0..7 with the found device's ROM code.
  virtual int16 TMRom(int32 session, TouchSearchBuffer& state, TouchRomBuffer& rom) = 0;
  virtual int16 TMEndSession(int32 session) = 0;
};

}  // namespace quorim
