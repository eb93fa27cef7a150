#pragma once
// The scripted UI that also hides and repaints one real form, as the
// terminal's host does, for the screen tests of a single form.
#include "core/ui_host.h"
#include "platform/painted_dialog.h"
#include "support/scripted_ui.h"

namespace quorim::testing {

class FormHost : public ScriptedUi {
 public:
  FormHost(Dialog dialog, Surface surface) : dialog_(dialog), surface_(surface) {}
  PaintedDialog* form = nullptr;
  void Hide(Dialog d) override {
    ScriptedUi::Hide(d);
    if (d == dialog_ && form) form->hide();
  }
  void Refresh(Surface s) override {
    ScriptedUi::Refresh(s);
    if (s == surface_ && form) form->Repaint();
  }

 private:
  Dialog dialog_;
  Surface surface_;
};

}  // namespace quorim::testing
