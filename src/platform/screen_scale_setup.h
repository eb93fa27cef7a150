#pragma once
// The screens' size through Qt's own high-DPI scale factor (QT_SCALE_FACTOR),
// so every position and size of the layout keeps its proportion, touches land
// on the same controls and text is drawn at the screen's own resolution.
#include <string>

#include "core/screen_scale.h"

namespace quorim {

// Before the QApplication exists. A factor of 1 leaves Qt's own choice (and a
// QT_SCALE_FACTOR of the environment) alone. AUTO asks the platform for the
// primary screen first, through a short-lived QGuiApplication made from the
// same arguments, and fills it. Returns the factor set (1 when none).
double UseScreenScale(const ScaleChoice& choice, int argc, char** argv);

}  // namespace quorim
