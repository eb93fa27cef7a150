// FrmSysteem on the screen: layout, captions, the frame, and a real click
// that turns a choice green and reaches "quorim.ini".
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "admin/settings_dialog.h"
#include "admin/systeem_form.h"
#include "core/configuration.h"
#include "core/ini_file.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::TestTerminal;
using testing::WriteFileBytes;

// Shows the real settings form in a window and judges it by geometry, captions and the colours of
// grabbed pixels. The fixture loads a small ini file, colours the choices from it and only then
// builds the form, so the first picture already matches the settings. One test then clicks a
// button with the mouse and follows the effect to the screen, the settings and the file.
QColor PixelOf(QWidget* widget, int x, int y) {
  return widget->grab().toImage().pixelColor(x, y);
}

// Inside the raised edge and clear of the caption and the focus rectangle.
QColor FaceOf(QPushButton* button) { return PixelOf(button, 6, 8); }

class SysteemScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(tt.dir.File("quorim.ini"), "[Settings]\r\nKEYBOARD=BE\r\nHOST=club\r\n");
    // Reading comes before colouring, because the colours are taken from the settings in memory.
    ASSERT_TRUE(ReadConfiguration(tt.t().settings));
    ColourSettingsChoices(tt.t());
    form = std::make_unique<SysteemForm>(tt.t());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  TestTerminal tt;
  std::unique_ptr<SysteemForm> form;
};

TEST_F(SysteemScreen, TwelveButtonsAtTheirPlacesWithTheirCaptions) {
  EXPECT_EQ(form->size(), QSize(450, 282));
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  struct Case { const char* caption; int left, top; };
  // The buttons form a grid of four columns 104 pixels apart and three rows 72 apart: button 6 is
  // in column 2 of row 1, so at 24 + 2 * 104 = 232 and 40 + 72 = 112.
  const Case cases[12] = {
      {"Keyb BE", 24, 40},       {"Keyb KWIX", 128, 40},           {"Shutdown", 232, 40},
      {"Done", 336, 40},         {"Touchkey ON", 24, 112},         {"Touchkey OFF", 128, 112},
      {"Internet Enabled", 232, 112}, {"Internet Disabled", 336, 112}, {"Begindatum seizoen", 24, 184},
      {"Einddatum seizoen", 128, 184}, {"Einddatum jaar", 232, 184}, {"Loglevel", 336, 184},
  };
  for (int i = 0; i < 12; ++i) {
    QPushButton* button = form->CmdAction(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(cases[i].left, cases[i].top, 81, 57)) << i;
    EXPECT_EQ(button->text(), cases[i].caption) << i;
    EXPECT_TRUE(button->isVisible()) << i;
    EXPECT_EQ(button->font().family(), "Liberation Sans");
    EXPECT_EQ(button->font().pixelSize(), 11);
  }
  // One past the last button gives a null pointer instead of reading outside the set.
  EXPECT_EQ(form->CmdAction(12), nullptr);
}

TEST_F(SysteemScreen, FrameLinesFromEightToTheFarCorner) {
  const QImage image = form->grab().toImage();
  // One point on each side plus two opposite corners, so both ends of the frame are covered; x = 4
  // below lies outside it and must not be black.
  for (QPoint p : {QPoint(8, 100), QPoint(432, 100), QPoint(200, 8), QPoint(200, 272), QPoint(8, 8),
                   QPoint(432, 272)})
    EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
  EXPECT_NE(image.pixelColor(4, 100), QColor(Qt::black));
}

TEST_F(SysteemScreen, ClickOnKwixTurnsItGreenAndWritesTheFile) {
  const QColor green(0, 255, 0);
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  // With a green palette the checks below could not tell a chosen button from an ordinary one.
  ASSERT_NE(buttonFace, green);
  EXPECT_EQ(FaceOf(form->CmdAction(0)), green);
  EXPECT_EQ(FaceOf(form->CmdAction(1)), buttonFace);
  // Button 8 asks for a date and belongs to no pair, so it keeps the ordinary face.
  EXPECT_EQ(FaceOf(form->CmdAction(8)), buttonFace);

  QTest::mouseClick(form->CmdAction(1), Qt::LeftButton);

  EXPECT_EQ(FaceOf(form->CmdAction(1)), green);
  EXPECT_EQ(FaceOf(form->CmdAction(0)), buttonFace);
  EXPECT_EQ(tt.t().settings.KeyboardVariant, 1);
  const std::string ini = tt.dir.File("quorim.ini");
  EXPECT_EQ(ReadIniValue(ini, "Settings", "KEYBOARD", ""), "KWIX");
  // HOST is not a setting of this dialog and must survive the rewrite.
  EXPECT_EQ(ReadIniValue(ini, "Settings", "HOST", ""), "club");
  // A keyboard change needs no restart, and a failed write would have left a message here.
  EXPECT_TRUE(tt.ui.messages.empty());
}

}  // namespace
}  // namespace quorim
