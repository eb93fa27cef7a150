// Form1 on screen: places, fonts, captions and colours as the face says, and
// clicks of the side buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <vector>

#include "board/board_form.h"
#include "board/board_screen.h"
#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "platform/face_button.h"
#include "platform/qt_ui_host.h"
#include "reservation/board_render.h"
#include "support/board_on_screen.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::TempDir;

// Puts the real board form over a test terminal and compares what Qt shows, down to single pixels,
// with what the terminal's data calls for. A test calls Book for its reservations and then Load,
// which saves the day, runs the load step, sets the captions and shows the form. After that it
// clicks buttons or calls the terminal's functions and reads the widgets again. The board starts
// at slot 26, 13:00, with half-hour rows, so a booking is on button (slot - 26) * 4 + court.
struct Screen : testing::BoardOnScreen {
  Screen() : BoardOnScreen(26, true) {
    // The form works on the terminal t, which belongs to the base. Attaching it to ui is what lets
    // timer, focus and refresh requests reach its widgets.
    form = std::make_unique<BoardForm>(*t);
    form->AttachTo(ui);
  }
  // Courts count from 0 and have four player places each: court 1 begins at Players[4]. The holder
  // takes the first place and the other three stay as they were.
  void Book(int slot, int court, int16 status, int holder, const std::string& name) {
    SetField(t->Members[holder].Name, name);
    t->Members[holder].Kind = kMember;
    t->Day[slot].Status[court] = status;
    t->Day[slot].Players[court * 4] = static_cast<int16>(holder);
  }
  // Bookings must be made before this call. The day is saved under its date with the month first,
  // so 04-10-2013 is 10 April. ASSERT needs a void function and leaves only Load when it fails,
  // not the test that called it.
  void Load() {
    ASSERT_TRUE(SaveDay(*t, "04-10-2013"));
    BoardLoadStep(*t);
    SetCourtCaptions(*t);
    form->show();
  }
  // Renders the widget into an image; x and y count from the widget's own corner, not the
  // window's.
  QColor Pixel(QWidget* w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }

  // Declared in the derived struct, so it is destroyed before the base and the terminal it refers
  // to.
  std::unique_ptr<BoardForm> form;
};

TEST(BoardFormTest, ControlsAtTheirPlaces) {
  Screen s;
  BoardForm& f = *s.form;
  EXPECT_EQ(f.size(), QSize(640, 480));
  EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(f.windowTitle(), "Quorim reservatie");
  // Columns are 120 apart and buttons 121 wide, so neighbours share one pixel column; rows are 72
  // apart and 70 high, which leaves two pixels between them.
  const int courtX[] = {64, 184, 304, 424};
  const int rowY[] = {48, 120, 192, 264, 336, 408};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(f.CmdTerrein(r * 4 + c)->geometry(), QRect(courtX[c], rowY[r], 121, 70));
    }
    EXPECT_EQ(f.CmdDo(r)->geometry(), QRect(560, 56 + 72 * r, 73, 57));
    // Each row has two time labels, r above and r + 6 sixteen pixels lower: row 0 has labels 0 and
    // 6, at y 64 and 80.
    EXPECT_EQ(f.LblTime(r)->geometry(), QRect(8, 64 + 72 * r, 49, 20));
    EXPECT_EQ(f.LblTime(r + 6)->geometry(), QRect(8, 80 + 72 * r, 49, 20));
  }
  const int captionX[] = {66, 184, 304, 440};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(f.Label4(c)->pos(), QPoint(captionX[c], 28));
  EXPECT_EQ(f.LblDspdatum()->pos(), QPoint(112, 8));
  EXPECT_EQ(f.LblDspdatum()->width(), 416);
  EXPECT_EQ(f.LblUur()->geometry(), QRect(552, 16, 71, 28));
  EXPECT_EQ(f.LblRec()->geometry(), QRect(16, 16, 49, 17));
  // One past the last of the 24 courts gives a null pointer instead of a read outside the array.
  EXPECT_EQ(f.CmdTerrein(24), nullptr);
  EXPECT_EQ(f.Timer(1)->interval(), 1000);
  EXPECT_EQ(f.Timer(2)->interval(), 200);
  EXPECT_EQ(f.Timer(5)->interval(), 10);
  EXPECT_TRUE(f.Timer(5)->isSingleShot());
}

TEST(BoardFormTest, FontsInPixelsAt96Dpi) {
  Screen s;
  BoardForm& f = *s.form;
  struct Case {
    QWidget* w;
    int pixels;
    bool bold;
  };
  const std::vector<Case> cases = {
      {f.LblDspdatum(), 16, true}, {f.LblUur(), 21, true}, {f.Label4(0), 13, false},
      {f.LblTime(3), 16, false},   {f.CmdTerrein(5), 12, false},
  };
  for (const Case& c : cases) {
    // Qt returns -1 here for a font set in points, so this also proves that the size was set in
    // pixels.
    EXPECT_EQ(c.w->font().pixelSize(), c.pixels) << c.w->objectName().toStdString();
    EXPECT_EQ(c.w->font().bold(), c.bold) << c.w->objectName().toStdString();
  }
  EXPECT_EQ(f.LblDspdatum()->font().family(), "Liberation Sans");
  EXPECT_EQ(f.LblDspdatum()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST(BoardFormTest, LoadedBoardShowsCaptionsAndExactColours) {
  Screen s;
  // Slot 28 is 14:00, two rows below slot 26, so court 0 is button 2 * 4 + 0 = 8. In the same way
  // slot 30 on court 1 is button 17, and slot 29 on court 3 is button 15.
  s.Book(28, 0, 4 + kConfirmedFlag, 4, "Marc Lid");
  s.t->Day[28].Players[1] = 9;
  // The literal is split because the next e is a hex digit and would be read as part of the
  // escape. The name is stored with one byte for the accented letter and must appear as proper
  // text on the button.
  SetField(s.t->Members[9].Name, "Ren\xE9" "e Peeters");
  s.Book(30, 1, 6, 3, "Lotte Lesgever");
  s.Book(29, 3, 7, 6, "Clubfeest");
  s.Load();
  BoardForm& f = *s.form;
  EXPECT_EQ(f.LblDspdatum()->text(), "Woensdag 10 April 2013");
  EXPECT_EQ(f.LblUur()->text(), "14:05");
  EXPECT_EQ(f.Label4(1)->text(), "Terrein 2+6");
  EXPECT_EQ(f.LblTime(0)->text(), "13:00");
  // Row 5 starts at slot 31, 15:30, and its lower label is an hour later.
  EXPECT_EQ(f.LblTime(11)->text(), "16:30");
  EXPECT_EQ(f.CmdDo(0)->text(), "Vandaag\n10 April");
  EXPECT_EQ(f.CmdDo(4)->text(), "Inloggen op\nlidnumer");
  EXPECT_FALSE(f.CmdDo(5)->isVisible());
  EXPECT_TRUE(f.CmdDo(3)->isVisible());
  EXPECT_EQ(f.CmdTerrein(8)->text(), QString::fromUtf8("MARC LID\nRenée Peeters"));
  EXPECT_EQ(f.CmdTerrein(17)->text(), "Quorimles\nLotte Lesgever");

  const QImage image = f.grab().toImage();
  // Takes the colour near a button's corner, clear of the centred caption, out of one picture of
  // the whole window.
  auto at = [&](int index) {
    const QRect g = f.CmdTerrein(index)->geometry();
    return image.pixelColor(g.left() + 5, g.top() + 5);
  };
  EXPECT_EQ(at(8), QColor(0, 255, 0));
  EXPECT_EQ(at(17), QColor(255, 192, 128));
  EXPECT_EQ(at(15), QColor(0, 255, 255));
  EXPECT_EQ(at(0), QColor(255, 255, 192));
  const QRect side = f.CmdDo(2)->geometry();
  EXPECT_EQ(image.pixelColor(side.left() + 5, side.top() + 5), QColor(192, 255, 192));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));      // frame line
  EXPECT_EQ(image.pixelColor(30, 200), QColor(255, 255, 255));  // window background
  const QRect clock = f.LblUur()->geometry();
  EXPECT_EQ(image.pixelColor(clock.left() + 3, clock.top() + 3), QColor(224, 224, 224));
}

TEST(BoardFormTest, FlashingCourtIsPaintedRed) {
  Screen s;
  s.Book(28, 2, 4, 4, "Marc Lid");
  s.Load();
  s.t->clock.ClockTime = "14:15:00";  // the first row flashes from minute 10
  s.t->board.CourtBlinking[2] = true;
  // Flag 2 is court 2 of the row of 14:00, which is button 2 * 4 + 2 = 10. The first call paints
  // it red and the second gives back its green; the test asks for no refresh itself, so the flash
  // must bring it to the screen.
  FlashUnconfirmedCourts(*s.t);
  EXPECT_EQ(s.Pixel(s.form->CmdTerrein(10), 5, 5), QColor(255, 0, 0));
  FlashUnconfirmedCourts(*s.t);
  EXPECT_EQ(s.Pixel(s.form->CmdTerrein(10), 5, 5), QColor(0, 255, 0));
}

TEST(BoardFormTest, SideButtonClicksMoveTheBoard) {
  Screen s;
  s.Load();
  BoardForm& f = *s.form;
  QTest::mouseClick(f.CmdDo(2), Qt::LeftButton);
  EXPECT_EQ(f.LblTime(0)->text(), "14:00");
  // Button 3 gives the side buttons another meaning: button 2 moved the rows by an hour before,
  // and now it moves the board by a day.
  QTest::mouseClick(f.CmdDo(3), Qt::LeftButton);
  EXPECT_EQ(f.CmdDo(1)->text(), "Dag\nachteruit");
  QTest::mouseClick(f.CmdDo(2), Qt::LeftButton);
  EXPECT_EQ(f.LblDspdatum()->text(), "Donderdag 11 April 2013");
  EXPECT_EQ(f.Label4(0)->text(), "Terrein 1 I");
  QTest::mouseClick(f.CmdDo(0), Qt::LeftButton);
  EXPECT_EQ(f.LblDspdatum()->text(), "Woensdag 10 April 2013");
  EXPECT_EQ(f.LblTime(0)->text(), "13:00");
  // The second row is a full hour after the first; half-hour rows would show 13:30 here.
  EXPECT_EQ(f.LblTime(1)->text(), "14:00");

  s.t->linkState.RequestPending = true;  // a waiting request swallows clicks
  QTest::mouseClick(f.CmdDo(2), Qt::LeftButton);
  EXPECT_EQ(f.LblTime(0)->text(), "13:00");
}

TEST(BoardFormTest, UiHostSwitchesTheBoardTimersAndFocus) {
  Screen s;
  s.Load();
  BoardForm& f = *s.form;
  s.ui.SetTimer(TimerId::Backup, true);
  EXPECT_TRUE(f.Timer(2)->isActive());
  s.ui.SetTimer(TimerId::Backup, false);
  EXPECT_FALSE(f.Timer(2)->isActive());
  s.ui.SetTimer(TimerId::TouchLogin, true);
  EXPECT_TRUE(f.Timer(5)->isActive());
  f.activateWindow();
  s.ui.FocusTodayButton();
  // Either answer will do: the application has a focus widget only while its window is active,
  // which not every display grants, but the form remembers its own.
  EXPECT_EQ(QApplication::focusWidget() == f.CmdDo(0) || f.focusWidget() == f.CmdDo(0), true);
  // Repaints follow the face.
  s.t->board.face.LblUur.text = "23:59";
  // The text was changed in the face only; the refresh is what must carry it to the label.
  s.ui.Refresh(Surface::Board);
  EXPECT_EQ(f.LblUur()->text(), "23:59");
}

}  // namespace
}  // namespace quorim
