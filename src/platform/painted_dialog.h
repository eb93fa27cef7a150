#pragma once
// A modal form that paints a face the logic wrote. The UI host shows, hides and
// repaints it by its Dialog id.
#include <QDialog>

namespace quorim {

class PaintedDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  // Copy the face into the controls.
  virtual void Repaint() = 0;
};

}  // namespace quorim
