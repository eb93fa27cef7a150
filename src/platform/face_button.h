#pragma once
// A command button with a settable background colour and a caption of one or
// more lines, painted by hand so the colour on screen is exactly the face's.
#include <QAbstractButton>

#include "core/types.h"

namespace quorim {

class FaceButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit FaceButton(QWidget* parent = nullptr);
  void SetColour(const Colour& colour);
  Colour colour() const { return colour_; }
  // Caption in Windows-1252; a carriage return starts a new line.
  void SetCaption(const std::string& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Colour colour_{240, 240, 240};
  std::string caption_;
};

}  // namespace quorim
