/*
 * Decodes wedge input in two steps: Feed cuts bytes into events, and Key gathers their characters
 * until Enter gives a line. Both keep unfinished input between calls, so each device stream needs
 * its own pair and events must come in the order typed.
 */
#include "cards/wedge_keys.h"

#include <linux/input.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "cards/card_identity.h"

namespace quorim {
namespace {

// Feed copies bytes straight into the kernel's struct, so another size must stop the build.
static_assert(sizeof(input_event) == InputEventStream::kEventSize, "input events of 64-bit Linux");

// The character of a key, or 0 for a key that is none of ours.
char KeyCharacter(std::uint16_t code) {
  switch (code) {
    case KEY_1:
    case KEY_KP1:
      return '1';
    case KEY_2:
    case KEY_KP2:
      return '2';
    case KEY_3:
    case KEY_KP3:
      return '3';
    case KEY_4:
    case KEY_KP4:
      return '4';
    case KEY_5:
    case KEY_KP5:
      return '5';
    case KEY_6:
    case KEY_KP6:
      return '6';
    case KEY_7:
    case KEY_KP7:
      return '7';
    case KEY_8:
    case KEY_KP8:
      return '8';
    case KEY_9:
    case KEY_KP9:
      return '9';
    case KEY_0:
    case KEY_KP0:
      return '0';
    case KEY_A:
      return 'A';
    case KEY_B:
      return 'B';
    case KEY_C:
      return 'C';
    case KEY_D:
      return 'D';
    case KEY_E:
      return 'E';
    case KEY_F:
      return 'F';
    default:
      return 0;
  }
}

// When a key was pressed, in microseconds; held within a range where the
// sums below cannot overflow, whatever a stream's timestamps say.
std::int64_t Microseconds(const InputEvent& e) {
  // Leaves 100 seconds below the maximum, more than the 999'999 microseconds and the
  // kPauseMicroseconds added later.
  constexpr std::int64_t kSecondsLimit = std::numeric_limits<std::int64_t>::max() / 1'000'000 - 100;
  const std::int64_t seconds = std::clamp<std::int64_t>(e.seconds, -kSecondsLimit, kSecondsLimit);
  return seconds * 1'000'000 + std::clamp<std::int64_t>(e.microseconds, 0, 999'999);
}

}  // namespace

void InputEventStream::Feed(const char* bytes, std::size_t size, std::vector<InputEvent>& out) {
  pending_.append(bytes, size);
  std::size_t at = 0;
  // With 60 bytes pending, two events are taken and 12 bytes stay for the next call.
  for (; pending_.size() - at >= kEventSize; at += kEventSize) {
    input_event raw;
    std::memcpy(&raw, pending_.data() + at, kEventSize);
    out.push_back({raw.input_event_sec, raw.input_event_usec, raw.type, raw.code, raw.value});
  }
  pending_.erase(0, at);
}

std::optional<WedgeLine> WedgeKeys::Key(const InputEvent& e) {
  constexpr int kPress = 1;
  if (e.type != EV_KEY || e.value != kPress) return std::nullopt;
  const std::int64_t at = Microseconds(e);
  // A gap of exactly kPauseMicroseconds, or a clock that went back, keeps the line.
  if (lastPress_ && at > *lastPress_ + kPauseMicroseconds) {
    typed_.clear();
    overlong_ = false;
  }
  // Set before the key is judged, so a press of an ignored key also extends the time.
  lastPress_ = at;
  if (e.code == KEY_ENTER || e.code == KEY_KPENTER) {
    if (typed_.empty() && !overlong_) return std::nullopt;
    WedgeLine line{typed_, overlong_};
    typed_.clear();
    overlong_ = false;
    return line;
  }
  const char c = KeyCharacter(e.code);
  if (c == 0) return std::nullopt;
  // Extra characters are dropped but flagged, so a cut line cannot pass for a complete one.
  if (typed_.size() < kMaxWedgeDigits) typed_ += c;
  else overlong_ = true;
  return std::nullopt;
}

}  // namespace quorim
