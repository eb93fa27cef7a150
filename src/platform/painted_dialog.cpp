/*
 * Emits Hidden when the program hides the dialog, not when the window system does, as on
 * minimising.
 */
#include "platform/painted_dialog.h"

#include <QHideEvent>

namespace quorim {

void PaintedDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) emit Hidden();
}

}  // namespace quorim
