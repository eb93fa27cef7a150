// FrmKeynum and FrmInfo on screen: layout, fonts, clicks and keys while they
// are shown modally through the Qt UI host.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "board/board_form.h"
#include "board/board_screen.h"
#include "board/info_form.h"
#include "board/keynum_form.h"
#include "core/computer_clock.h"
#include "core/dialogs.h"
#include "platform/face_button.h"
#include "platform/qt_ui_host.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

// Builds a real terminal on the Qt host. The host must exist before the terminal that is given its
// address, and both forms must be registered before AskKeypad or ShowMessage can bring them up.
struct Dialogs {
  Dialogs() : clock({2013, 4, 10, 14, 5, 0}) {
    Services services;
    services.computerClock = &clock;
    services.ui = &ui;
    t = std::make_unique<Terminal>(services);
    t->settings.DataDirectory = dir.path();
    board = std::make_unique<BoardForm>(*t);
    board->AttachTo(ui);
    keynum = std::make_unique<KeynumForm>(*t, board.get());
    info = std::make_unique<InfoForm>(*t, board.get());
    ui.Register(Dialog::Keypad, keynum.get());
    ui.Register(Dialog::Info, info.get());
    board->show();
  }
  // Runs once the modal dialog is up; a safety net hides it after a while.
  void WhileShown(QWidget* dialog, std::function<void()> action) {
    // The zero timer fires only when an event loop runs, here the one of the modal dialog.
    // WhileShown must therefore be called before the blocking AskKeypad or ShowMessage, and the
    // action runs inside that call.
    QTimer::singleShot(0, dialog, std::move(action));
    // Without this an action that fails to close its dialog would hang the test; hidden after
    // three seconds, the call returns and the checks can fail. The dialog is the timer's context,
    // so a destroyed dialog is not touched.
    QTimer::singleShot(3000, dialog, [dialog] { dialog->hide(); });
  }

  // Declaration order matters: members are destroyed in reverse, so the forms go before the
  // terminal they refer to, and the terminal before the host and clock whose addresses it was
  // given.
  testing::TempDir dir;
  ManualClock clock;
  QtUiHost ui;
  std::unique_ptr<Terminal> t;
  std::unique_ptr<BoardForm> board;
  std::unique_ptr<KeynumForm> keynum;
  std::unique_ptr<InfoForm> info;
};

TEST(KeynumFormTest, Layout) {
  Dialogs d;
  KeynumForm& k = *d.keynum;
  EXPECT_EQ(k.size(), QSize(377, 408));
  EXPECT_TRUE(k.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(k.LblInfo()->pos(), QPoint(54, 32));
  EXPECT_EQ(k.LblInfo()->width(), 277);
  EXPECT_EQ(k.LblDisp()->geometry(), QRect(56, 80, 273, 33));
  struct Key {
    int index, x, y, w;
    const char* caption;
  };
  // The keys sit on a grid of 72 by 64 pixels starting at (56, 136). OK spans two columns, so its
  // width is 72 + 57 = 129 and it ends at 329, level with the right edge of the display (56 +
  // 273).
  const Key keys[] = {{7, 56, 136, 57, "7"},    {9, 200, 136, 57, "9"},   {14, 272, 136, 57, "CLR"},
                      {12, 272, 200, 57, "+"},  {1, 56, 264, 57, "1"},    {13, 272, 264, 57, "-"},
                      {10, 56, 328, 57, "."},   {0, 128, 328, 57, "0"},   {11, 200, 328, 129, "OK"}};
  for (const Key& key : keys) {
    EXPECT_EQ(k.CmdKey(key.index)->geometry(), QRect(key.x, key.y, key.w, 49)) << key.caption;
    EXPECT_EQ(k.CmdKey(key.index)->text(), key.caption);
  }
  EXPECT_EQ(k.LblInfo()->font().pixelSize(), 18);
  EXPECT_TRUE(k.LblInfo()->font().bold());
  EXPECT_EQ(k.LblDisp()->font().pixelSize(), 24);
  EXPECT_EQ(k.CmdKey(5)->font().pixelSize(), 18);
  EXPECT_EQ(k.CmdKey(13)->font().pixelSize(), 32);
  EXPECT_EQ(k.CmdKey(10)->font().pixelSize(), 32);
  const QImage image = k.grab().toImage();
  EXPECT_EQ(image.pixelColor(60, 85), QColor(255, 255, 255));  // the display
  EXPECT_EQ(image.pixelColor(0, 200), QColor(0, 0, 0));        // frame line
}

// CLR takes off one character, not the whole entry: 1, 2, 3, CLR leaves "12". The label shows a
// star for each character while KeypadEntry keeps the real digits.
TEST(KeynumFormTest, MaskedCodeFromButtonsThenOk) {
  Dialogs d;
  KeynumForm& k = *d.keynum;
  QString shown, prompt;
  bool focusOnOk = false;
  d.WhileShown(&k, [&] {
    focusOnOk = k.focusWidget() == k.CmdKey(11);
    for (int i : {1, 2, 3}) QTest::mouseClick(k.CmdKey(i), Qt::LeftButton);
    QTest::mouseClick(k.CmdKey(14), Qt::LeftButton);
    QTest::mouseClick(k.CmdKey(13), Qt::LeftButton);  // no "-" for codes
    shown = k.LblDisp()->text();
    prompt = k.LblInfo()->text();
    QTest::mouseClick(k.CmdKey(11), Qt::LeftButton);
  });
  // The action above runs within this call, so the values it captured can be checked only
  // afterwards.
  EXPECT_TRUE(AskKeypad(*d.t, "Geef uw geheim codenummer:", kKeypadMasked));
  EXPECT_EQ(d.t->dialogs.KeypadEntry, "12");
  EXPECT_EQ(shown, "**");
  EXPECT_EQ(prompt, "Geef uw geheim codenummer:");
  EXPECT_TRUE(focusOnOk);
  EXPECT_FALSE(k.isVisible());
}

// Keys are sent to the focused OK button, where Qt would by default take a space as a click. Of
// the eleven characters typed the last exceeds the limit of ten and is dropped; Backspace then
// shortens "01-02-2013" to "01-02-201". Return confirms even this incomplete date, so the keypad
// itself does not check it.
TEST(KeynumFormTest, KeyboardReachesTheFormBeforeTheButtons) {
  Dialogs d;
  KeynumForm& k = *d.keynum;
  QString shown;
  bool stillShownAfterEscape = false;
  d.WhileShown(&k, [&] {
    QTest::keyClicks(k.CmdKey(11), "01-02-20131");  // the focus is on OK
    QTest::keyClick(k.CmdKey(11), Qt::Key_Backspace);
    QTest::keyClick(k.CmdKey(11), Qt::Key_Space);  // not a click of OK
    QTest::keyClick(&k, Qt::Key_Escape);           // there is no cancel
    stillShownAfterEscape = k.isVisible();
    shown = k.LblDisp()->text();
    QTest::keyClick(k.CmdKey(11), Qt::Key_Return);
  });
  EXPECT_TRUE(AskKeypad(*d.t, "Datum:", kKeypadDate));
  EXPECT_EQ(d.t->dialogs.KeypadEntry, "01-02-201");
  EXPECT_EQ(shown, "01-02-201");
  EXPECT_TRUE(stillShownAfterEscape);
}

// AskKeypad returns false although a digit was entered, so a caller must go by the result and not
// by whether the entry is empty.
TEST(KeynumFormTest, IdleLogoutHidesTheKeypadUnconfirmed) {
  Dialogs d;
  d.t->session.BoardClickMode = kClickLogin;
  d.WhileShown(d.keynum.get(), [&] {
    QTest::mouseClick(d.keynum->CmdKey(4), Qt::LeftButton);
    IdleLogout(*d.t);
  });
  EXPECT_FALSE(AskKeypad(*d.t, "Geef uw lidnummer:", kKeypadDigits));
  EXPECT_FALSE(d.keynum->isVisible());
}

TEST(InfoFormTest, LayoutAndOk) {
  Dialogs d;
  InfoForm& f = *d.info;
  EXPECT_EQ(f.size(), QSize(440, 209));
  EXPECT_EQ(f.CmdOk()->geometry(), QRect(176, 112, 97, 57));
  // Only position and width are fixed for this label; its height follows the text, as the end of
  // the test checks.
  EXPECT_EQ(f.LblInfo()->pos(), QPoint(32, 32));
  EXPECT_EQ(f.LblInfo()->width(), 377);
  EXPECT_EQ(f.LblInfo()->font().pixelSize(), 24);
  QString text;
  int oneLine = 0, twoLines = 0;
  d.WhileShown(&f, [&] {
    text = f.LblInfo()->text();
    twoLines = f.LblInfo()->height();
    QTest::mouseClick(f.CmdOk(), Qt::LeftButton);
  });
  EXPECT_TRUE(ShowMessage(*d.t, TwoLines("U kunt maar op", "1 terrein spelen.")));
  // TwoLines joins its parts with \r, and the form shows that as \n so that the label breaks the
  // line.
  EXPECT_EQ(text, "U kunt maar op\n1 terrein spelen.");
  d.WhileShown(&f, [&] {
    oneLine = f.LblInfo()->height();
    QTest::keyClick(f.CmdOk(), Qt::Key_Return);
  });
  EXPECT_TRUE(ShowMessage(*d.t, "Onbekende sleutel."));
  EXPECT_GT(twoLines, oneLine);  // the label grows downwards
}

TEST(InfoFormTest, HiddenByTheIdleLogoutStaysUnconfirmed) {
  Dialogs d;
  d.t->session.BoardClickMode = kClickReserve;
  // Starts at the failing value, so the test cannot pass if the action never runs.
  bool escapeClosed = true;
  d.WhileShown(d.info.get(), [&] {
    // Escape is tried first and must leave the dialog up; only the idle logout that follows takes
    // it down, and ShowMessage then reports false.
    QTest::keyClick(d.info.get(), Qt::Key_Escape);
    escapeClosed = !d.info->isVisible();
    IdleLogout(*d.t);
  });
  EXPECT_FALSE(ShowMessage(*d.t, "Annulatie komt te laat."));
  EXPECT_FALSE(escapeClosed);
  EXPECT_FALSE(d.t->dialogs.InfoConfirmed);
}

}  // namespace
}  // namespace quorim
