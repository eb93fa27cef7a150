#include "platform/qt_ui_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/form_look.h"
#include "platform/painted_dialog.h"

namespace quorim {

namespace {

// The dialog that a surface's face belongs to.
bool DialogOfSurface(Surface s, Dialog& d) {
  switch (s) {
    case Surface::Menu: d = Dialog::Menu; return true;
    case Surface::MemberScreen: d = Dialog::MemberScreen; return true;
    case Surface::Settings: d = Dialog::Settings; return true;
    case Surface::Keypad: d = Dialog::Keypad; return true;
    case Surface::Info: d = Dialog::Info; return true;
    case Surface::ConnectionStatus: d = Dialog::ConnectionStatus; return true;
    case Surface::Board: return false;
  }
  return false;
}

}  // namespace

void QtUiHost::Register(Dialog id, PaintedDialog* dialog) { dialogs_[id] = dialog; }

void QtUiHost::RegisterOnFirstShow(Dialog id, std::function<PaintedDialog*()> make) {
  makers_[id] = std::move(make);
}

void QtUiHost::RegisterBoard(QWidget* board, std::function<void()> repaint,
                             std::function<void()> focusToday) {
  board_ = board;
  boardRepaint_ = std::move(repaint);
  focusToday_ = std::move(focusToday);
}

void QtUiHost::RegisterTimer(TimerId id, QTimer* timer) { timers_[id] = timer; }

PaintedDialog* QtUiHost::DialogOf(Dialog id) const {
  auto it = dialogs_.find(id);
  return it == dialogs_.end() ? nullptr : it->second;
}

void QtUiHost::ShowModal(Dialog id) {
  PaintedDialog* dialog = DialogOf(id);
  auto maker = makers_.find(id);
  if (!dialog && !ended_ && maker != makers_.end()) {
    dialog = dialogs_[id] = maker->second();
    makers_.erase(maker);
  }
  // A dialog already on screen is not shown a second time from inside itself.
  if (ended_ || !dialog || dialog->isVisible()) return;
  dialog->Repaint();
  if (board_) {
    // On the screen, also when the board sits inside a letter box.
    const QRect area = board_->isVisible() ? QRect(board_->mapToGlobal(QPoint(0, 0)), board_->size())
                                           : QRect(board_->pos(), QSize(640, 480));
    dialog->move(area.center() - dialog->rect().center());
  }
  // Our own loop rather than QDialog::exec(): a handler of the dialog may hide
  // it and show it modally again before its first show has unwound (the menu
  // shows itself again after the member screen), which exec() refuses. Hiding
  // the dialog ends every show of it that still waits.
  QEventLoop loop;
  QObject::connect(dialog, &PaintedDialog::Hidden, &loop, &QEventLoop::quit);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  loop.exec(QEventLoop::DialogExec);
}

void QtUiHost::Hide(Dialog id) {
  if (PaintedDialog* dialog = DialogOf(id)) dialog->hide();
}

bool QtUiHost::IsShown(Dialog id) const {
  PaintedDialog* dialog = DialogOf(id);
  return dialog && dialog->isVisible();
}

void QtUiHost::Refresh(Surface surface) {
  if (surface == Surface::Board) {
    if (boardRepaint_) boardRepaint_();
    return;
  }
  Dialog id;
  if (!DialogOfSurface(surface, id)) return;
  if (PaintedDialog* dialog = DialogOf(id)) dialog->Repaint();
}

void QtUiHost::SetTimer(TimerId id, bool enabled) {
  auto it = timers_.find(id);
  if (it == timers_.end() || !it->second) return;
  if (enabled) {
    it->second->start();
  } else {
    it->second->stop();
  }
}

void QtUiHost::RunUntil(const std::function<bool()>& done) {
  // Every event that arrives (a timer, socket bytes, a tap) is handled here,
  // nested; after each one the condition is looked at again.
  while (!ended_ && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtUiHost::ShowMessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, "Quorim", ScreenText(text), QMessageBox::Ok, board_);
  box.exec();
}

void QtUiHost::ShowProblem(const std::string& text) {
  // Not modal: the timers and the dialog in use go on meanwhile.
  auto* box = new QMessageBox(QMessageBox::Warning, "Quorim", ScreenText(text), QMessageBox::Ok,
                              board_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

void QtUiHost::FocusTodayButton() {
  if (focusToday_) focusToday_();
}

void QtUiHost::EndProgram() {
  // Every event loop, nested ones included, ends; modal shows that follow
  // return at once.
  ended_ = true;
  QCoreApplication::exit(0);
  for (auto& [id, dialog] : dialogs_) {
    if (dialog && dialog->isVisible()) dialog->hide();
  }
  for (auto& [id, timer] : timers_) {
    if (timer) timer->stop();
  }
  if (board_) board_->window()->hide();
}

}  // namespace quorim
