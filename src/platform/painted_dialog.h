#pragma once
// A modal form that paints a face the logic wrote. The UI host shows, hides and
// repaints it by its Dialog id.
#include <QDialog>

class QHideEvent;

namespace quorim {

class PaintedDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  // Copy the face into the controls.
  virtual void Repaint() = 0;

 signals:
  // Ends every modal show of this dialog that is still waiting.
  void Hidden();

 protected:
  void hideEvent(QHideEvent* event) override;
};

}  // namespace quorim
