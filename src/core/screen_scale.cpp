/*
 * Turns the scale setting into a factor or the automatic choice, and computes the factor that
 * fills a screen.
 */
#include "core/screen_scale.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorim {

bool ParseScale(const std::string& text, ScaleChoice& out, std::string& error) {
  out = ScaleChoice{};
  if (text.empty()) return true;
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "AUTO") {
    out.automatic = true;
    return true;
  }
  double factor = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, factor, std::chars_format::fixed);
  // The end check refuses trailing text such as "1.5x"; the negated range also refuses NaN, which
  // compares false with everything.
  if (ec != std::errc() || at != end || !(factor >= 0.25 && factor <= 16)) {
    error = "SCALE \"" + text + "\" is geen schaal: 1, een getal van 0.25 tot 16 of AUTO";
    return false;
  }
  out.factor = factor;
  return true;
}

double FillingScale(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0;
  // The smaller ratio keeps both sides on the screen: 1920 x 1080 gives min(3.0, 2.25) = 2.25.
  return std::min(static_cast<double>(screenWidth) / kLayoutWidth,
                  static_cast<double>(screenHeight) / kLayoutHeight);
}

}  // namespace quorim
