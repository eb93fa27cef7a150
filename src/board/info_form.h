#pragma once
// FrmInfo: the message dialog. Shows InfoText; OK goes to InfoOk.
#include "platform/painted_dialog.h"

class QLabel;

namespace quorim {

struct BoardTerminal;
class FaceButton;

class InfoForm : public PaintedDialog {
  Q_OBJECT
 public:
  explicit InfoForm(BoardTerminal& t, QWidget* parent = nullptr);
  void Repaint() override;

  QLabel* LblInfo() const { return lblInfo_; }
  FaceButton* CmdOk() const { return cmdOk_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Only OK closes it (or the idle logout hides it).
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  BoardTerminal& t_;
  QLabel* lblInfo_ = nullptr;
  FaceButton* cmdOk_ = nullptr;
};

}  // namespace quorim
