/*
 * Plays the user's part for a terminal under test. ShowModal records each dialog, answers a
 * message or keypad from the front of its queue and closes it before returning, while RunUntil
 * runs scripted steps in place of an event loop. Answers are written into the bound terminal's
 * dialogs, so without Bind they are neither given nor used up.
 */
#include "support/scripted_ui.h"

#include <algorithm>

#include "terminal/terminal.h"

namespace quorim::testing {

int ScriptedUi::Count(Dialog d) const {
  return static_cast<int>(std::count(shown.begin(), shown.end(), d));
}

void ScriptedUi::ShowModal(Dialog d) {
  shown.push_back(d);
  visible_.insert(d);
  if (t_ && d == Dialog::Info) {
    messages.push_back(t_->dialogs.InfoText);
    bool ok = true;
    if (!infoAnswers.empty()) {
      ok = infoAnswers.front();
      infoAnswers.pop_front();
    }
    if (ok) t_->dialogs.InfoConfirmed = true;
  } else if (t_ && d == Dialog::Keypad) {
    keypadPrompts.push_back(t_->dialogs.KeypadPrompt);
    std::optional<std::string> entry;
    if (!keypadEntries.empty()) {
      entry = keypadEntries.front();
      keypadEntries.pop_front();
    }
    if (entry) {
      t_->dialogs.KeypadEntry = *entry;
      t_->dialogs.KeypadConfirmed = true;
    }
  }
  // Runs after the answer is written and while the dialog still counts as shown. The action leaves
  // the queue first, so one that opens the same dialog again gets the next action.
  auto it = whileShown.find(d);
  if (it != whileShown.end() && !it->second.empty()) {
    auto action = std::move(it->second.front());
    it->second.pop_front();
    action();
  }
  visible_.erase(d);
}

void ScriptedUi::RunUntil(const std::function<bool()>& done) {
  ++waits;
  while (!ended && !done() && !whileWaiting.empty()) {
    auto step = std::move(whileWaiting.front());
    whileWaiting.pop_front();
    step();
  }
}

}  // namespace quorim::testing
