// Constatus on screen: its layout, the countdown in Label1 while it is shown
// modally after an error, "&Connect now", and the connection that hides it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/day_board.h"
#include "link/client_link.h"
#include "link/connection_status.h"
#include "link/constatus_form.h"
#include "platform/qt_ui_host.h"
#include "support/fake_server_socket.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"
#include "wire/request_texts.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

// Drives the status dialog of a client terminal with a fake socket in place of the network. The
// fixture hands clock, UI host and link to the terminal through Services, then builds the form on
// that terminal and attaches it to the host. One test reads the form at rest; the other raises a
// socket error and clicks from inside the modal loop. Members are declared in order of dependence,
// so the form is destroyed first, then the terminal, then what they were built on.
struct StatusScreen : ::testing::Test {
  testing::TempDir dir;
  ManualClock clock{{2013, 4, 10, 9, 5, 0}};
  QtUiHost ui;
  testing::FakeServerSocket ws;
  ClientLink link{ws};
  std::unique_ptr<Terminal> t;
  std::unique_ptr<ConstatusForm> form;

  StatusScreen() {
    Services s;
    s.computerClock = &clock;
    s.ui = &ui;
    s.link = &link;
    t = std::make_unique<Terminal>(s);
    link.Attach(*t);
    t->settings.ClientMode = true;
    t->settings.ServerHost = "127.0.0.1";
    t->settings.ServerPort = "4000";
    t->clock.ClockStarted = true;
    t->clock.ClockDate = "04-10-2013";
    form = std::make_unique<ConstatusForm>(*t);
    form->AttachTo(ui);
  }
};

TEST_F(StatusScreen, HasItsCaptionSizeAndControlsWhereTheyBelong) {
  EXPECT_EQ(form->windowTitle(), "Status");
  EXPECT_EQ(form->size(), QSize(312, 213));
  EXPECT_EQ(form->Label1()->geometry(), QRect(40, 24, 241, 97));
  EXPECT_TRUE(form->Label1()->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(form->Command1()->text(), "&Connect now");
  EXPECT_EQ(form->Command1()->geometry(), QRect(24, 136, 113, 41));
  EXPECT_EQ(form->Command2()->text(), "Cancel");
  EXPECT_EQ(form->Command2()->geometry(), QRect(168, 136, 121, 41));
  EXPECT_EQ(form->Timer1()->interval(), 1000);
  EXPECT_FALSE(form->Timer1()->isActive());
}

TEST_F(StatusScreen, AnErrorShowsTheCountdownAndConnectNowTriesAtOnce) {
  QString shownText;
  bool timerRan = false;
  int connectsAfterClick = 0;
  // Queued before the error is raised, because ServerSocketError blocks while the dialog is up;
  // the zero timer fires inside that modal loop.
  QTimer::singleShot(0, form.get(), [&] {
    shownText = form->Label1()->text();
    timerRan = form->Timer1()->isActive();
    QTest::mouseClick(form->Command1(), Qt::LeftButton);
    connectsAfterClick = ws.connects;
    EXPECT_EQ(form->Label1()->text(), "Connecting");
    ws.Accept();  // the connection hides the dialog
  });
  QTimer::singleShot(3000, form.get(), [this] { form->hide(); });  // safety net
  // The terminal connected again asks for its day at once; the server answers.
  ws.onSend = [this](const std::string& request) {
    // The reply goes through a zero timer, so it arrives after the send has returned and not from
    // within it.
    if (request[0] == 'D')
      QTimer::singleShot(0, form.get(), [this] { ws.Deliver(DayReplyText(DayBoard{})); });
  };
  ServerSocketError(*t);
  // Read before the 1000 ms timer could tick, so the count still stands at 5.
  EXPECT_EQ(shownText, "Attempting to reconnect\nwithin 5\nseconds");
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(connectsAfterClick, 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Timer1()->isActive());
  ASSERT_EQ(ws.sent.size(), 1u);
  EXPECT_EQ(ws.sent[0], DayRequestText(t->clock.ClockDate));
}

}  // namespace
}  // namespace quorim
