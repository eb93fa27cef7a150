#pragma once
// What the logic needs from the screens. Modal dialogs are nested event loops:
// ShowModal returns when the dialog is hidden again. The default does nothing,
// so logic runs headless; tests script it.
#include <functional>
#include <string>

namespace quorim {

enum class Dialog { Keypad, Info, Menu, MemberScreen, Settings, ConnectionStatus };
enum class Surface { Board, Menu, MemberScreen, Settings, Keypad, Info, ConnectionStatus };
// Timer2 .. Timer5 of the board, the request time-out (Timer6 of the hidden
// socket form) and the reconnect countdown (Timer1 of the status dialog).
enum class TimerId { Backup, Restore, TouchPoll, TouchLogin, RequestTimeout, Reconnect };

class UiHost {
 public:
  virtual ~UiHost() = default;
  virtual void ShowModal(Dialog) {}
  virtual void Hide(Dialog) {}
  virtual bool IsShown(Dialog) const { return false; }
  // The face of a surface changed; repaint it now.
  virtual void Refresh(Surface) {}
  virtual void SetTimer(TimerId, bool /*enabled*/) {}
  // A server request's wait: processes the program's events (timers, socket
  // arrivals, screen input) until done() holds or the program ends. The
  // default cannot wait and returns at once.
  virtual void RunUntil(const std::function<bool()>& /*done*/) {}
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
