#pragma once
// Constatus: the connection status dialog of client mode ("Connecting", or the
// reconnect countdown), and Forms: the hidden form that holds the request
// time-out Timer6. Both pass their events to the link's logic.
#include <QObject>

#include "platform/painted_dialog.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quorim {

struct LinkTerminal;
class QtUiHost;

class ConstatusForm : public PaintedDialog {
  Q_OBJECT
 public:
  explicit ConstatusForm(LinkTerminal& t, QWidget* parent = nullptr);
  void Repaint() override;
  // Registers the dialog and its Timer1 with the host.
  void AttachTo(QtUiHost& host);

  QLabel* Label1() const { return label1_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2() const { return command2_; }
  QTimer* Timer1() const { return timer1_; }

 protected:
  // The window's close box acts as "Cancel".
  void reject() override;

 private:
  LinkTerminal& t_;
  QLabel* label1_;
  QPushButton* command1_;
  QPushButton* command2_;
  QTimer* timer1_;
};

class FormsForm : public QObject {
  Q_OBJECT
 public:
  explicit FormsForm(LinkTerminal& t, QObject* parent = nullptr);
  void AttachTo(QtUiHost& host);
  QTimer* Timer6() const { return timer6_; }

 private:
  QTimer* timer6_;
};

}  // namespace quorim
