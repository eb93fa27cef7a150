// The logic headers come before any Qt header: Qt's "slots" keyword macro
// would otherwise clash with member names there.
#include "admin/admin_terminal.h"
#include "admin/season_dates.h"

#include "admin/lid_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "platform/form_look.h"
#include "platform/text_codec.h"

namespace quorim {

namespace {

constexpr int kWidth = 570;
constexpr int kHeight = 453;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 49;

// A Windows control shows its text up to the first NUL character.
QString Shown(const std::string& text) { return ToQString(text.substr(0, text.find('\0'))); }

// Captions wrap at blanks as on the original buttons.
QString WrappedCaption(const char* caption, const QFont& font, int width) {
  // Fills each line with as many words as fit. A single word wider than the width gets a line of
  // its own and is not broken.
  const QFontMetrics metrics(font);
  QStringList lines;
  QString current;
  for (const QString& word : QString(caption).split(QChar(' '), Qt::SkipEmptyParts)) {
    const QString candidate = current.isEmpty() ? word : current + ' ' + word;
    if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines << current;
      current = word;
    } else {
      current = candidate;
    }
  }
  lines << current;
  return lines.join('\n');
}

struct Place {
  int x, y, w, h;
};

// TxtCode, TxtNaam, TxtTouch, TxtVanaf, TxtTot, TxtDagvu, TxtTijdvu, TxtMaxaant
const char* const kBoxNames[kLidBoxCount] = {"TxtCode", "TxtNaam", "TxtTouch", "TxtVanaf",
                                             "TxtTot",  "TxtDagvu", "TxtTijdvu", "TxtMaxaant"};
// The index is the LidBox value. kBoxNames, boxes_, paintedBoxes_ and the boxTexts list in Repaint
// use the same order, so a change to one must be made in all of them.
const Place kBoxPlaces[kLidBoxCount] = {{288, 8, 73, 19},   {144, 40, 225, 19},  {144, 72, 225, 19},
                                        {144, 104, 121, 19}, {144, 136, 121, 19}, {368, 104, 49, 19},
                                        {368, 136, 49, 19},  {144, 224, 57, 19}};

const char* const kLabelNames[6] = {"LblLidnr", "LblGebraant", "LblReserv", "LblStatus", "LblPlay", "LblStplay"};
const Place kLabelPlaces[6] = {{144, 8, 57, 17},   {320, 224, 57, 17}, {144, 320, 153, 17},
                               {360, 320, 65, 17}, {144, 352, 153, 17}, {360, 352, 65, 17}};

struct Caption {
  const char* text;
  int x, y;
};
const Caption kCaptions[] = {
    {"Lidnummer", 24, 16},          {"Code", 232, 8},         {"Naam", 24, 48},
    {"Touchid", 24, 80},            {"Geldig vanaf", 24, 112}, {"Geldig tot", 24, 144},
    {"Dag vast uur:", 280, 104},    {"Tijdstip vast uur:", 272, 136}, {"Geldig op", 24, 176},
    {"Aantal maal geldig", 24, 232}, {"Aantal maal gebruikt", 216, 232}, {"Touchkey", 24, 264},
    {"Soort", 24, 296},             {"Status reservatie", 24, 328},  {"Status spelen", 24, 360},
};

// ChkDag i is bit i of PlayDays: 0 "Zo" .. 6 "Za".
const char* const kDayCaptions[7] = {"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};
// Monday to Thursday fill the upper row; Friday, Saturday and Sunday the lower one. Sunday is
// index 0 but stands last, at 272, 192.
const Place kDayPlaces[7] = {{272, 192, 49, 17}, {152, 168, 49, 17}, {216, 168, 49, 17}, {272, 168, 49, 17},
                             {328, 168, 49, 17}, {152, 192, 49, 17}, {216, 192, 49, 17}};

// OptSoort i is kind i; the widths reach to the next button.
const Place kKindPlaces[7] = {{0, 0, 0, 0},       {344, 288, 69, 17}, {272, 288, 69, 17}, {216, 288, 53, 17},
                              {144, 288, 69, 17}, {80, 288, 61, 17},  {416, 288, 69, 17}};

}  // namespace

// The font is set before the Build steps because adjustSize and WrappedCaption measure with it.
// Repaint comes last, as it reaches into the boxes, labels, choices and the CmdNieuw button that
// those steps create.
LidForm::LidForm(AdminTerminal& t, QWidget* parent)
    : PaintedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), t_(t) {
  setObjectName("FrmLid");
  setWindowTitle("Ledenbeheer");
  setModal(true);
  setFont(SansSerifFont(8.25));
  setFixedSize(kWidth, kHeight);
  BuildCaptions();
  BuildBoxes();
  BuildChoices();
  BuildButtons();
  Repaint();
}

void LidForm::BuildCaptions() {
  for (const Caption& c : kCaptions) {
    auto* label = new QLabel(c.text, this);
    label->move(c.x, c.y);
    label->adjustSize();
  }
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(kLabelNames[i]);
    const Place& p = kLabelPlaces[i];
    label->setGeometry(p.x, p.y, p.w, p.h);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    labels_[i] = label;
  }
  labels_[0]->setAutoFillBackground(true);
  labels_[0]->setBackgroundRole(QPalette::Base);
}

void LidForm::BuildBoxes() {
  for (int i = 0; i < kLidBoxCount; ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(kBoxNames[i]);
    const Place& p = kBoxPlaces[i];
    box->setGeometry(p.x, p.y, p.w, p.h);
    box->installEventFilter(this);
    // textEdited is not sent for setText, so painting a box does not mark it as pending. FocusIn
    // marks it too, but a button can clear that mark while the focus stays in the box; the next
    // edit then sets it again.
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      pendingBox_ = i;
      // The touch reader looks at what the touch box shows.
      if (i == static_cast<int>(LidBox::Touch)) {
        t_.admin.lid.TxtTouch = FromQString(text);
        // Recorded as painted at once, so the next Repaint finds no difference and does not call
        // setText, which would move the cursor while someone is typing.
        paintedBoxes_[i] = t_.admin.lid.TxtTouch;
      }
    });
    boxes_[i] = box;
  }
  Box(LidBox::Code)->setEchoMode(QLineEdit::Password);
  for (int i = 1; i < kLidBoxCount; ++i) setTabOrder(boxes_[i - 1], boxes_[i]);
}

void LidForm::BuildChoices() {
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(kDayCaptions[i], this);
    box->setObjectName(QString("ChkDag%1").arg(i));
    const Place& p = kDayPlaces[i];
    box->setGeometry(p.x, p.y, p.w, p.h);
    // clicked comes from the user and not from setChecked, so the Repaint below cannot set off
    // another click. It also puts the box back when the logic did not take the change.
    connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
      ClickWeekdayBox(t_, i, checked);
      Repaint();
    });
    chkDag_[i] = box;
  }
  chkTch_ = new QCheckBox(" Verplicht", this);
  chkTch_->setObjectName("ChkTch");
  chkTch_->setGeometry(152, 256, 81, 25);
  connect(chkTch_, &QCheckBox::clicked, this, [this](bool checked) {
    ClickTouchBox(t_, checked);
    Repaint();
  });
  // Kind 0 has no button, so the loops over optSoort_ start at 1.
  for (int i = 1; i <= 6; ++i) {
    auto* option = new QRadioButton(ToQString(KindCaption(i)), this);
    option->setObjectName(QString("OptSoort%1").arg(i));
    // The face decides which one is selected (a refused click changes nothing).
    option->setAutoExclusive(false);
    const Place& p = kKindPlaces[i];
    option->setGeometry(p.x, p.y, p.w, p.h);
    connect(option, &QRadioButton::clicked, this, [this, i] {
      ClickKindButton(t_, i);
      Repaint();
    });
    optSoort_[i] = option;
  }
}

QPushButton* LidForm::AddButton(const char* name, const char* caption, int x, int y, std::function<void()> click) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  button->setGeometry(x, y, kButtonWidth, kButtonHeight);
  button->setText(WrappedCaption(caption, font(), kButtonWidth - 8));
  // Buttons in a QDialog are auto-default, which would let Enter press one of them.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this, click = std::move(click)] {
    // A button used by its shortcut, such as the O of "&Opslaan", need not take the focus from a
    // text box. The typed text is therefore handed over first; otherwise the click would work on
    // the face without it. If the box was already left, nothing is pending and this does nothing.
    TakePendingBox();
    click();
    Repaint();
  });
  return button;
}

void LidForm::BuildButtons() {
  AddButton("CmdOpslaan", "&Opslaan", 16, 392, [this] { ClickOpslaan(t_); });
  AddButton("CmdWissen", "&Wissen", 96, 392, [this] { ClickWissen(t_); });
  AddButton("CmdVorig", "Vorig Record", 176, 392, [this] { ClickVorig(t_); });
  AddButton("CmdVolgend", "Volgend Record", 256, 392, [this] { ClickVolgend(t_); });
  // Kept in a member because Repaint shows and hides it.
  cmdNieuw_ = AddButton("CmdNieuw", "Nieuw Record", 336, 392, [this] { ClickNieuw(t_); });
  AddButton("CmdQuit", "Terug", 416, 392, [this] { ClickQuit(t_); });
  AddButton("Cmdbegin", kCaptionBegin, 464, 72, [this] { ClickSeasonButton(t_, SeasonButton::Begin); });
  AddButton("CmdEind1", kCaptionSeasonEnd, 464, 136, [this] { ClickSeasonButton(t_, SeasonButton::SeasonEnd); });
  AddButton("CmdEind2", kCaptionYearEnd, 464, 200, [this] { ClickSeasonButton(t_, SeasonButton::YearEnd); });
}

// Carries the face to the widgets, never the other way. It runs after each click, after a box is
// left and when the screen is shown, and can be entered again from its own setFocus call.
void LidForm::Repaint() {
  const LidFace& f = t_.admin.lid;
  const std::string* boxTexts[kLidBoxCount] = {&f.TxtCode,  &f.TxtNaam, &f.TxtTouch,  &f.TxtVanaf,
                                               &f.TxtTot,   &f.TxtDagvu, &f.TxtTijdvu, &f.TxtMaxaant};
  // Only what the logic changed is painted: a box being typed in keeps its text.
  for (int i = 0; i < kLidBoxCount; ++i) {
    if (paintedBoxes_[i] == *boxTexts[i]) continue;
    // The whole text is remembered, while the box shows only the part before the first NUL.
    // Comparing with what the box shows would repaint a NUL-padded text each time.
    paintedBoxes_[i] = *boxTexts[i];
    boxes_[i]->setText(Shown(*boxTexts[i]));
  }
  const std::string* labelTexts[6] = {&f.LblLidnr, &f.LblGebraant, &f.LblReserv,
                                      &f.LblStatus, &f.LblPlay,     &f.LblStplay};
  for (int i = 0; i < 6; ++i) {
    if (paintedLabels_[i] == *labelTexts[i]) continue;
    paintedLabels_[i] = *labelTexts[i];
    labels_[i]->setText(Shown(*labelTexts[i]));
  }
  // Set without comparing: Qt has already toggled the clicked button itself, so only the face
  // knows the right state.
  for (int i = 0; i < 7; ++i) chkDag_[i]->setChecked(f.ChkDag[i]);
  chkTch_->setChecked(f.ChkTch);
  for (int i = 1; i <= 6; ++i) optSoort_[i]->setChecked(f.OptSoort[i]);
  cmdNieuw_->setVisible(f.CmdNieuwVisible);
  // A counter rather than the box number, so that a second request for the same box counts as
  // well: FocusBox 2 with the count going from 4 to 5 moves the focus there again.
  if (f.FocusRequests != paintedFocusRequests_) {
    // Stored before setFocus, because moving the focus can run LeaveBox and with it a nested
    // Repaint, which must not see the same request as new.
    paintedFocusRequests_ = f.FocusRequests;
    if (f.FocusBox >= 0 && f.FocusBox < kLidBoxCount) boxes_[f.FocusBox]->setFocus(Qt::OtherFocusReason);
  }
}

// An empty entry differs from any text, even an empty one, so the next Repaint writes every box
// and label.
void LidForm::ForgetPainted() {
  for (auto& painted : paintedBoxes_) painted.reset();
  for (auto& painted : paintedLabels_) painted.reset();
}

void LidForm::showEvent(QShowEvent* event) {
  PaintedDialog::showEvent(event);
  if (QWidget* owner = parentWidget()) {
    const QRect area = owner->window()->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  // Text left over from an earlier showing must not reach the logic. Old focus requests are marked
  // as done before ActivateMemberScreen, so one that it makes itself still counts in the Repaint
  // that follows.
  pendingBox_ = -1;
  paintedFocusRequests_ = t_.admin.lid.FocusRequests;
  ForgetPainted();
  ActivateMemberScreen(t_);
  Repaint();
}

void LidForm::keyPressEvent(QKeyEvent* event) {
  // Only "Terug" leaves the screen: the action menu waits for its OK flag.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  PaintedDialog::keyPressEvent(event);
}

// Refuses a close from the window system, which would otherwise get past the rule that holds for
// Escape.
void LidForm::closeEvent(QCloseEvent* event) { event->ignore(); }

int LidForm::BoxIndex(const QObject* watched) const {
  for (int i = 0; i < kLidBoxCount; ++i) {
    if (boxes_[i] == watched) return i;
  }
  return -1;
}

// Returning true swallows the event, false lets the box handle it. Only key presses can be
// swallowed here; focus events are noted and passed on.
bool LidForm::eventFilter(QObject* watched, QEvent* event) {
  const int index = BoxIndex(watched);
  if (index < 0) return PaintedDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return TypeInBox(index, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      // Marked on entry, so leaving the box runs its rule even when nothing was typed.
      pendingBox_ = index;
      break;
    case QEvent::FocusOut: {
      // Another window taking the focus is not leaving the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) LeaveBox(index);
      break;
    }
    default:
      break;
  }
  return PaintedDialog::eventFilter(watched, event);
}

// Asks the logic about each printable key and Enter before the box sees it. Depending on the
// answer the key is typed as it is, replaced by another character, used to move the focus, or
// dropped.
bool LidForm::TypeInBox(int index, QKeyEvent* key) {
  int code = -1;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    code = 13;
  } else if (!key->text().isEmpty()) {
    // Unsigned, so character codes above 127 stay positive and are not taken for editing keys.
    // Control codes such as Backspace (8) and Delete (127) leave code at -1.
    const unsigned char c = static_cast<unsigned char>(FromQString(key->text().left(1))[0]);
    if (c >= 32 && c != 127) code = c;
  }
  if (code < 0) return false;  // editing keys (Backspace, arrows, ...) as usual
  const KeyResult result = TypeKey(t_, static_cast<LidBox>(index), code);
  switch (result.effect) {
    case KeyEffect::Type:
      // An unchanged character is left to the box itself. A changed one is inserted here and the
      // key swallowed, or both would appear.
      if (result.code == code) return false;
      boxes_[index]->insert(ToQString(std::string(1, static_cast<char>(result.code))));
      pendingBox_ = index;
      return true;
    case KeyEffect::FocusMoved:
      // Repaint is what carries out the focus request in the face.
      Repaint();
      return true;
    case KeyEffect::Discard:
      return true;
  }
  return true;
}

void LidForm::LeaveBox(int index) {
  // Both losing the focus and pressing a button lead here. The mark is cleared before the logic is
  // called, so the rule runs once even if Repaint moves the focus and brings a FocusOut for the
  // same box.
  if (pendingBox_ != index) return;
  pendingBox_ = -1;
  // Read from the widget, because apart from the touch box the typed text has not reached the face
  // before this point.
  LeaveTextBox(t_, static_cast<LidBox>(index), FromQString(boxes_[index]->text()));
  paintedBoxes_[index].reset();  // the box shows the rule's result even when the face kept its text
  Repaint();
}

void LidForm::TakePendingBox() {
  if (pendingBox_ >= 0) LeaveBox(pendingBox_);
}

}  // namespace quorim
