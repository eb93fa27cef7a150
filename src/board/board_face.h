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

// Form1
struct BoardFace {
  std::array<ButtonFace, 24> CmdTerrein{};
  std::array<ButtonFace, 6> CmdDo{};
  std::array<LabelFace, 4> Label4{};
  std::array<LabelFace, 12> LblTime{};
  LabelFace LblDspdatum, LblUur;
  LabelFace LblRec{"", false};
};

}  // namespace quorim
