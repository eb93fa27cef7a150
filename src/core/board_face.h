#pragma once
// What the board screen and the dialogs show: the logic writes it, the Qt forms
// paint it. Tests read it.
#include <array>
#include <string>

#include "core/types.h"

namespace quorim {

struct ButtonFace {
  std::string caption;
  Colour colour{};
  bool visible = true;
  bool enabled = true;
};

struct LabelFace {
  std::string text;
  bool visible = true;
};

inline constexpr Colour kFreeCourtColour{255, 255, 192};
inline constexpr Colour kSideButtonColour{192, 255, 192};
inline constexpr Colour kBlinkRed{255, 0, 0};

// Form1
struct BoardFace {
  BoardFace() {
    for (auto& b : CmdTerrein) b.colour = kFreeCourtColour;
    for (auto& b : CmdDo) b.colour = kSideButtonColour;
  }
  std::array<ButtonFace, 24> CmdTerrein{};
  std::array<ButtonFace, 6> CmdDo{};
  std::array<LabelFace, 4> Label4{};
  std::array<LabelFace, 12> LblTime{};
  LabelFace LblDspdatum, LblUur;
  LabelFace LblRec{"", false};
};

}  // namespace quorim
