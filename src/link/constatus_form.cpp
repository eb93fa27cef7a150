/*
 * Builds the Qt side of the reconnect countdown and the request time-out. Buttons and timers only
 * call the functions of connection_status, which change linkState and ask the host to refresh,
 * show or hide. AttachTo must run before the host can reach the dialog or either timer; the
 * constructors start neither timer.
 */
#include "link/constatus_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "link/connection_status.h"
#include "link/link_terminal.h"
#include "platform/form_look.h"
#include "platform/qt_ui_host.h"

namespace quorim {

ConstatusForm::ConstatusForm(LinkTerminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint),
      t_(t) {
  setObjectName("Constatus");
  setWindowTitle("Status");
  setModal(true);
  setFixedSize(312, 213);
  UseFormBackground(this, kButtonFace);

  label1_ = MakeLabel(this, "Label1", QRect(40, 24, 241, 97), ArialFont(14.25), Qt::AlignHCenter | Qt::AlignTop);
  label1_->setWordWrap(true);

  command1_ = new QPushButton("&Connect now", this);
  command1_->setObjectName("Command1");
  command1_->setGeometry(24, 136, 113, 41);
  connect(command1_, &QPushButton::clicked, this, [this] { ClickConnectNow(t_); });

  command2_ = new QPushButton("Cancel", this);
  command2_->setObjectName("Command2");
  command2_->setGeometry(168, 136, 121, 41);
  connect(command2_, &QPushButton::clicked, this, [this] { ClickStatusCancel(t_); });

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  // One tick is one second of ReconnectCountdown: from 5, four ticks show 4 to 1 and the fifth
  // starts the attempt.
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, [this] { ReconnectTick(t_); });
}

void ConstatusForm::Repaint() {
  const QString text = ScreenText(t_.linkState.StatusText);
  if (label1_->text() != text) label1_->setText(text);
}

void ConstatusForm::AttachTo(QtUiHost& host) {
  host.Register(Dialog::ConnectionStatus, this);
  host.RegisterTimer(TimerId::Reconnect, timer1_);
}

// The base class is not called: ClickStatusCancel hides the dialog through the host, after
// stopping the countdown.
void ConstatusForm::reject() { ClickStatusCancel(t_); }

FormsForm::FormsForm(LinkTerminal& t, QObject* parent) : QObject(parent) {
  setObjectName("Forms");
  timer6_ = new QTimer(this);
  timer6_->setObjectName("Timer6");
  timer6_->setInterval(kRequestTimeoutMs);
  // The timer repeats, so RequestTimedOut switches it off before it shows a message. The terminal
  // must outlive this form.
  connect(timer6_, &QTimer::timeout, this, [&t] { RequestTimedOut(t); });
}

void FormsForm::AttachTo(QtUiHost& host) { host.RegisterTimer(TimerId::RequestTimeout, timer6_); }

}  // namespace quorim
