/*
 * Centres a widget in a black frameless window over the whole screen; the widget is borrowed, a
 * child only for the window's lifetime.
 */
#include "platform/letter_box.h"

#include <QPalette>
#include <QResizeEvent>
#include <QScreen>

namespace quorim {

LetterBox::LetterBox(QWidget& content) : QWidget(nullptr, Qt::FramelessWindowHint), content_(content) {
  setObjectName("LetterBox");
  setWindowTitle(content.windowTitle());
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  content.setParent(this);
  content.move(0, 0);
}

LetterBox::~LetterBox() {
  content_.hide();
  // Detached here because the QWidget destructor deletes children, and content_ is not this
  // window's to delete.
  content_.setParent(nullptr);
}

void LetterBox::ShowOverScreen() {
  // Without a window manager a full-screen wish alone changes nothing.
  if (const QScreen* s = screen()) setGeometry(s->geometry());
  showFullScreen();
}

void LetterBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // In a 1920 by 1080 window, content of 1024 by 768 lands at 448, 156.
  const QSize free = event->size() - content_.size();
  content_.move(free.width() / 2, free.height() / 2);
}

}  // namespace quorim
