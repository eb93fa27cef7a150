#pragma once
// The scripted UI, but a server request's wait runs Qt's event loop (at most
// five seconds), and the status dialog stays shown until the logic hides it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <functional>

#include "support/scripted_ui.h"

namespace quorim::testing {

class LoopUi : public ScriptedUi {
 public:
  void RunUntil(const std::function<bool()>& done) override {
    ++waits;
    Pump([&] { return ended || done(); });
  }
  void ShowModal(Dialog d) override {
    if (d != Dialog::ConnectionStatus) return ScriptedUi::ShowModal(d);
    shown.push_back(d);
    statusShown_ = true;
    Pump([&] { return ended || !statusShown_; });
    statusShown_ = false;
  }
  void Hide(Dialog d) override {
    if (d == Dialog::ConnectionStatus) statusShown_ = false;
    ScriptedUi::Hide(d);
  }
  bool IsShown(Dialog d) const override {
    return d == Dialog::ConnectionStatus ? statusShown_ : ScriptedUi::IsShown(d);
  }

  // Runs Qt's event loop until done() holds, at most ms milliseconds.
  static bool Pump(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

 private:
  bool statusShown_ = false;
};

}  // namespace quorim::testing
