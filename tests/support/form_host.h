#pragma once
// The scripted UI that also hides and repaints one real form, as the
// terminal's host does, and a test terminal that uses it: for the screen tests
// of a single form.
#include <memory>

#include "core/computer_clock.h"
#include "core/ui_host.h"
#include "support/scripted_ui.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

#include "platform/painted_dialog.h"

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

// A fresh terminal on a temporary data directory with a manual clock, whose UI
// is a FormHost; the test hands it its form once the form exists.
struct FormTerminal {
  FormTerminal(Dialog dialog, Surface surface) : host(dialog, surface) {
    Services services;
    services.computerClock = &clock;
    services.ui = &host;
    terminal = std::make_unique<Terminal>(services);
    host.Bind(terminal.get());
    terminal->settings.DataDirectory = dir.path();
  }
  Terminal& t() { return *terminal; }

  TempDir dir;
  ManualClock clock{DateTimeParts{2013, 4, 10, 9, 5, 0}};
  FormHost host;
  std::unique_ptr<Terminal> terminal;
};

}  // namespace quorim::testing
