/*
 * Draws the keypad and feeds clicks and key presses into the keypad logic. A click goes to
 * KeypadButton with the button's index, a key press goes through KeyCode to KeypadCharacter, and
 * both end in the same handling there. The logic changes the texts in t_.dialogs, and Repaint
 * copies them to the two labels. The form never touches the entry itself.
 */
#include "board/keynum_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "board/board_terminal.h"
#include "board/keypad.h"
#include "platform/face_button.h"
#include "platform/form_look.h"
#include "platform/text_codec.h"

namespace quorim {

namespace {

struct KeyPlace {
  int index, x, y, width;
  const char* caption;
};

// Listed row by row as seen on the screen. The index is both the number sent to KeypadButton and
// the slot in cmdKey_, which is written without a check, so it must be unique and within 0..14.
// Columns lie 72 apart and rows 64; OK is 129 wide (72 + 57) and so covers two columns.
constexpr KeyPlace kKeys[] = {
    {7, 56, 136, 57, "7"},  {8, 128, 136, 57, "8"}, {9, 200, 136, 57, "9"},    {14, 272, 136, 57, "CLR"},
    {4, 56, 200, 57, "4"},  {5, 128, 200, 57, "5"}, {6, 200, 200, 57, "6"},    {12, 272, 200, 57, "+"},
    {1, 56, 264, 57, "1"},  {2, 128, 264, 57, "2"}, {3, 200, 264, 57, "3"},    {13, 272, 264, 57, "-"},
    {10, 56, 328, 57, "."}, {0, 128, 328, 57, "0"}, {11, 200, 328, 129, "OK"},
};

}  // namespace

// Backspace and both Enter keys get fixed codes, whatever text their events carry. Any other key
// gives the first byte of its text: "7" gives 55, while Shift alone has no text and gives 0. The
// cast to unsigned char keeps bytes above 127 from turning negative.
int KeyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    default:
      break;
  }
  const std::string text = FromQString(event.text());
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

KeynumForm::KeynumForm(BoardTerminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), t_(t) {
  setObjectName("FrmKeynum");
  setModal(true);
  setFixedSize(377, 408);
  UseFormBackground(this, kButtonFace);

  lblInfo_ = new QLabel(this);
  lblInfo_->setObjectName("LblInfo");
  lblInfo_->setGeometry(54, 32, 277, 24);
  lblInfo_->setFont(SansSerifFont(13.5, true));
  lblInfo_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  lblDisp_ = new QLabel(this);
  lblDisp_->setObjectName("LblDisp");
  lblDisp_->setGeometry(56, 80, 273, 33);
  lblDisp_->setFont(SansSerifFont(18, true));
  lblDisp_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette white = lblDisp_->palette();
  white.setColor(QPalette::Window, ToQColor(kWindowBackground));
  lblDisp_->setPalette(white);
  lblDisp_->setAutoFillBackground(true);
  lblDisp_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblDisp_->setLineWidth(1);

  for (const KeyPlace& k : kKeys) {
    auto* button = new FaceButton(this);
    button->setObjectName(QString("CmdKey_%1").arg(k.index));
    button->setGeometry(k.x, k.y, k.width, 49);
    button->SetColour(kButtonFace);
    button->SetCaption(k.caption);
    const bool large = k.index == 10 || k.index == 13;
    button->setFont(SansSerifFont(large ? 24 : 13.5, true));
    // Keys reach the form, never a button with the focus.
    button->installEventFilter(this);
    // Copied for the lambda, which outlives the loop's k.
    const int index = k.index;
    connect(button, &QAbstractButton::clicked, this, [this, index] { KeypadButton(t_, index); });
    cmdKey_[static_cast<std::size_t>(k.index)] = button;
  }
}

FaceButton* KeynumForm::CmdKey(int index) const {
  return index >= 0 && index < 15 ? cmdKey_[static_cast<std::size_t>(index)] : nullptr;
}

// Shows KeypadDisplay, not KeypadEntry, so a masked code appears as asterisks. Unchanged texts are
// not set again.
void KeynumForm::Repaint() {
  const QString prompt = ScreenText(t_.dialogs.KeypadPrompt);
  const QString display = ScreenText(t_.dialogs.KeypadDisplay);
  if (lblInfo_->text() != prompt) lblInfo_->setText(prompt);
  if (lblDisp_->text() != display) lblDisp_->setText(display);
}

// Returns true even for a key without a code: the event filter then swallows the press, so Tab or
// Space cannot move the focus or work a button.
bool KeynumForm::HandleKey(QKeyEvent* event) {
  const int code = KeyCode(*event);
  if (code != 0) KeypadCharacter(t_, code);
  return true;
}

bool KeynumForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) return HandleKey(static_cast<QKeyEvent*>(event));
  return PaintedDialog::eventFilter(watched, event);
}

void KeynumForm::keyPressEvent(QKeyEvent* event) { HandleKey(event); }

void KeynumForm::showEvent(QShowEvent* event) {
  PaintedDialog::showEvent(event);
  Repaint();
  // Slot 11 is OK. Its event filter passes key presses on to HandleKey, so typing works at once
  // and Enter arrives as code 13.
  cmdKey_[11]->setFocus();
}

void KeynumForm::closeEvent(QCloseEvent* event) { event->ignore(); }

void KeynumForm::paintEvent(QPaintEvent*) { DrawFrameLine(this); }

}  // namespace quorim
