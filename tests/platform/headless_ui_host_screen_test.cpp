// The UI host of the club server: nobody answers its dialogs, messages go to
// standard error as readable text, its timers and waits run on the event loop.
#include <gtest/gtest.h>

#include <QTimer>
#include <sstream>

#include "core/dialogs.h"
#include "platform/headless_ui_host.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

class HeadlessHost : public ::testing::Test {
 protected:
  HeadlessHost() : ui("quorim-server: ", out), t(ServicesWith(ui)) { ui.AttachDialogs(&t.dialogs); }
  static Services ServicesWith(UiHost& host) {
    Services s;
    s.ui = &host;
    return s;
  }

  std::ostringstream out;
  HeadlessUiHost ui;
  Terminal t;
};

TEST_F(HeadlessHost, AMessageIsPrintedAsUtf8OnOneLineAndStaysUnconfirmed) {
  // "Renée" in Windows-1252, and the CR between a message's two lines.
  EXPECT_FALSE(ShowMessage(t, TwoLines("Ren\xE9"
                                       "e Peeters",
                                       "is geblokkeerd")));
  EXPECT_EQ(out.str(),
            "quorim-server: Ren\xC3\xA9"
            "e Peeters / is geblokkeerd\n");
}

TEST_F(HeadlessHost, OnlyTheMessageDialogAndTheMessageBoxSpeak) {
  EXPECT_FALSE(AskKeypad(t, "Welke dag(1-7):", kKeypadDigits));
  ui.ShowModal(Dialog::Menu);
  t.ReportProblem("schijf vol");  // standard error already has it, once
  EXPECT_EQ(out.str(), "");
  ui.ShowMessageBox("Error: No session on touch port 1! Touch keys are not read.");
  EXPECT_EQ(out.str(), "quorim-server: Error: No session on touch port 1! Touch keys are not read.\n");
}

TEST_F(HeadlessHost, TimersAreSwitchedByIdUntilTheProgramEnds) {
  QTimer backup, restore;
  backup.setInterval(200);
  ui.RegisterTimer(TimerId::Backup, &backup);
  ui.SetTimer(TimerId::Backup, true);
  ui.SetTimer(TimerId::Restore, true);  // not registered: nothing to start
  EXPECT_TRUE(backup.isActive());
  EXPECT_FALSE(restore.isActive());
  ui.SetTimer(TimerId::Backup, false);
  EXPECT_FALSE(backup.isActive());

  ui.SetTimer(TimerId::Backup, true);
  ui.EndProgram();
  EXPECT_TRUE(ui.Ended());
  EXPECT_FALSE(backup.isActive());
  ui.SetTimer(TimerId::Backup, true);
  EXPECT_FALSE(backup.isActive());
}

TEST_F(HeadlessHost, AWaitRunsTheEventLoopUntilItsConditionOrTheEnd) {
  QTimer guard;  // a wait that never ends must not hang the test
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] { ui.EndProgram(); });
  guard.start(5000);

  bool arrived = false;
  QTimer::singleShot(0, [&] { arrived = true; });
  ui.RunUntil([&] { return arrived; });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(ui.Ended());

  QTimer::singleShot(0, [&] { ui.EndProgram(); });
  ui.RunUntil([] { return false; });
  EXPECT_TRUE(ui.Ended());
  EXPECT_TRUE(guard.isActive()) << "the end, not the guard, ended the wait";
}

}  // namespace
}  // namespace quorim
