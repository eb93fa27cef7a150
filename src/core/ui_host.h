#pragma once
// What the logic needs from the screens. Modal dialogs are nested event loops:
// ShowModal returns when the dialog is hidden again. The default does nothing,
// so logic runs headless; tests script it.
#include <string>

namespace quorim {

enum class Dialog { Keypad, Info, Menu, MemberScreen, Settings, ConnectionStatus };
enum class Surface { Board, Menu, MemberScreen, Settings, Keypad, Info };
enum class TimerId { Backup, Restore, TouchPoll, TouchLogin };  // Timer2 .. Timer5

class UiHost {
 public:
  virtual ~UiHost() = default;
  virtual void ShowModal(Dialog) {}
  virtual void Hide(Dialog) {}
  virtual bool IsShown(Dialog) const { return false; }
  // The face of a surface changed; repaint it now.
  virtual void Refresh(Surface) {}
  virtual void SetTimer(TimerId, bool /*enabled*/) {}
  // A standard message box with an OK button, outside the message dialog.
  virtual void ShowMessageBox(const std::string& /*text*/) {}
  // A file that could not be read or written; shown without disturbing the
  // message dialog's state.
  virtual void ShowProblem(const std::string& /*text*/) {}
  // Focus hand-offs the logic asks for (e.g. the board's today button).
  virtual void FocusTodayButton() {}
  virtual void EndProgram() {}
};

}  // namespace quorim
