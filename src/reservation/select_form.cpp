/*
 * Builds the action menu dialog and keeps it in step with the session's menu state. The
 * constructor creates the labels and fifteen buttons once at fixed places; Repaint then copies
 * size, texts, captions and enabled and visible flags from t.session.menu. Clicks go the other
 * way, to the terminal's MenuActionClicked, and nothing is decided here.
 */
#include "reservation/select_form.h"

#include <QLabel>

#include "platform/face_button.h"
#include "platform/form_look.h"
#include "reservation/action_menu.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

constexpr int kWidth = 615;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 57;

struct Place {
  int left, top;
};

// CmdAction 0..14: first row 0-4, second row 5, 6, 7, 13, 14, third row 8-12.
Place ButtonPlace(int index) {
  static const int lefts[5] = {40, 152, 264, 376, 488};
  if (index <= 4) return {lefts[index], 152};
  if (index <= 7) return {lefts[index - 5], 240};
  // Must come before the last return: 13 - 8 = 5 would read past the end of lefts. Index 13 gives
  // lefts[3], so it sits at 376, right of button 7 at 264.
  if (index >= 13) return {lefts[index - 10], 240};
  return {lefts[index - 8], 328};
}

QLabel* MenuLabel(QWidget* parent, const char* name, const QRect& place, bool centred) {
  return MakeLabel(parent, name, place, SansSerifFont(13.5),
                   centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
}

}  // namespace

SelectForm::SelectForm(ReservationTerminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), t_(t) {
  setObjectName("FrmSelect");
  setModal(true);
  lblId_ = MenuLabel(this, "LblId", QRect(32, 24, 153, 24), true);
  lblNaam_ = MenuLabel(this, "LblNaam", QRect(197, 24, 388, 24), true);
  lblRes_ = MenuLabel(this, "LblRes", QRect(32, 72, 549, 24), false);
  lbl12b_ = MenuLabel(this, "Lbl12b", QRect(32, 112, 97, 24), false);
  for (int i = 0; i < 15; ++i) {
    auto* button = new FaceButton(this);
    button->setObjectName(QString("CmdAction%1").arg(i));
    const Place p = ButtonPlace(i);
    button->setGeometry(p.left, p.top, kButtonWidth, kButtonHeight);
    button->setFont(SansSerifFont(8.25));
    button->SetColour(kButtonFace);
    // The index is captured by value, because the loop variable is gone by the time a click
    // arrives.
    connect(button, &QAbstractButton::clicked, this, [this, i] { t_.MenuActionClicked(i); });
    cmdAction_[i] = button;
  }
  Repaint();
}

FaceButton* SelectForm::CmdAction(int index) const {
  return index >= 0 && index < 15 ? cmdAction_[index] : nullptr;
}

void SelectForm::Repaint() {
  const MenuFace& f = t_.session.menu;
  // The height decides which rows fit: at the initial 240 the form ends where the second row
  // begins.
  setFixedSize(kWidth, f.height);
  const LabelFace* faces[4] = {&f.LblId, &f.LblNaam, &f.LblRes, &f.Lbl12b};
  QLabel* labels[4] = {lblId_, lblNaam_, lblRes_, lbl12b_};
  // Faces and labels are paired by position, so both arrays must keep the same order.
  for (int i = 0; i < 4; ++i) {
    labels[i]->setText(ScreenText(faces[i]->text));
    labels[i]->setVisible(faces[i]->visible);
  }
  for (int i = 0; i < 15; ++i) {
    const ButtonFace& b = f.CmdAction[i];
    FaceButton* button = cmdAction_[i];
    button->SetCaption(b.caption);
    button->setEnabled(b.enabled);
    button->setVisible(b.visible);
  }
  update();
}

}  // namespace quorim
