// FrmLid offscreen: layout, typing and leaving boxes, the buttons, the key
// translation and a touch-key refresh while a box is being typed in.
#include <gtest/gtest.h>

// Logic headers before Qt's: Qt's "slots" macro clashes with member names.
#include "admin/member_screen.h"
#include "core/configuration.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "admin/lid_form.h"
#include "platform/text_codec.h"
#include "support/form_host.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;

// Runs the real form on a test terminal. Members 1, 5 and 6 have a kind, 1 as manager, and the
// form opens on 5. Tests act through the widgets and then look at the boxes, the member table or
// the file.
class LidScreen : public ::testing::Test, protected testing::FormTerminal {
 protected:
  LidScreen() : FormTerminal(Dialog::MemberScreen, Surface::MemberScreen) {
    BuildKeyTranslation(t().settings);
    for (int n : {1, 5, 6}) {
      // Wiping first gives each member known fields, such as no play days and a blank touch id,
      // which later expectations count on.
      WipeMember(t().Members[n]);
      t().Members[n].Kind = kMember;
    }
    t().Members[1].Kind = kManager;
    SetField(t().Members[5].Name, "Jan");
    // Set before the form is made and shown, as it decides which record fills the boxes.
    t().admin.ShownMember = 5;
    form = std::make_unique<LidForm>(t());
    host.form = form.get();
  }

  void Show() {
    form->show();
    form->activateWindow();
    // A widget only has the keyboard focus in an active window, so typing and the hasFocus checks
    // have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  template <typename W>
  W* Find(const char* name) {
    W* w = form->findChild<W*>(name);
    // Reports the missing name but does not stop the test; the layout loops assert on the pointer
    // before they use it.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* Box(LidBox b) { return form->Box(b); }
  // Focus in, everything selected, typed over.
  void TypeInto(LidBox b, const QString& text) {
    // Moving the focus here also makes the box left behind take its text. The text typed now is in
    // turn only taken once the focus moves on.
    Box(b)->setFocus();
    Box(b)->selectAll();
    QTest::keyClicks(Box(b), text);
  }
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  std::string Text(LidBox b) { return FromQString(Box(b)->text()); }

  // As a member of the derived class the form is destroyed before the FormTerminal base, so it
  // does not outlive the terminal it works on.
  std::unique_ptr<LidForm> form;
};

TEST_F(LidScreen, ControlsSitWhereTheFormPutsThem) {
  EXPECT_EQ(form->size(), QSize(570, 453));
  EXPECT_EQ(form->windowTitle(), "Ledenbeheer");
  const struct {
    const char* name;
    QRect place;
  } places[] = {
      {"LblLidnr", {144, 8, 57, 17}},     {"TxtCode", {288, 8, 73, 19}},      {"TxtNaam", {144, 40, 225, 19}},
      {"TxtTouch", {144, 72, 225, 19}},   {"TxtVanaf", {144, 104, 121, 19}},  {"TxtTot", {144, 136, 121, 19}},
      {"TxtDagvu", {368, 104, 49, 19}},   {"TxtTijdvu", {368, 136, 49, 19}},  {"TxtMaxaant", {144, 224, 57, 19}},
      {"LblGebraant", {320, 224, 57, 17}}, {"ChkTch", {152, 256, 81, 25}},    {"LblReserv", {144, 320, 153, 17}},
      {"LblStatus", {360, 320, 65, 17}},  {"LblPlay", {144, 352, 153, 17}},   {"LblStplay", {360, 352, 65, 17}},
      {"CmdOpslaan", {16, 392, 65, 49}},  {"CmdWissen", {96, 392, 65, 49}},   {"CmdVorig", {176, 392, 65, 49}},
      {"CmdVolgend", {256, 392, 65, 49}}, {"CmdNieuw", {336, 392, 65, 49}},   {"CmdQuit", {416, 392, 65, 49}},
      {"Cmdbegin", {464, 72, 65, 49}},    {"CmdEind1", {464, 136, 65, 49}},   {"CmdEind2", {464, 200, 65, 49}},
  };
  // Looked up as plain QWidget, so that labels, edit boxes, check boxes and buttons fit in one
  // table.
  for (const auto& p : places) {
    QWidget* w = Find<QWidget>(p.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), p.place) << p.name;
  }
  const struct {
    const char* name;
    QPoint at;
    const char* caption;
  } choices[] = {
      {"ChkDag1", {152, 168}, "Ma"}, {"ChkDag2", {216, 168}, "Di"}, {"ChkDag3", {272, 168}, "Wo"},
      {"ChkDag4", {328, 168}, "Do"}, {"ChkDag5", {152, 192}, "Vr"}, {"ChkDag6", {216, 192}, "Za"},
      {"ChkDag0", {272, 192}, "Zo"}, {"OptSoort5", {80, 288}, "Manag."}, {"OptSoort4", {144, 288}, "DagLid"},
      {"OptSoort3", {216, 288}, "Lid"}, {"OptSoort2", {272, 288}, "Lesgever"}, {"OptSoort1", {344, 288}, "Jeugd"},
      {"OptSoort6", {416, 288}, "Event"}, {"ChkTch", {152, 256}, " Verplicht"},
  };
  // Only position and caption are compared here. The day boxes count from Sunday as 0, and the
  // digit is also the bit in PlayDays: Saturday, 6, is 64.
  for (const auto& c : choices) {
    auto* w = Find<QAbstractButton>(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), c.at) << c.name;
    EXPECT_EQ(w->text(), c.caption) << c.name;
  }
  const struct {
    const char* name;
    const char* caption;
  } captions[] = {{"CmdOpslaan", "&Opslaan"},          {"CmdWissen", "&Wissen"},
                  {"CmdVorig", "Vorig Record"},         {"CmdVolgend", "Volgend Record"},
                  {"CmdNieuw", "Nieuw Record"},         {"CmdQuit", "Terug"},
                  {"Cmdbegin", "Herstel begindatum"},   {"CmdEind1", "Eind seizoen"},
                  {"CmdEind2", "Eind jaar"}};
  for (const auto& c : captions) {
    auto* b = Find<QPushButton>(c.name);
    ASSERT_NE(b, nullptr);
    // Captions may be broken over two lines, so line breaks are compared as blanks. The "&" marks
    // the shortcut letter and belongs to the text.
    EXPECT_EQ(b->text().replace('\n', ' '), c.caption) << c.name;
  }
  EXPECT_EQ(Box(LidBox::Code)->echoMode(), QLineEdit::Password);
}

TEST_F(LidScreen, ShowingFillsTheShownMember) {
  // Changed after the form was made but before Show, so the boxes have to be filled on showing.
  t().Members[5].FixedSlot = 37;
  t().Members[5].PlayDays = 2;
  Show();
  EXPECT_EQ(Find<QLabel>("LblLidnr")->text(), "5");
  EXPECT_EQ(Text(LidBox::Naam), "Jan             ");
  // The touch id is shown as two hex digits for each of its 6 bytes; a wiped one holds blanks, 20
  // in hex.
  EXPECT_EQ(Text(LidBox::Touch), "202020202020");
  // Slots are half hours and the box shows whole hours: 37 / 2 gives 18, the half dropped.
  EXPECT_EQ(Text(LidBox::Tijdvu), "18");
  // PlayDays 2 is bit 1, Monday.
  EXPECT_TRUE(Find<QCheckBox>("ChkDag1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("OptSoort3")->isChecked());
  EXPECT_EQ(Find<QLabel>("LblStatus")->text(), "Vrij");
  EXPECT_TRUE(Find<QPushButton>("CmdNieuw")->isVisible());
}

TEST_F(LidScreen, TypedBoxesAreTakenWhenLeftAndSaved) {
  Show();
  TypeInto(LidBox::Code, "12");
  QTest::keyClick(Box(LidBox::Code), Qt::Key_Return);  // Enter: next box
  EXPECT_TRUE(Box(LidBox::Naam)->hasFocus());
  // text() returns the real contents whatever the echo mode, so the code itself has been replaced
  // by stars. The record must still get "12", not the stars, as checked below.
  EXPECT_EQ(Text(LidBox::Code), "**");
  TypeInto(LidBox::Naam, "Vandenbroucke-Peeters");
  TypeInto(LidBox::Dagvu, "maandag");  // moving the focus leaves the name box
  TypeInto(LidBox::Tijdvu, "18");
  TypeInto(LidBox::Maxaant, "100");
  TypeInto(LidBox::Vanaf, "5-3-2004");
  QTest::mouseClick(Find<QCheckBox>("ChkDag6"), Qt::LeftButton);
  Click("CmdOpslaan");

  const MemberRecord& m = t().Members[5];
  EXPECT_EQ(m.SecretCode, "12   ");
  // 21 characters were typed and the field holds 16; the box shows the cut name too.
  EXPECT_EQ(m.Name, "Vandenbroucke-Pe");
  EXPECT_EQ(Text(LidBox::Naam), "Vandenbroucke-Pe");
  // The fixed day counts from Sunday as 1, so Monday is 2 here, while the day check boxes have
  // Monday as 1.
  EXPECT_EQ(m.FixedDay, 2);
  EXPECT_EQ(Text(LidBox::Dagvu), "MA");
  // Hour 18 is stored as slot 18 * 2 = 36.
  EXPECT_EQ(m.FixedSlot, 36);
  // A limit of 100 is not accepted and becomes 0, in the record as well as in the box.
  EXPECT_EQ(m.TurnLimit, 0);
  EXPECT_EQ(Text(LidBox::Maxaant), "0");
  EXPECT_EQ(Text(LidBox::Vanaf), "05-03-2004");
  EXPECT_EQ(m.PlayDays, 64);

  const std::string file = ReadFileBytes(dir.File("leden.dat"));
  // There was no file before, so saving member 5 alone makes it end right after record 5: 665
  // bytes, with the record at 4 * 133 = 532.
  ASSERT_EQ(file.size(), 5u * 133u);
  const std::string record = file.substr(4 * 133);
  EXPECT_EQ(record.substr(0, 16), "Vandenbroucke-Pe");
  // Numbers take two bytes, low byte first, so 64 is 40 00. The length 6 is given because a plain
  // literal would end at its first zero byte.
  EXPECT_EQ(record.substr(34, 6), std::string("\0\0\0\0\x40\0", 6));  // TurnLimit, TurnsUsed, PlayDays
  EXPECT_EQ(record.substr(40, 10), "05-03-2004");
  EXPECT_EQ(record.substr(78, 5), "12   ");
  EXPECT_EQ(record.substr(85, 4), std::string("\x02\0\x24\0", 4));  // FixedDay 2, FixedSlot 36
}

TEST_F(LidScreen, AnHourBoxThatChangesNothingShowsTheStoredHourAgain) {
  t().Members[5].FixedSlot = 20;
  Show();
  // 24 is no hour of the day. Leaving the box keeps slot 20 and puts its hour, 20 / 2 = 10, back
  // over the typed text.
  TypeInto(LidBox::Tijdvu, "24");
  Box(LidBox::Naam)->setFocus();
  EXPECT_EQ(t().Members[5].FixedSlot, 20);
  EXPECT_EQ(Text(LidBox::Tijdvu), "10");
}

TEST_F(LidScreen, KwixKeyboardTranslatesTypedKeys) {
  // Set after the constructor built the translation and the form, so the variant has to be looked
  // at later than that.
  t().settings.KeyboardVariant = 1;
  Show();
  TypeInto(LidBox::Maxaant, "7&");
  // On this keyboard "&" stands for 1, and the "7" leaves nothing in the box.
  EXPECT_EQ(Text(LidBox::Maxaant), "1");
  QTest::keyClicks(Box(LidBox::Maxaant), "$");  // Enter on this keyboard
  // Enter goes round: after the turn limit comes the code box again, and going back from there
  // returns to the turn limit. Leaving the box by a translated key takes its value too.
  EXPECT_TRUE(Box(LidBox::Code)->hasFocus());
  EXPECT_EQ(t().Members[5].TurnLimit, 1);
  QTest::keyClicks(Box(LidBox::Code), "%");  // "@": back
  EXPECT_TRUE(Box(LidBox::Maxaant)->hasFocus());
}

TEST_F(LidScreen, KindsAndTheProtectedMember) {
  Show();
  QTest::mouseClick(Find<QRadioButton>("OptSoort2"), Qt::LeftButton);
  // A kind is taken at the click, without leaving a box or saving.
  EXPECT_EQ(t().Members[5].Kind, kCoach);
  EXPECT_TRUE(Find<QRadioButton>("OptSoort2")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("OptSoort3")->isChecked());

  // Four steps back lead from member 5 to member 1, stopping at numbers without a kind as well.
  Click("CmdVorig");
  Click("CmdVorig");
  Click("CmdVorig");
  Click("CmdVorig");
  EXPECT_EQ(Find<QLabel>("LblLidnr")->text(), "1");
  QTest::mouseClick(Find<QRadioButton>("OptSoort1"), Qt::LeftButton);
  EXPECT_EQ(t().Members[1].Kind, kManager);
  // Qt checks a radio button by itself when it is clicked, so after refusing the change the form
  // must set the old choice back.
  EXPECT_FALSE(Find<QRadioButton>("OptSoort1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("OptSoort5")->isChecked());
  // Wiping is refused for member 1 as well, not only a change of kind.
  Click("CmdWissen");
  EXPECT_EQ(t().Members[1].Kind, kManager);
}

TEST_F(LidScreen, TouchEnrolmentRefreshKeepsATextBeingTyped) {
  Show();
  TypeInto(LidBox::Naam, "Piet");
  // What the touch reader does while the screen is shown.
  SetField(t().Members[5].TouchId, std::string("\x4A\x33\x00\x00\x0C\x7E", 6));
  // The reader changes both the record and this text, then asks for a refresh. The six bytes show
  // as twelve digits, zero bytes included.
  t().admin.lid.TxtTouch = "4A3300000C7E";
  t().ui().Refresh(Surface::MemberScreen);
  EXPECT_EQ(Text(LidBox::Touch), "4A3300000C7E");
  // The typed name is not yet in the record, so a refresh that filled every box from it would lose
  // the text.
  EXPECT_EQ(Text(LidBox::Naam), "Piet");
  EXPECT_TRUE(Box(LidBox::Naam)->hasFocus());
}

TEST_F(LidScreen, TypingInTheTouchBoxIsWhatTheReaderSees) {
  Show();
  TypeInto(LidBox::Touch, "AB");
  // Unlike the other boxes, this one passes its text on while it is being typed, without waiting
  // for the focus to leave.
  EXPECT_EQ(t().admin.lid.TxtTouch, "AB");
}

TEST_F(LidScreen, NieuwPutsTheFocusOnTheCodeBox) {
  Show();
  // Puts the focus elsewhere first, so that finding it on the code box proves the button moved it.
  Box(LidBox::Tot)->setFocus();
  Click("CmdNieuw");
  // 2 is the lowest number that was given no kind, since only 1, 5 and 6 have one.
  EXPECT_EQ(Find<QLabel>("LblLidnr")->text(), "2");
  EXPECT_TRUE(Box(LidBox::Code)->hasFocus());
}

TEST_F(LidScreen, EscapeDoesNotLeaveButTerugDoes) {
  Show();
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  TypeInto(LidBox::Naam, "Niet bewaard");
  // Cleared first, so that true afterwards can only come from leaving by the button.
  t().dialogs.InfoConfirmed = false;
  Click("CmdQuit");
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(t().dialogs.InfoConfirmed);
  // Leaving takes the name into the member table but does not save it: the change is in memory
  // while the file stays without data.
  EXPECT_EQ(t().Members[5].Name, "Niet bewaard    ");
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), "");
}

TEST_F(LidScreen, ClientModeHidesNieuw) {
  // Set after the form was made, so the button has to be hidden on showing. Show is needed for the
  // check to mean anything, as a widget in an unshown form is not visible anyway.
  t().settings.ClientMode = true;
  Show();
  EXPECT_FALSE(Find<QPushButton>("CmdNieuw")->isVisible());
}

}  // namespace
}  // namespace quorim
