#pragma once
// A UiHost for logic tests: answers the modal dialogs from a script and records
// what the terminal showed.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ui_host.h"

namespace quorim {
struct Terminal;
}

namespace quorim::testing {

class ScriptedUi : public UiHost {
 public:
  void Bind(Terminal* t) { t_ = t; }

  // Message dialog: true = closed with OK (default when the script is empty),
  // false = hidden by the idle logout.
  std::deque<bool> infoAnswers;
  // Keypad: an entry confirmed with OK, or nullopt for a keypad hidden by the
  // idle logout (also the default when the script is empty).
  std::deque<std::optional<std::string>> keypadEntries;
  // Run while the dialog is shown modally, in order; e.g. menu button presses.
  std::map<Dialog, std::deque<std::function<void()>>> whileShown;
  // Run one by one while a server request waits, until its wait ends; e.g.
  // the server's reply arriving, or the time-out firing. A wait the script
  // leaves unended returns anyway.
  std::deque<std::function<void()>> whileWaiting;
  int waits = 0;  // RunUntil calls

  std::vector<std::string> messages;       // texts of the message dialog, in order
  std::vector<std::string> keypadPrompts;  // prompts of the keypad, in order
  std::vector<Dialog> shown;               // every modal show, in order
  std::vector<std::string> problems;
  std::vector<std::string> messageBoxes;
  std::map<TimerId, bool> timers;
  std::map<Surface, int> refreshes;
  bool ended = false;

  int Count(Dialog d) const;

  void ShowModal(Dialog d) override;
  void Hide(Dialog d) override { visible_.erase(d); }
  bool IsShown(Dialog d) const override { return visible_.count(d) != 0; }
  void Refresh(Surface s) override { ++refreshes[s]; }
  void SetTimer(TimerId id, bool enabled) override { timers[id] = enabled; }
  void RunUntil(const std::function<bool()>& done) override;
  void ShowMessageBox(const std::string& text) override { messageBoxes.push_back(text); }
  void ShowProblem(const std::string& text) override { problems.push_back(text); }
  void EndProgram() override { ended = true; }
  void FocusTodayButton() override { ++todayFocusCount; }
  int todayFocusCount = 0;  // focus hand-offs to the board's today button

 private:
  Terminal* t_ = nullptr;
  std::set<Dialog> visible_;
};

}  // namespace quorim::testing
