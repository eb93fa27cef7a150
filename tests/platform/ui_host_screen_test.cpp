// The Qt UI host's modal shows are nested event loops that end when the
// dialog is hidden, also when a handler shows the same dialog again before
// its first show has unwound.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/painted_dialog.h"
#include "platform/qt_ui_host.h"

namespace quorim {
namespace {

class PlainDialog : public PaintedDialog {
 public:
  void Repaint() override { ++repaints; }
  int repaints = 0;
};

TEST(QtUiHostModal, HidingEndsTheShowAndTheDialogCanBeShownAgainFromInside) {
  QtUiHost ui;
  PlainDialog menu;
  PlainDialog screen;
  ui.Register(Dialog::Menu, &menu);
  ui.Register(Dialog::MemberScreen, &screen);
  std::vector<std::string> trail;

  // A menu button hides the menu and opens the member screen; leaving that
  // screen shows the menu again while the first show is still on the stack.
  QTimer::singleShot(0, [&] {
    ui.Hide(Dialog::Menu);
    QTimer::singleShot(0, [&] {
      trail.push_back("screen shown");
      ui.Hide(Dialog::MemberScreen);
    });
    ui.ShowModal(Dialog::MemberScreen);
    trail.push_back("screen left");
    QTimer::singleShot(0, [&] {
      trail.push_back(ui.IsShown(Dialog::Menu) ? "menu shown again" : "menu not shown");
      ui.Hide(Dialog::Menu);
    });
    ui.ShowModal(Dialog::Menu);
    trail.push_back("second menu show returned");
  });
  ui.ShowModal(Dialog::Menu);
  trail.push_back("first menu show returned");

  EXPECT_EQ(trail, (std::vector<std::string>{"screen shown", "screen left", "menu shown again",
                                             "second menu show returned",
                                             "first menu show returned"}));
  EXPECT_FALSE(ui.IsShown(Dialog::Menu));
  EXPECT_EQ(menu.repaints, 2);
}

TEST(QtUiHostModal, ADialogRegisteredForItsFirstShowIsMadeThenAndOnce) {
  QtUiHost ui;
  QWidget board;
  int made = 0;
  PlainDialog* dialog = nullptr;
  ui.RegisterOnFirstShow(Dialog::MemberScreen, [&] {
    ++made;
    dialog = new PlainDialog;
    dialog->setParent(&board, dialog->windowFlags());
    return dialog;
  });
  // Nothing to hide, refresh or look at before it is shown.
  ui.Hide(Dialog::MemberScreen);
  ui.Refresh(Surface::MemberScreen);
  EXPECT_FALSE(ui.IsShown(Dialog::MemberScreen));
  EXPECT_EQ(ui.DialogOf(Dialog::MemberScreen), nullptr);
  EXPECT_EQ(made, 0);
  for (int show = 0; show < 2; ++show) {
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(ui.IsShown(Dialog::MemberScreen));
      ui.Hide(Dialog::MemberScreen);
    });
    ui.ShowModal(Dialog::MemberScreen);
  }
  EXPECT_EQ(made, 1);
  EXPECT_EQ(ui.DialogOf(Dialog::MemberScreen), dialog);
  EXPECT_EQ(dialog->repaints, 2);
}

TEST(QtUiHostModal, NothingIsShownOnceTheProgramEnds) {
  QtUiHost ui;
  PlainDialog info;
  ui.Register(Dialog::Info, &info);
  ui.EndProgram();
  ui.ShowModal(Dialog::Info);  // returns at once instead of waiting
  EXPECT_FALSE(ui.IsShown(Dialog::Info));
  EXPECT_TRUE(ui.Ended());
}

}  // namespace
}  // namespace quorim
