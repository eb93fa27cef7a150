#pragma once
// The size of the screens: the 640 x 480 layout times one factor, given as a
// number or found from the screen ("AUTO": as large as fits, both ways).
#include <string>

namespace quorim {

inline constexpr int kLayoutWidth = 640;
inline constexpr int kLayoutHeight = 480;

struct ScaleChoice {
  bool automatic = false;
  double factor = 1.0;  // when not automatic
};

// "1", "1.5", "2", "AUTO" (any case); empty is 1. False with a message for
// anything else, or a factor outside 0.25..16.
bool ParseScale(const std::string& text, ScaleChoice& out, std::string& error);
// The largest factor at which the layout fits a screen of these device pixels.
double FillingScale(int screenWidth, int screenHeight);

}  // namespace quorim
