// The board's load step.
#include "board/board_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"
#include "core/socket_control.h"
#include "reservation/board_render.h"
#include "support/fake_services.h"
#include "terminal/startup.h"
#include "touch/touch_fakes.h"

namespace quorim {
namespace {

using testing::BoardTerminal;
using testing::WriteFileBytes;

void WriteIni(BoardTerminal& bt, const std::string& settings) {
  WriteFileBytes(bt.dir.File("quorim.ini"), "[Settings]\r\n" + settings);
}

// Nothing here starts the clock before the load step: there is no call to Today, so the board is
// drawn before the terminal has a date of its own.
TEST(BoardLoadStepTest, LocalModeBoardAndSideButtons) {
  BoardTerminal bt;
  WriteIni(bt, "CLIENT=FALSE\r\nDISABLE_TOUCH=TRUE\r\n");
  Terminal& t = bt.t();
  ASSERT_TRUE(PrepareTerminal(t));
  BoardLoadStep(t);
  SetCourtCaptions(t);
  const BoardFace& f = t.board.face;
  EXPECT_EQ(f.CmdDo[1].caption, "Uur\rachteruit");
  EXPECT_EQ(f.CmdDo[2].caption, "Uur\rvooruit");
  EXPECT_EQ(f.CmdDo[3].caption, "Meer...");
  EXPECT_EQ(f.CmdDo[4].caption, "Inloggen op\rlidnumer");
  EXPECT_EQ(f.CmdDo[5].caption, "Inloggen op\rnaam");
  // Button 5 gets its caption in local mode too, but stays hidden.
  EXPECT_FALSE(f.CmdDo[5].visible);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.CmdDo[static_cast<std::size_t>(i)].colour, kSideButtonColour);
  EXPECT_EQ(f.LblDspdatum.text, "Woensdag 10 April 2013");
  EXPECT_EQ(f.Label4[0].text, "Terrein 1+5");
  EXPECT_EQ(f.LblTime[0].text, "  8:00");  // one hour before 09:05, half-hour rows
  EXPECT_EQ(f.LblTime[1].text, "  8:30");
  // The start time is 09:05, which gives minute 5.
  EXPECT_EQ(t.board.BlinkMinute, 5);
  EXPECT_TRUE(t.board.BoardFollowsClock);
  EXPECT_EQ(t.board.LastMidnightHour, 0);  // the local clock has not started yet
  // With no clock date yet, the day in the caption is filled with question marks until the tick
  // below.
  EXPECT_EQ(f.CmdDo[0].caption, "Vandaag\r ???");

  // The first tick starts the local clock; the today button then has a date.
  bt.Tick();
  EXPECT_EQ(t.clock.ClockDate, "04-10-2013");
  EXPECT_EQ(f.LblUur.text, "09:05");
  EXPECT_EQ(f.CmdDo[0].caption, "Vandaag\r10 April");
}

TEST(BoardLoadStepTest, ClientModeShowsEinde) {
  BoardTerminal bt;
  // Today sets the board's first slot, here 26, and full-hour rows. The clock has a time after it,
  // so the load step stores a real slot in LastMidnightHour instead of 0.
  bt.Today(26, false);
  Terminal& t = bt.t();
  t.settings.ClientMode = true;
  BoardLoadStep(t);
  EXPECT_EQ(bt.Side(5).caption, "Einde");
  EXPECT_TRUE(bt.Side(5).visible);
  // Slots count half hours from midnight: 09:05 falls in 9 * 2 = 18.
  EXPECT_EQ(t.board.LastMidnightHour, 18);  // CurrentSlot at 09:05
  EXPECT_EQ(t.board.LastBackupHour, 18);
  EXPECT_EQ(bt.Side(0).caption, "Vandaag\r10 April");
}

TEST(BoardLoadStepTest, SoundFileIsOpened) {
  struct Case {
    int32 mode;
    bool openWorks;
    std::vector<std::string> calls;
    bool available;
  };
  BoardTerminal probe;
  const std::string file = "FileName=" + probe.dir.path() + "TRAIN2.WAV";
  // A player that is not open is given the file at once. In another mode, such as 525, it is
  // closed first and then given the new name. A failing Open leaves the same three calls and shows
  // in SoundAvailable alone.
  const std::vector<Case> cases = {
      {SoundPlayer::kModeNotOpen, true, {"Wait=false", file, "Open"}, true},
      {525, true, {"Wait=false", "Close", file, "Open"}, true},
      {SoundPlayer::kModeNotOpen, false, {"Wait=false", file, "Open"}, false},
  };
  // A new terminal for each row keeps the recorded calls of one row out of the next.
  for (const Case& c : cases) {
    BoardTerminal bt;
    bt.Today(16, true);
    bt.t().settings.DataDirectory = probe.dir.path();
    bt.t().settings.TouchDisabled = true;
    bt.sound.mode = c.mode;
    bt.sound.openWorks = c.openWorks;
    BoardLoadStep(bt.t());
    EXPECT_EQ(bt.sound.calls, c.calls);
    EXPECT_EQ(bt.t().board.SoundAvailable, c.available);
  }
}

TEST(BoardLoadStepTest, TouchReaderOnlyInLocalModeWhenEnabled) {
  struct Case {
    bool clientMode, touchDisabled;
    int sessions;
  };
  for (const Case& c : std::vector<Case>{{false, false, 1}, {false, true, 0}, {true, false, 0}}) {
    // Declared before the terminal that gets its address, so it is destroyed after it.
    testing::ScriptedTouchLibrary touch;
    BoardTerminal bt({2013, 4, 10, 9, 5, 0}, &touch);
    bt.Today(16, true);
    bt.t().settings.ClientMode = c.clientMode;
    bt.t().settings.TouchDisabled = c.touchDisabled;
    BoardLoadStep(bt.t());
    EXPECT_EQ(touch.startCalls, c.sessions);
    // The poll timer must exist exactly when a session was started; the same number, 1 or 0,
    // serves for both checks.
    EXPECT_EQ(bt.ui.timers.count(TimerId::TouchPoll), static_cast<std::size_t>(c.sessions));
  }
}

// Records what the load step asks of WS 0.
class RecordingSockets : public testing::IdleSockets {
 public:
  // One text for each call, in call order, so that the comparison also proves the port is set
  // before Listen.
  std::vector<std::string> calls;
  void SetLocalPort(int index, int32 port) override {
    calls.push_back("LocalPort " + std::to_string(index) + " " + std::to_string(port));
  }
  // Reports success, so the load step goes on as with a working socket.
  bool Listen(int index) override {
    calls.push_back("Listen " + std::to_string(index));
    return true;
  }
};

TEST(BoardLoadStepTest, ListeningSocketInLocalModeWithInternet) {
  struct Case {
    bool clientMode, internet;
    const char* port;
    std::vector<std::string> calls;
  };
  // The port is set in local mode even without internet; Listen needs both. The port text is read
  // up to the first character that is no digit, so 4001x gives 4001, and a number too large for 32
  // bits gives 0. Client mode touches no socket.
  const std::vector<Case> cases = {
      {false, true, "4001", {"LocalPort 0 4001", "Listen 0"}},
      {false, false, "4001x", {"LocalPort 0 4001"}},
      {false, true, "99999999999", {"LocalPort 0 0", "Listen 0"}},
      {true, true, "4001", {}},
  };
  for (const Case& c : cases) {
    RecordingSockets sockets;
    BoardTerminal bt({2013, 4, 10, 9, 5, 0}, nullptr, &sockets);
    bt.Today(16, true);
    Terminal& t = bt.t();
    t.settings.ClientMode = c.clientMode;
    t.settings.InternetEnabled = c.internet;
    t.settings.TouchDisabled = true;
    t.settings.ServerPort = c.port;
    BoardLoadStep(t);
    EXPECT_EQ(sockets.calls, c.calls) << c.port;
  }
  BoardTerminal none;  // no socket set at all
  none.Today(16, true);
  none.t().settings.InternetEnabled = true;
  // There is nothing to compare: the test passes when the step returns with no sockets to call.
  BoardLoadStep(none.t());
}

}  // namespace
}  // namespace quorim
