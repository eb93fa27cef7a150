#pragma once
// A keyboard-wedge reader types a card's number and Enter. These decode what
// its input device delivers: the kernel's input events, as bytes read from
// the device, into the lines typed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorim {

// One input event as the kernel writes it (struct input_event).
struct InputEvent {
  std::int64_t seconds = 0;
  std::int64_t microseconds = 0;
  std::uint16_t type = 0;
  std::uint16_t code = 0;
  std::int32_t value = 0;
};

// Cuts a byte stream into input events; a read may end inside one.
class InputEventStream {
 public:
  static constexpr std::size_t kEventSize = 24;  // 64-bit Linux
  void Feed(const char* bytes, std::size_t size, std::vector<InputEvent>& out);

 private:
  std::string pending_;
};

// What a wedge typed up to Enter.
struct WedgeLine {
  std::string typed;      // digits and the letters A-F, upper case
  bool overlong = false;  // more characters than a card number may have
};

// Key presses to lines: digits of the main row and the keypad, the letters
// A to F, and Enter (either one) end a line. Releases, repeats and every other
// key are ignored. Keys typed more than kPauseMicroseconds after the one
// before start a new line: what a reader left half-typed is not put in front
// of the next card.
class WedgeKeys {
 public:
  static constexpr std::int64_t kPauseMicroseconds = 2'000'000;
  // A line when this event is the Enter that ends one with something typed.
  std::optional<WedgeLine> Key(const InputEvent& event);

 private:
  std::string typed_;
  bool overlong_ = false;
  std::optional<std::int64_t> lastPress_;
};

}  // namespace quorim
