// FrmSelect offscreen: size by the menu face, the buttons shown, their places
// and captions, and clicks reaching the menu actions.
#include <gtest/gtest.h>

// Logic headers before Qt's: Qt's "slots" macro clashes with member names.
#include "core/member_record.h"
#include "reservation/action_menu.h"
#include "reservation/session_state.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

#include <QLabel>
#include <QTest>
#include <memory>
#include <set>

#include "platform/face_button.h"
#include "reservation/select_form.h"
#include "support/form_host.h"

namespace quorim {
namespace {

// Builds the menu form on a terminal where member 7 has just logged in at 09:05. The tests change
// the member first and then call BuildMenu, which fills and lays out the form from that record.
class SelectScreen : public ::testing::Test, protected testing::FormTerminal {
 protected:
  SelectScreen() : FormTerminal(Dialog::Menu, Surface::Menu) {
    t().clock.ClockDate = "04-10-2013";
    t().clock.ClockTime = "09:05:00";
    t().clock.ClockStarted = true;
    t().board.BoardDate = "04-10-2013";
    MemberRecord& m = t().Members[7];
    SetField(m.Name, "Jan Peeters");
    SetField(m.SecretCode, "1234");
    SetField(m.ValidFrom, "01-01-2013");
    SetField(m.ValidUntil, "31-12-2013");
    // Blank dates stand for no reservation and no play.
    SetField(m.ReservationDate, "");
    SetField(m.PlayDate, "");
    m.Kind = kMember;
    // No turn card, which leaves the turn label empty. A limit of 12 with 3 used shows as "3 /
    // 12".
    m.TurnLimit = -1;
    t().session.CurrentMember = 7;
    t().session.BoardClickMode = kClickLogin;
    form = std::make_unique<SelectForm>(t());
    // The host keeps a plain pointer, while the fixture owns the form.
    host.form = form.get();
  }
  // This body runs before the form member is destroyed, so the host does not keep a pointer to a
  // deleted form.
  ~SelectScreen() override { host.form = nullptr; }

  std::set<int> Shown() const {
    std::set<int> shown;
    for (int i = 0; i < 15; ++i)
      if (!form->CmdAction(i)->isHidden()) shown.insert(i);
    return shown;
  }
  // Captions are broken over lines to fit the buttons, so the breaks become spaces before
  // comparing.
  static QString Flat(const QString& text) { return QString(text).replace('\n', ' '); }

  std::unique_ptr<SelectForm> form;
};

TEST_F(SelectScreen, MemberMenuOfOneRow) {
  BuildMenu(t());
  EXPECT_EQ(form->size(), QSize(615, 240));
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(form->LblId()->text(), "Nr. 7");
  EXPECT_EQ(form->LblNaam()->text(), "Jan Peeters");
  EXPECT_EQ(form->LblRes()->text(), "Reservatie: Geen");
  EXPECT_EQ(form->Lbl12b()->text(), "");
  EXPECT_EQ(form->LblId()->geometry(), QRect(32, 24, 153, 24));
  EXPECT_EQ(form->LblNaam()->geometry(), QRect(197, 24, 388, 24));
  EXPECT_EQ(form->LblRes()->geometry(), QRect(32, 72, 549, 24));
  EXPECT_EQ(form->Lbl12b()->geometry(), QRect(32, 112, 97, 24));
  EXPECT_EQ(form->LblId()->font().pixelSize(), 18);  // 13.5 points at 96 dpi
  const char* captions[] = {"Reserveren", "Spelen", "Reservatie annuleren", "Paswoord wijzigen", "Ok"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Flat(form->CmdAction(i)->text()), captions[i]) << i;
    // Columns are 112 pixels apart starting at 40, so the fifth button is at 488.
    EXPECT_EQ(form->CmdAction(i)->geometry(), QRect(40 + 112 * i, 152, 81, 57)) << i;
  }
}

TEST_F(SelectScreen, ManagerMenuOfThreeRows) {
  t().Members[7].Kind = kManager;
  t().Members[7].TurnLimit = 12;
  t().Members[7].TurnsUsed = 3;
  BuildMenu(t());
  EXPECT_EQ(form->size(), QSize(615, 409));
  // The lesson and event buttons 5 to 7 are left out for a manager, but their row at y 240 is
  // still used, by 13 and 14 in its last two columns.
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(form->Lbl12b()->text(), "3 / 12");
  EXPECT_EQ(Flat(form->CmdAction(8)->text()), "Selecteren van een lid id.");
  EXPECT_EQ(Flat(form->CmdAction(11)->text()), "Systeem Beheer");
  EXPECT_EQ(form->CmdAction(8)->geometry(), QRect(40, 328, 81, 57));
  EXPECT_EQ(form->CmdAction(12)->geometry(), QRect(488, 328, 81, 57));
  EXPECT_EQ(form->CmdAction(13)->geometry(), QRect(376, 240, 81, 57));
  EXPECT_EQ(form->CmdAction(14)->geometry(), QRect(488, 240, 81, 57));
}

TEST_F(SelectScreen, CoachMenuOfTwoRows) {
  t().Members[7].Kind = kCoach;
  t().Members[7].HasReservation = 1;
  SetField(t().Members[7].ReservationDate, "11-04-2013");
  t().Members[7].ReservationSlot = 38;
  t().Members[7].ReservationCourt = 2;
  BuildMenu(t());
  EXPECT_EQ(form->size(), QSize(615, 319));
  // Button 6 stays hidden, and 7 takes the third column of the second row: 40 + 2 * 112 = 264.
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(Flat(form->CmdAction(5)->text()), "Reserveren quorimles");
  EXPECT_EQ(form->CmdAction(7)->geometry(), QRect(264, 240, 81, 57));
  // The member already holds a reservation, so Reserveren is shown but cannot be pressed.
  EXPECT_FALSE(form->CmdAction(0)->isEnabled());
  // Slot 38 becomes 19:00, and the court is printed as stored, since the record already counts
  // from 1.
  EXPECT_EQ(form->LblRes()->text(), "Reservatie: Donderdag 11 April 2013    19:00  Terrein 2");
}

TEST_F(SelectScreen, ClicksReachTheMenuActions) {
  BuildMenu(t());
  form->show();
  QTest::mouseClick(form->CmdAction(0), Qt::LeftButton);
  EXPECT_EQ(t().session.BoardClickMode, kClickReserve);
  EXPECT_TRUE(t().session.MemberOnBoard);
  EXPECT_TRUE(form->isHidden());  // handed over: the menu is hidden

  // The first click hid the form, so it is shown again to take the second one.
  form->show();
  QTest::mouseClick(form->CmdAction(4), Qt::LeftButton);
  // Ok ends the session: the click mode is cleared and the member leaves the board.
  EXPECT_EQ(t().session.BoardClickMode, kClickNone);
  EXPECT_FALSE(t().session.MemberOnBoard);
  EXPECT_TRUE(form->isHidden());
}

TEST_F(SelectScreen, DisabledButtonIgnoresClicks) {
  t().Members[7].HasReservation = 1;
  SetField(t().Members[7].ReservationDate, "11-04-2013");
  t().Members[7].ReservationSlot = 38;
  t().Members[7].ReservationCourt = 2;
  BuildMenu(t());
  form->show();
  QTest::mouseClick(form->CmdAction(0), Qt::LeftButton);
  // Still the mode set by the fixture. Qt does not pass mouse clicks on to a disabled button, so
  // the reserve action did not run.
  EXPECT_EQ(t().session.BoardClickMode, kClickLogin);
}

}  // namespace
}  // namespace quorim
