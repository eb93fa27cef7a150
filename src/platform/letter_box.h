#pragma once
// A frameless black window over the whole screen that holds one widget in its
// middle: the board filling the screen one way and letter-boxed the other.
// Needed where the window system places windows itself (a kiosk compositor
// makes the one main window fill the screen at its top left).
#include <QWidget>

namespace quorim {

class LetterBox : public QWidget {
  Q_OBJECT
 public:
  // Takes content as its child (no longer a window of its own) until it
  // goes; the content's owner keeps owning it.
  explicit LetterBox(QWidget& content);
  ~LetterBox() override;
  LetterBox(const LetterBox&) = delete;
  LetterBox& operator=(const LetterBox&) = delete;
  // Shown over the whole screen it is on.
  void ShowOverScreen();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget& content_;
};

}  // namespace quorim
