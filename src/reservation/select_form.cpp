#include "reservation/select_form.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "core/terminal.h"
#include "platform/text_codec.h"
#include "reservation/action_menu.h"

namespace quorim {

namespace {

constexpr int kWidth = 615;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 57;

// MS Sans Serif at a point size, drawn with Liberation Sans at 96 dpi.
QFont FormFont(double points) {
  QFont font("Liberation Sans");
  font.setPixelSize(static_cast<int>(points * 96.0 / 72.0 + 0.5));
  return font;
}

// Button captions wrap at word boundaries as on the original buttons; a
// carriage return starts a new line.
QString WrappedCaption(const std::string& caption, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  QStringList out;
  for (const QString& line : ToQString(caption).split(QChar('\r'))) {
    QString current;
    for (const QString& word : line.split(QChar(' '), Qt::KeepEmptyParts)) {
      const QString candidate = current.isEmpty() ? word : current + ' ' + word;
      if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
        out << current;
        current = word;
      } else {
        current = candidate;
      }
    }
    out << current;
  }
  return out.join('\n');
}

struct Place {
  int left, top;
};

// CmdAction 0..14: first row 0-4, second row 5, 6, 7, 13, 14, third row 8-12.
Place ButtonPlace(int index) {
  static const int lefts[5] = {40, 152, 264, 376, 488};
  if (index <= 4) return {lefts[index], 152};
  if (index <= 7) return {lefts[index - 5], 240};
  if (index >= 13) return {lefts[index - 10], 240};
  return {lefts[index - 8], 328};
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h, bool centred) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(x, y, w, h);
  label->setFont(FormFont(13.5));
  label->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
  return label;
}

}  // namespace

SelectForm::SelectForm(Terminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), t_(t) {
  setObjectName("FrmSelect");
  setModal(true);
  lblId_ = MakeLabel(this, "LblId", 32, 24, 153, 24, true);
  lblNaam_ = MakeLabel(this, "LblNaam", 197, 24, 388, 24, true);
  lblRes_ = MakeLabel(this, "LblRes", 32, 72, 549, 24, false);
  lbl12b_ = MakeLabel(this, "Lbl12b", 32, 112, 97, 24, false);
  for (int i = 0; i < 15; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString("CmdAction%1").arg(i));
    const Place p = ButtonPlace(i);
    button->setGeometry(p.left, p.top, kButtonWidth, kButtonHeight);
    button->setFont(FormFont(8.25));
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QPushButton::clicked, this, [this, i] { ClickMenuAction(t_, i); });
    cmdAction_[i] = button;
  }
  Repaint();
}

QPushButton* SelectForm::CmdAction(int index) const {
  return index >= 0 && index < 15 ? cmdAction_[index] : nullptr;
}

void SelectForm::Repaint() {
  const MenuFace& f = t_.session.menu;
  setFixedSize(kWidth, f.height);
  const LabelFace* faces[4] = {&f.LblId, &f.LblNaam, &f.LblRes, &f.Lbl12b};
  QLabel* labels[4] = {lblId_, lblNaam_, lblRes_, lbl12b_};
  for (int i = 0; i < 4; ++i) {
    labels[i]->setText(ToQString(faces[i]->text));
    labels[i]->setVisible(faces[i]->visible);
  }
  for (int i = 0; i < 15; ++i) {
    const ButtonFace& b = f.CmdAction[i];
    QPushButton* button = cmdAction_[i];
    button->setText(WrappedCaption(b.caption, button->font(), kButtonWidth - 8));
    button->setEnabled(b.enabled);
    button->setVisible(b.visible);
  }
  update();
}

}  // namespace quorim
