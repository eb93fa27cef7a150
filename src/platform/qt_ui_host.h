#pragma once
// The screens of the real program behind the logic's UiHost: modal dialogs are
// nested event loops that end when the dialog is hidden, surfaces repaint
// from their faces, and the board form's timers are switched by id.
#include <functional>
#include <map>
#include <string>

#include "core/ui_host.h"

class QTimer;
class QWidget;

namespace quorim {

class PaintedDialog;

class QtUiHost : public UiHost {
 public:
  // The dialog shown for an id; Refresh of the matching surface repaints it.
  void Register(Dialog id, PaintedDialog* dialog);
  // A dialog made the first time it is shown, so that the board need not wait
  // for it; its parent widget owns it. Until then it is not shown, and hiding
  // or refreshing it has nothing to do (it paints its face when made).
  void RegisterOnFirstShow(Dialog id, std::function<PaintedDialog*()> make);
  // The board form: dialogs are centred over it; Refresh(Surface::Board)
  // calls repaint, FocusTodayButton calls focusToday.
  void RegisterBoard(QWidget* board, std::function<void()> repaint,
                     std::function<void()> focusToday);
  void RegisterTimer(TimerId id, QTimer* timer);

  void ShowModal(Dialog id) override;
  void Hide(Dialog id) override;
  bool IsShown(Dialog id) const override;
  void Refresh(Surface surface) override;
  void SetTimer(TimerId id, bool enabled) override;
  void RunUntil(const std::function<bool()>& done) override;
  void ShowMessageBox(const std::string& text) override;
  void ShowProblem(const std::string& text) override;
  void FocusTodayButton() override;
  void EndProgram() override;

  PaintedDialog* DialogOf(Dialog id) const;
  // EndProgram was called (perhaps before the main loop ran).
  bool Ended() const { return ended_; }

 private:
  std::map<Dialog, PaintedDialog*> dialogs_;
  std::map<Dialog, std::function<PaintedDialog*()>> makers_;
  std::map<TimerId, QTimer*> timers_;
  QWidget* board_ = nullptr;
  std::function<void()> boardRepaint_;
  std::function<void()> focusToday_;
  bool ended_ = false;
};

}  // namespace quorim
