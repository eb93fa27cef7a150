/*
 * Paints a button in layers: face colour, edge, caption, then a dotted focus line. SetColour and
 * SetCaption store a value and ask for a repaint only when it changed; paintEvent reads the
 * pressed, enabled and focus states from the base class each time.
 */
#include "platform/face_button.h"

#include <QPainter>

#include "platform/form_look.h"

namespace quorim {

namespace {

constexpr int kBorder = 2;

// The raised (or, while pressed, sunken) two-pixel edge of a command button.
void DrawEdge(QPainter& p, const QRect& r, bool sunken) {
  const QColor light(255, 255, 255), midLight(227, 227, 227), shadow(160, 160, 160),
      dark(0, 0, 0);
  const QColor outerTopLeft = sunken ? dark : light;
  const QColor outerBottomRight = sunken ? light : dark;
  const QColor innerTopLeft = sunken ? shadow : midLight;
  const QColor innerBottomRight = sunken ? midLight : shadow;
  // The bottom and right lines come last, so the bottom-left and top-right corner pixels take the
  // br colour.
  auto frame = [&](const QRect& f, const QColor& tl, const QColor& br) {
    p.setPen(tl);
    p.drawLine(f.topLeft(), f.topRight());
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.setPen(br);
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(f.topRight(), f.bottomRight());
  };
  frame(r, outerTopLeft, outerBottomRight);
  frame(r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

}  // namespace

FaceButton::FaceButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void FaceButton::SetColour(const Colour& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void FaceButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  setText(ScreenText(caption));
  update();
}

void FaceButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool sunken = isDown();
  p.fillRect(r, ToQColor(colour_));
  DrawEdge(p, r, sunken);
  // Leaves 4 pixels at the sides and 3 above and below: a 100 by 30 button gives the caption 92 by
  // 24.
  QRect textRect = r.adjusted(kBorder + 2, kBorder + 1, -kBorder - 2, -kBorder - 1);
  if (sunken) textRect.translate(1, 1);
  p.setFont(font());
  p.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
  p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
  if (hasFocus()) {
    QPen dotted(QColor(0, 0, 0), 1, Qt::DotLine);
    p.setPen(dotted);
    p.drawRect(r.adjusted(kBorder + 1, kBorder + 1, -kBorder - 2, -kBorder - 2));
  }
}

}  // namespace quorim
