#pragma once
// Fonts, colours and texts of the forms as the terminal's screens were drawn:
// point sizes at 96 dpi so the layout does not follow the screen's dpi.
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QLabel;
class QRect;
class QWidget;

#include "core/types.h"

namespace quorim {

// Pixels of a point size at 96 dpi (9.75 -> 13, 12 -> 16, 13.5 -> 18).
int PixelsAt96Dpi(double points);
// Arial, drawn with its metric-compatible twin Liberation Sans.
QFont ArialFont(double points, bool bold = false);
// MS Sans Serif, drawn with the closest free sans serif.
QFont SansSerifFont(double points, bool bold = false);

QColor ToQColor(const Colour& c);
// Windows-1252 caption or message: a carriage return starts a new line; NUL
// bytes of unused name fields show as nothing.
QString ScreenText(const std::string& cp1252);

inline constexpr Colour kButtonFace{240, 240, 240};
inline constexpr Colour kWindowBackground{255, 255, 255};

// Fills a form with its background colour and writes its texts in black.
void UseFormBackground(QWidget* form, const Colour& background);
// The black line around the edge of a frameless form; for its paintEvent.
void DrawFrameLine(QWidget* form);
// A named label at its place on the form, with its font and alignment.
QLabel* MakeLabel(QWidget* form, const QString& name, const QRect& place, const QFont& font,
                  Qt::Alignment alignment);

}  // namespace quorim
