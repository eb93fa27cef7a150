#pragma once
// FrmKeynum: the keypad. Shows KeypadPrompt and KeypadDisplay; buttons and
// keyboard keys go to the keypad logic, keys before the buttons see them.
#include <array>

#include "platform/painted_dialog.h"

class QLabel;

namespace quorim {

struct BoardTerminal;
class FaceButton;

class KeynumForm : public PaintedDialog {
  Q_OBJECT
 public:
  explicit KeynumForm(BoardTerminal& t, QWidget* parent = nullptr);
  void Repaint() override;

  QLabel* LblInfo() const { return lblInfo_; }
  QLabel* LblDisp() const { return lblDisp_; }
  // CmdKey 0..14: 0-9 digits, 10 ".", 11 "OK", 12 "+", 13 "-", 14 "CLR".
  FaceButton* CmdKey(int index) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // No cancel key: Escape and closing the window do nothing.
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  bool HandleKey(QKeyEvent* event);

  BoardTerminal& t_;
  QLabel* lblInfo_ = nullptr;
  QLabel* lblDisp_ = nullptr;
  std::array<FaceButton*, 15> cmdKey_{};
};

// The character code a key event stands for (0 when none).
int KeyCode(const QKeyEvent& event);

}  // namespace quorim
