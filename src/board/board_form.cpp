/*
 * Builds the fixed 640 by 480 window of the board and keeps its widgets equal to the face that the
 * logic writes. The constructor makes the controls and timers and paints once; AttachTo then gives
 * the host the repaint, the focus and four of the timers, and Start sets the one-second timer
 * going. Clicks and ticks go out to free functions that take the terminal. What they change comes
 * back through t_.board.face, which Repaint copies into the widgets.
 */
#include "board/board_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "admin/backup.h"
#include "board/board_screen.h"
#include "board/board_terminal.h"
#include "board/court_taps.h"
#include "board/login.h"
#include "platform/face_button.h"
#include "platform/form_look.h"
#include "platform/qt_ui_host.h"
#include "touch/touch_reader.h"

namespace quorim {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Court buttons are 121 wide on columns 120 apart, so neighbours overlap by one pixel. Rows are 72
// apart for a height of 70, and the last one ends at 478 of the 480 available.
constexpr std::array<int, 4> kCourtX{64, 184, 304, 424};
constexpr std::array<int, 6> kRowY{48, 120, 192, 264, 336, 408};
constexpr std::array<int, 4> kCaptionX{66, 184, 304, 440};
constexpr std::array<int, 6> kSideY{56, 128, 200, 272, 344, 416};

// Every refresh of the board copies its whole face: a label's text is only
// converted when it differs from what the label shows.
void SetLabel(QLabel* label, std::string& shown, const LabelFace& face) {
  // A new label's remembered text starts empty, so an empty face text leaves that label untouched.
  if (face.text != shown) {
    shown = face.text;
    const QString text = ScreenText(face.text);
    if (label->text() != text) label->setText(text);
  }
  // While the form itself is hidden, isVisible() is false for its children. isVisibleTo the parent
  // gives the child's own flag, so the comparison also holds before the form is shown.
  if (label->isVisibleTo(label->parentWidget()) != face.visible) label->setVisible(face.visible);
}

void SetButton(FaceButton* button, const ButtonFace& face) {
  button->SetColour(face.colour);
  button->SetCaption(face.caption);
  if (button->isEnabled() != face.enabled) button->setEnabled(face.enabled);
  if (button->isVisibleTo(button->parentWidget()) != face.visible) button->setVisible(face.visible);
}

}  // namespace

BoardForm::BoardForm(BoardTerminal& t, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), t_(t) {
  setObjectName("Form1");
  setWindowTitle("Quorim reservatie");
  setFixedSize(kWidth, kHeight);
  UseFormBackground(this, kWindowBackground);
  // The controls come before the repaint, which goes through their pointers without a null test.
  BuildControls();
  BuildTimers();
  Repaint();
}

void BoardForm::BuildControls() {
  lblDspdatum_ = MakeLabel(this, "LblDspdatum", QRect(112, 8, 416, 20), ArialFont(12, true),
                           Qt::AlignHCenter | Qt::AlignTop);
  QPalette navy = lblDspdatum_->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  lblDspdatum_->setPalette(navy);

  lblUur_ = MakeLabel(this, "LblUur", QRect(552, 16, 71, 28), ArialFont(15.75, true), Qt::AlignCenter);
  QPalette clock = lblUur_->palette();
  clock.setColor(QPalette::Window, QColor(224, 224, 224));
  clock.setColor(QPalette::WindowText, QColor(255, 0, 0));
  lblUur_->setPalette(clock);
  // A label does not paint its own background by default; without this the grey Window colour
  // would not show.
  lblUur_->setAutoFillBackground(true);
  lblUur_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblUur_->setLineWidth(1);

  lblRec_ =
      MakeLabel(this, "LblRec", QRect(16, 16, 49, 17), SansSerifFont(8.25), Qt::AlignLeft | Qt::AlignTop);
  lblRec_->hide();

  for (int c = 0; c < 4; ++c) {
    label4_[c] = MakeLabel(this, QString("Label4_%1").arg(c), QRect(kCaptionX[c], 28, 113, 17),
                           SansSerifFont(9.75), Qt::AlignHCenter | Qt::AlignTop);
  }
  // Each row has two time labels, number r and, 16 pixels lower, number r + 6: row 1 has label 1
  // at 136 and label 7 at 152.
  for (int r = 0; r < 6; ++r) {
    lblTime_[r] = MakeLabel(this, QString("LblTime_%1").arg(r), QRect(8, 64 + 72 * r, 49, 20),
                            SansSerifFont(12), Qt::AlignLeft | Qt::AlignTop);
    lblTime_[r + 6] = MakeLabel(this, QString("LblTime_%1").arg(r + 6), QRect(8, 80 + 72 * r, 49, 20),
                                SansSerifFont(12), Qt::AlignLeft | Qt::AlignTop);
  }

  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Buttons count along the rows, so index % 4 gives the court back: row 2, column 3 is button
      // 11, court 3.
      const int index = r * 4 + c;
      auto* button = new FaceButton(this);
      button->setObjectName(QString("CmdTerrein_%1").arg(index));
      button->setGeometry(kCourtX[c], kRowY[r], 121, 70);
      button->setFont(SansSerifFont(9));
      connect(button, &QAbstractButton::clicked, this, [this, index] {
        // ClickCourt does not look at a waiting request itself, so the tap is dropped here.
        // ClickSideButton makes that test on its own.
        if (!t_.linkState.RequestPending) ClickCourt(t_, index);
      });
      cmdTerrein_[index] = button;
    }
  }
  for (int i = 0; i < 6; ++i) {
    auto* button = new FaceButton(this);
    button->setObjectName(QString("CmdDo_%1").arg(i));
    button->setGeometry(560, kSideY[i], 73, 57);
    button->setFont(SansSerifFont(8.25));
    connect(button, &QAbstractButton::clicked, this, [this, i] { ClickSideButton(t_, i); });
    cmdDo_[i] = button;
  }
}

void BoardForm::BuildTimers() {
  // Makes a timer without starting it. Timer numbers count from 1 and the array from 0, hence the
  // number - 1.
  auto make = [this](int number, int interval, bool singleShot, std::function<void()> work) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString("Timer%1").arg(number));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    connect(timer, &QTimer::timeout, this, std::move(work));
    timers_[number - 1] = timer;
  };
  make(1, 1000, false, [this] { OneSecondTick(t_); });
  make(2, 200, false, [this] { BackupStep(t_); });
  make(3, 200, false, [this] { RestoreStep(t_); });
  make(4, 200, false, [this] {
    if (!t_.settings.ClientMode) PollTouchReader(t_);
  });
  // A single shot: it fires once, 10 ms after a start, and must be started again for the next
  // login.
  make(5, 10, true, [this] { TouchLoginTimer(t_); });
}

// The callbacks hold this and the timers are children of the form, so what is registered here is
// valid only as long as the form lives.
void BoardForm::AttachTo(QtUiHost& host) {
  host.RegisterBoard(
      this, [this] { Repaint(); }, [this] { cmdDo_[0]->setFocus(); });
  host.RegisterTimer(TimerId::Backup, timers_[1]);
  host.RegisterTimer(TimerId::Restore, timers_[2]);
  host.RegisterTimer(TimerId::TouchPoll, timers_[3]);
  host.RegisterTimer(TimerId::TouchLogin, timers_[4]);
}

void BoardForm::Start() { timers_[0]->start(); }

void BoardForm::CentreOnScreen() {
  if (!isWindow()) return;  // a letter box centres it
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // The screen's own left and top are added because a second screen need not begin at 0. On a 1920
  // by 1080 screen at the origin the board lands at 640, 300.
  move(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
}

void BoardForm::Repaint() {
  const BoardFace& f = t_.board.face;
  for (std::size_t i = 0; i < cmdTerrein_.size(); ++i) SetButton(cmdTerrein_[i], f.CmdTerrein[i]);
  for (std::size_t i = 0; i < cmdDo_.size(); ++i) SetButton(cmdDo_[i], f.CmdDo[i]);
  for (std::size_t i = 0; i < label4_.size(); ++i) SetLabel(label4_[i], shownText_[label4_[i]], f.Label4[i]);
  for (std::size_t i = 0; i < lblTime_.size(); ++i)
    SetLabel(lblTime_[i], shownText_[lblTime_[i]], f.LblTime[i]);
  SetLabel(lblDspdatum_, shownText_[lblDspdatum_], f.LblDspdatum);
  SetLabel(lblUur_, shownText_[lblUur_], f.LblUur);
  SetLabel(lblRec_, shownText_[lblRec_], f.LblRec);
}

// This and the lookups below give nullptr for an index outside the array, so a caller with an
// unchecked index must test the result.
FaceButton* BoardForm::CmdTerrein(int index) const {
  return index >= 0 && index < 24 ? cmdTerrein_[static_cast<std::size_t>(index)] : nullptr;
}
FaceButton* BoardForm::CmdDo(int index) const {
  return index >= 0 && index < 6 ? cmdDo_[static_cast<std::size_t>(index)] : nullptr;
}
QLabel* BoardForm::Label4(int index) const {
  return index >= 0 && index < 4 ? label4_[static_cast<std::size_t>(index)] : nullptr;
}
QLabel* BoardForm::LblTime(int index) const {
  return index >= 0 && index < 12 ? lblTime_[static_cast<std::size_t>(index)] : nullptr;
}
// Takes the timer's number, 1 to 5, not an array index.
QTimer* BoardForm::Timer(int number) const {
  return number >= 1 && number <= 5 ? timers_[static_cast<std::size_t>(number - 1)] : nullptr;
}

void BoardForm::paintEvent(QPaintEvent*) { DrawFrameLine(this); }

}  // namespace quorim
