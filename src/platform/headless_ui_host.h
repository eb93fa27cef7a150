#pragma once
// The UiHost of a program without screens (the club server): timers by id,
// waits that pump the event loop, and messages on standard error. A modal
// dialog has nobody to answer it, so it returns unconfirmed at once.
#include <iosfwd>
#include <map>
#include <string>

#include "core/ui_host.h"

class QTimer;

namespace quorim {

struct DialogState;

class HeadlessUiHost : public UiHost {
 public:
  // Messages go to out, each line after prefix; dialogs' texts come from
  // dialogs (the terminal's, set once it exists).
  HeadlessUiHost(std::string prefix, std::ostream& out);

  void AttachDialogs(const DialogState* dialogs) { dialogs_ = dialogs; }
  void RegisterTimer(TimerId id, QTimer* timer);

  void ShowModal(Dialog id) override;
  void SetTimer(TimerId id, bool enabled) override;
  void RunUntil(const std::function<bool()>& done) override;
  void ShowMessageBox(const std::string& text) override;
  void ShowProblem(const std::string& text) override;
  void EndProgram() override;

  // EndProgram was called (perhaps before the main loop ran).
  bool Ended() const { return ended_; }

 private:
  void Print(const std::string& cp1252);

  std::string prefix_;
  std::ostream& out_;
  const DialogState* dialogs_ = nullptr;
  std::map<TimerId, QTimer*> timers_;
  bool ended_ = false;
};

}  // namespace quorim
