/*
 * Shows the settings dialog as a frameless modal window with twelve self-painted buttons, numbered
 * as ClickSettingsAction expects. A click passes its number on, which may change the shared
 * settingsFace, and Repaint then copies that face into the buttons. The form keeps no settings of
 * its own, so a change made to the face elsewhere needs a Repaint before it shows.
 */
#include "admin/systeem_form.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <qdrawutil.h>

#include <optional>

#include "admin/admin_terminal.h"
#include "admin/settings_dialog.h"
#include "platform/form_look.h"

namespace quorim {

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 282;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 57;
// The frame encloses the buttons: the last column ends at 336 + 81 = 417 and the last row at 184 +
// 57 = 241, inside 432 and 272.
constexpr int kFrameLeft = 8, kFrameTop = 8, kFrameRight = 432, kFrameBottom = 272;

struct Place {
  int left, top;
};
// CmdAction 0..11: three rows of four.
constexpr Place kPlaces[12] = {{24, 40},  {128, 40},  {232, 40},  {336, 40},
                               {24, 112}, {128, 112}, {232, 112}, {336, 112},
                               {24, 184}, {128, 184}, {232, 184}, {336, 184}};

// A button in the graphical style: its own background colour, or the
// system's button face when it has none, so that a choice can show green.
class GraphicalButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  void SetFaceColour(std::optional<QColor> colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    update();
  }

 protected:
  // Paints the whole button without calling the base class, so the focus, pressed and disabled
  // looks have to be drawn here as well.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QBrush fill(colour_.value_or(palette().color(QPalette::Button)));
    qDrawWinButton(&painter, rect(), palette(), isDown(), &fill);
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    if (hasFocus()) {
      painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
      painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.setFont(font());
    // The caption moves one pixel right and down while the button is pressed.
    const QRect textArea = isDown() ? inner.translated(1, 1) : inner;
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text());
  }

 private:
  std::optional<QColor> colour_;
};

}  // namespace

SysteemForm::SysteemForm(AdminTerminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), t_(t) {
  setObjectName("FrmSysteem");
  setModal(true);
  setFixedSize(kWidth, kHeight);
  for (int i = 0; i < 12; ++i) {
    // The form is the parent and deletes the buttons; cmdAction_ only refers to them.
    auto* button = new GraphicalButton(this);
    button->setObjectName(QString("CmdAction%1").arg(i));
    button->setGeometry(kPlaces[i].left, kPlaces[i].top, kButtonWidth, kButtonHeight);
    button->setFont(SansSerifFont(8.25));
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QPushButton::clicked, this, [this, i] {
      // "Done" and "Shutdown" may take this dialog away before the click returns.
      QPointer<SysteemForm> self(this);
      ClickSettingsAction(t_, i);
      // self turns null when the form is deleted during the click, and then no member may be
      // touched.
      if (self) Repaint();
    });
    cmdAction_[i] = button;
  }
  Repaint();
}

QPushButton* SysteemForm::CmdAction(int index) const {
  return index >= 0 && index < 12 ? cmdAction_[index] : nullptr;
}

void SysteemForm::Repaint() {
  const SettingsFace& f = t_.admin.settingsFace;
  for (int i = 0; i < 12; ++i) {
    const ButtonFace& b = f.CmdAction[i];
    // The cast holds because the constructor puts nothing but GraphicalButton objects into
    // cmdAction_.
    auto* button = static_cast<GraphicalButton*>(cmdAction_[i]);
    button->setText(ScreenText(b.caption));
    button->SetFaceColour(f.SystemFace[i] ? std::nullopt : std::optional<QColor>(ToQColor(b.colour)));
    button->setEnabled(b.enabled);
    button->setVisible(b.visible);
  }
  update();
}

void SysteemForm::paintEvent(QPaintEvent* event) {
  // The base paints first so that the frame lines stay on top.
  PaintedDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(kFrameLeft, kFrameTop, kFrameRight, kFrameTop);
  painter.drawLine(kFrameRight, kFrameTop, kFrameRight, kFrameBottom);
  painter.drawLine(kFrameRight, kFrameBottom, kFrameLeft, kFrameBottom);
  painter.drawLine(kFrameLeft, kFrameBottom, kFrameLeft, kFrameTop);
}

}  // namespace quorim
