/*
 * Shows the message text from the terminal's dialog state and turns a click, Enter or Space on the
 * button into InfoOk. Text flows one way, from InfoText to the label, and is fetched afresh at
 * each show. InfoOk sets InfoConfirmed and hides the dialog; the form keeps no answer of its own.
 */
#include "board/info_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "board/board_terminal.h"
#include "board/keypad.h"
#include "platform/face_button.h"
#include "platform/form_look.h"

namespace quorim {

namespace {
constexpr int kLabelWidth = 377;
}

InfoForm::InfoForm(BoardTerminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), t_(t) {
  setObjectName("FrmInfo");
  setModal(true);
  setFixedSize(440, 209);
  UseFormBackground(this, kButtonFace);

  lblInfo_ = new QLabel(this);
  lblInfo_->setObjectName("LblInfo");
  lblInfo_->setFont(SansSerifFont(18));
  lblInfo_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lblInfo_->setWordWrap(true);
  lblInfo_->setGeometry(32, 32, kLabelWidth, 28);

  cmdOk_ = new FaceButton(this);
  cmdOk_->setObjectName("CmdOk");
  cmdOk_->setGeometry(176, 112, 97, 57);
  cmdOk_->SetColour(kButtonFace);
  cmdOk_->SetCaption("OK");
  cmdOk_->setFont(SansSerifFont(13.5, true));
  connect(cmdOk_, &QAbstractButton::clicked, this, [this] { InfoOk(t_); });
}

void InfoForm::Repaint() {
  const QString text = ScreenText(t_.dialogs.InfoText);
  if (lblInfo_->text() != text) lblInfo_->setText(text);
  // The label grows downwards with its text.
  const int height = lblInfo_->heightForWidth(kLabelWidth);
  // heightForWidth gives -1 when a label's height does not depend on its width; the size hint
  // stands in then.
  lblInfo_->setGeometry(32, 32, kLabelWidth, height > 0 ? height : lblInfo_->sizeHint().height());
}

void InfoForm::showEvent(QShowEvent* event) {
  PaintedDialog::showEvent(event);
  Repaint();
  // Needed at each show, because keyPressEvent confirms only while this button has the focus.
  cmdOk_->setFocus();
}

void InfoForm::keyPressEvent(QKeyEvent* event) {
  // Enter and space press the OK button, which has the focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    if (cmdOk_->hasFocus()) InfoOk(t_);
    return;
  }
  event->ignore();
}

// An ignored close event leaves the window open, so a close request cannot end the question
// without an answer.
void InfoForm::closeEvent(QCloseEvent* event) { event->ignore(); }

void InfoForm::paintEvent(QPaintEvent*) { DrawFrameLine(this); }

}  // namespace quorim
