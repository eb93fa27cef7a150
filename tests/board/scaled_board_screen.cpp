// The board with SCALE=AUTO on a 1280 x 960 screen (offscreen): Qt's scale
// factor set as the program sets it, the board in its letter box, taps and
// the keypad in the screen's own pixels. A program of its own: the factor is
// fixed before its QApplication exists.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/board_form.h"
#include "board/board_screen.h"
#include "board/keynum_form.h"
#include "core/computer_clock.h"
#include "core/dialogs.h"
#include "core/member_record.h"
#include "platform/face_button.h"
#include "platform/letter_box.h"
#include "platform/qt_ui_host.h"
#include "platform/screen_scale_setup.h"
#include "reservation/board_render.h"
#include "reservation/session_state.h"
#include "support/board_on_screen.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::TempDir;

constexpr int kScreenWidth = 1280, kScreenHeight = 960;

// The rectangle of a widget on the screen, in device pixels.
QRect DeviceRect(const QWidget& w) {
  const qreal ratio = w.devicePixelRatioF();
  const QPoint at = w.mapToGlobal(QPoint(0, 0));
  return QRect(qRound(at.x() * ratio), qRound(at.y() * ratio), qRound(w.width() * ratio),
               qRound(w.height() * ratio));
}

// A finger's tap where the screen's own pixel (x, y) is: on the window
// there, at the position Qt maps that pixel to.
void TapDevicePixel(QWidget& anyOnScreen, QPoint device) {
  static QPointingDevice* const screen = QTest::createTouchDevice();
  QWidget* window = anyOnScreen.window();
  const QPoint at = window->mapFromGlobal((QPointF(device) / window->devicePixelRatioF()).toPoint());
  QTest::touchEvent(window->windowHandle(), screen).press(0, at, window->windowHandle());
  QTest::touchEvent(window->windowHandle(), screen).release(0, at, window->windowHandle());
}

struct ScaledBoard : ::testing::Test, testing::BoardOnScreen {
  ScaledBoard() : BoardOnScreen(30, false) {  // 15:00, hour rows
    board = std::make_unique<BoardForm>(*t);
    stage = std::make_unique<LetterBox>(*board);
    board->AttachTo(ui);
    ui.RegisterOnFirstShow(Dialog::Keypad, [this] { return new KeynumForm(*t, board.get()); });
    BoardLoadStep(*t);
    SetCourtCaptions(*t);
    stage->ShowOverScreen();
    board->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(stage.get()));
  }
  ~ScaledBoard() override {
    stage.reset();
    board.reset();
  }

  std::unique_ptr<BoardForm> board;
  std::unique_ptr<LetterBox> stage;
};

TEST_F(ScaledBoard, TheBoardCoversTheScreenDrawnInItsOwnPixels) {
  EXPECT_DOUBLE_EQ(board->devicePixelRatioF(), 2.0);
  EXPECT_EQ(DeviceRect(*stage), QRect(0, 0, kScreenWidth, kScreenHeight));
  EXPECT_EQ(DeviceRect(*board), QRect(0, 0, kScreenWidth, kScreenHeight));
  EXPECT_EQ(DeviceRect(*board->CmdTerrein(23)), QRect(2 * 424, 2 * 408, 2 * 121, 2 * 70));
  // Painted at the screen's resolution, not a small picture blown up: text
  // stays sharp.
  const QPixmap painted = board->grab();
  EXPECT_EQ(painted.size(), QSize(kScreenWidth, kScreenHeight));
  EXPECT_DOUBLE_EQ(painted.devicePixelRatio(), 2.0);
}

TEST_F(ScaledBoard, ATapAtTwiceACourtsLayoutPositionBooksThatCourt) {
  MemberRecord& m = t->Members[7];
  SetField(m.Name, "Jan Peeters");
  m.Kind = kMember;
  m.TurnLimit = -1;
  m.PlayDays = 127;
  SetField(m.ValidFrom, "01-01-2013");
  SetField(m.ValidUntil, "31-12-2013");
  t->session.CurrentMember = 7;
  t->session.BoardClickMode = kClickReserve;
  t->session.ReservationType = kReserveOrdinary;

  // Court 3 of the first row lies at (304, 48), 121 x 70, in the layout.
  TapDevicePixel(*board, QPoint(2 * (304 + 60), 2 * (48 + 35)));
  EXPECT_EQ(t->Day[30].Players[2 * 4], 7);
  EXPECT_NE(t->Day[30].Status[2], 0);
  for (int court : {0, 1, 3}) EXPECT_EQ(t->Day[30].Status[court], 0) << court;
}

TEST_F(ScaledBoard, TheKeypadIsTwiceItsLayoutSizeInTheMiddle) {
  QRect shown;
  QTimer::singleShot(0, [&] {
    auto* keypad = static_cast<KeynumForm*>(ui.DialogOf(Dialog::Keypad));
    ASSERT_NE(keypad, nullptr);
    shown = DeviceRect(*keypad);
    TapDevicePixel(*keypad, DeviceRect(*keypad->CmdKey(11)).center());  // OK
  });
  EXPECT_TRUE(AskKeypad(*t, "Lidnummer", kKeypadDigits));
  EXPECT_EQ(shown.size(), QSize(2 * 377, 2 * 408));
  const QPoint middle((kScreenWidth - 2 * 377) / 2, (kScreenHeight - 2 * 408) / 2);
  EXPECT_LE((shown.topLeft() - middle).manhattanLength(), 4) << shown.x() << "," << shown.y();
}

}  // namespace
}  // namespace quorim

int main(int argc, char** argv) {
  // One offscreen screen of 1280 x 960 pixels at 96 dpi.
  const std::string config = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/quorim-scaled-screen-" + std::to_string(getpid()) + ".json";
  if (std::FILE* f = std::fopen(config.c_str(), "w")) {
    std::fprintf(f,
                 "{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"touch\", \"x\": 0, \"y\": 0,"
                 " \"width\": %d, \"height\": %d, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}",
                 quorim::kScreenWidth, quorim::kScreenHeight);
    std::fclose(f);
  }
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  quorim::ScaleChoice automatic;
  automatic.automatic = true;
  const double factor = quorim::UseScreenScale(automatic, argc, argv);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int result = factor == 2.0 ? RUN_ALL_TESTS() : (std::fprintf(stderr, "scale %g, not 2\n", factor), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::remove(config.c_str());
  return result;
}
