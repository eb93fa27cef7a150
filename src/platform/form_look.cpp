/*
 * Gives forms one look that does not depend on the screen's dpi. Fonts pass through PixelsAt96Dpi
 * to a fixed pixel size, colours through ToQColor and captions through ScreenText; the remaining
 * helpers set up or draw on a form the caller passes in.
 */
#include "platform/form_look.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "platform/text_codec.h"

namespace quorim {

namespace {

QFont PixelFont(const char* family, double points, bool bold) {
  QFont font(family);
  font.setPixelSize(PixelsAt96Dpi(points));
  font.setBold(bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

// Rounds to the nearest pixel: 10 points give 13.33, so 13.
int PixelsAt96Dpi(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont ArialFont(double points, bool bold) { return PixelFont("Liberation Sans", points, bold); }

QFont SansSerifFont(double points, bool bold) { return PixelFont("Liberation Sans", points, bold); }

QColor ToQColor(const Colour& c) { return QColor(c.r, c.g, c.b); }

void UseFormBackground(QWidget* form, const Colour& background) {
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, ToQColor(background));
  palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
  form->setPalette(palette);
  form->setAutoFillBackground(true);
}

void DrawFrameLine(QWidget* form) {
  QPainter p(form);
  p.setPen(QColor(0, 0, 0));
  // drawRect covers one pixel more than the size given, so the 1 taken off keeps the right and
  // bottom lines inside the form.
  p.drawRect(0, 0, form->width() - 1, form->height() - 1);
}

QLabel* MakeLabel(QWidget* form, const QString& name, const QRect& place, const QFont& font,
                  Qt::Alignment alignment) {
  auto* label = new QLabel(form);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setFont(font);
  label->setAlignment(alignment);
  return label;
}

QString ScreenText(const std::string& cp1252) {
  QString text = ToQString(cp1252);
  text.remove(QChar(0));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace quorim
