#include "platform/headless_ui_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <ostream>

#include "core/dialogs.h"
#include "platform/text_codec.h"

namespace quorim {

HeadlessUiHost::HeadlessUiHost(std::string prefix, std::ostream& out)
    : prefix_(std::move(prefix)), out_(out) {}

void HeadlessUiHost::RegisterTimer(TimerId id, QTimer* timer) { timers_[id] = timer; }

void HeadlessUiHost::ShowModal(Dialog id) {
  // Only the message dialog says something; the keypad and the menus wait
  // for a member who is not there. InfoConfirmed stays false.
  if (id == Dialog::Info && dialogs_) Print(dialogs_->InfoText);
}

void HeadlessUiHost::SetTimer(TimerId id, bool enabled) {
  auto it = timers_.find(id);
  if (it == timers_.end() || !it->second) return;
  if (enabled && !ended_) {
    it->second->start();
  } else {
    it->second->stop();
  }
}

void HeadlessUiHost::RunUntil(const std::function<bool()>& done) {
  while (!ended_ && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void HeadlessUiHost::ShowMessageBox(const std::string& text) { Print(text); }

void HeadlessUiHost::ShowProblem(const std::string&) {
  // CoreTerminal::ReportProblem has written the text to standard error
  // already; that is all the screen there is.
}

void HeadlessUiHost::EndProgram() {
  ended_ = true;
  QCoreApplication::exit(0);
  for (auto& [id, timer] : timers_) {
    if (timer) timer->stop();
  }
}

void HeadlessUiHost::Print(const std::string& cp1252) {
  // Two-line messages carry a CR between their lines; a log reader wants
  // one line per message.
  QString text = ToQString(cp1252);
  text.remove(QChar(0));
  text.replace(QChar('\r'), QStringLiteral(" / "));
  out_ << prefix_ << text.toStdString() << std::endl;
}

}  // namespace quorim
