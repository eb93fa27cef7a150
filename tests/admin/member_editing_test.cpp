// The member screen's fill, leave rules, check boxes, kind buttons and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/member_screen.h"
#include "cards/card_identity.h"
#include "core/configuration.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::TestTerminal;

// Each test pairs a stored MemberRecord with the LidFace, the texts and marks the screen shows.
// VulVeld copies the record of a given number to the face; the LeaveTextBox and Click functions go
// the other way, changing the record that admin.ShownMember points at and then the face. TypeKey
// sits before both and decides whether a key is typed, dropped or moves the focus. Tests start on
// member 7 in a terminal of their own, so nothing carries over between them, though the table
// loops inside a test share one record and face.
class MemberScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    t().admin.ShownMember = 7;
    // The wipe comes first because it would overwrite a kind set earlier. The other entries stay
    // as the terminal creates them.
    WipeMember(member());
    member().Kind = kMember;
  }
  Terminal& t() { return tt.t(); }
  MemberRecord& member() { return t().Members[7]; }
  LidFace& face() { return t().admin.lid; }

  TestTerminal tt;
};

// ---- VulVeld ---------------------------------------------------------------

TEST_F(MemberScreen, FillShowsTheRecordAsStored) {
  MemberRecord& m = member();
  SetField(m.Name, "Jan Peeters");
  // The explicit length of 6 keeps the two NUL bytes, which would otherwise end the literal. Ten
  // blanks fill the field to its 16 bytes, and the box shows just the first six bytes as twelve
  // hex digits.
  m.TouchId = std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' ');
  SetField(m.SecretCode, "12");
  m.ValidFrom = "01-09-2004";
  m.ValidUntil = "30-06-2005";
  // Fixed days count from 1 with Sunday first, so 3 is Di, while 0 means no day. The PlayDays bits
  // below count from 0, so there Di is bit 2.
  m.FixedDay = 3;
  // Slots are half hours from midnight: 37 is 18:30. The box shows whole hours, 37 / 2 = 18.5,
  // rounded to the even 18.
  m.FixedSlot = 37;
  m.PlayDays = 0b1000101;  // Zo, Di, Za
  m.TurnLimit = 12;
  m.TurnsUsed = 3;
  m.TouchRequired = 1;
  m.PlayState = 2;

  VulVeld(t(), 7);

  EXPECT_EQ(face().LblLidnr, "7");
  // One star stands for each character of the code. The blanks that pad "12" to the field's width
  // get none, whereas the name below is shown with its padding.
  EXPECT_EQ(face().TxtCode, "**");
  EXPECT_EQ(face().TxtNaam, "Jan Peeters     ");
  EXPECT_EQ(face().TxtTouch, "4A3300000C7E");
  EXPECT_EQ(face().TxtVanaf, "01-09-2004");
  EXPECT_EQ(face().TxtTot, "30-06-2005");
  EXPECT_EQ(face().TxtDagvu, "Di");
  EXPECT_EQ(face().TxtTijdvu, "18");
  EXPECT_EQ(face().ChkDag, (std::array<bool, 7>{true, false, true, false, false, false, true}));
  EXPECT_EQ(face().TxtMaxaant, "12");
  EXPECT_EQ(face().LblGebraant, "3");
  EXPECT_TRUE(face().ChkTch);
  EXPECT_EQ(face().OptSoort, (std::array<bool, 7>{false, false, false, true, false, false, false}));
  EXPECT_EQ(face().LblStatus, "Vrij");
  // HasReservation is still 0 here, so both lines stay empty and the status reads Vrij, while the
  // play state is shown as its bare number.
  EXPECT_EQ(face().LblReserv, "");
  EXPECT_EQ(face().LblPlay, "");
  EXPECT_EQ(face().LblStplay, "2");
  // The fill must end with clicks accepted, or the check boxes would stay dead once the screen is
  // filled.
  EXPECT_TRUE(t().admin.AcceptClicks);
}

TEST_F(MemberScreen, FillOfAWipedAndOfAnEmptyEntry) {
  VulVeld(t(), 7);
  EXPECT_EQ(face().TxtCode, "");
  // A wiped touch field holds blanks, not NULs, so its first six bytes show as 20 each. The
  // untouched entry below shows 00 for the same field.
  EXPECT_EQ(face().TxtTouch, "202020202020");
  EXPECT_EQ(face().TxtVanaf, "31-12-2030");

  // Entry 1001 is the highest the fill accepts. Zero in its numeric fields gives "--" for the day,
  // hour 0, no kind button and the status Vrij.
  VulVeld(t(), 1001);  // never touched: all NUL
  EXPECT_EQ(face().LblLidnr, "1001");
  EXPECT_EQ(face().TxtTouch, "000000000000");
  EXPECT_EQ(face().TxtDagvu, "--");
  EXPECT_EQ(face().TxtTijdvu, "0");
  EXPECT_EQ(face().OptSoort, (std::array<bool, 7>{}));
  EXPECT_EQ(face().LblStatus, "Vrij");
}

// The hour is slot / 2, and a half goes to the even neighbour: 37 gives 18.5 and shows 18, but 39
// gives 19.5 and shows 20. Slot 47, or 23:30, therefore shows 24.
TEST_F(MemberScreen, FillOfTheHourBoxRoundsHalvesToEven) {
  const struct {
    int16 slot;
    const char* shown;
  } cases[] = {{36, "18"}, {37, "18"}, {39, "20"}, {1, "0"}, {3, "2"}, {47, "24"}};
  for (const auto& c : cases) {
    member().FixedSlot = c.slot;
    VulVeld(t(), 7);
    EXPECT_EQ(face().TxtTijdvu, c.shown) << c.slot;
  }
}

TEST_F(MemberScreen, FillOfTheDayBoxLeavesUnknownDaysAsShown) {
  const char* codes[] = {"--", "Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};
  for (int16 day = 0; day <= 7; ++day) {
    member().FixedDay = day;
    VulVeld(t(), 7);
    EXPECT_EQ(face().TxtDagvu, codes[day]);
  }
  // Day 9 has no code, so the fill leaves the box alone and "Za" from the loop's last pass, day 7,
  // is still there. The check depends on that order.
  member().FixedDay = 9;
  VulVeld(t(), 7);
  EXPECT_EQ(face().TxtDagvu, "Za");
}

// Kinds 1 to 6 select the button of the same number. Larger kinds such as 7 and 300 fall back to
// button 5, and zero or a negative kind selects none, so no kind can index past the seven entries.
TEST_F(MemberScreen, FillSelectsTheKindButton) {
  const struct {
    int16 kind;
    int button;  // -1 none
  } cases[] = {{0, -1}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {7, 5}, {300, 5}, {-2, -1}};
  for (const auto& c : cases) {
    member().Kind = c.kind;
    VulVeld(t(), 7);
    std::array<bool, 7> expected{};
    if (c.button > 0) expected[c.button] = true;
    EXPECT_EQ(face().OptSoort, expected) << c.kind;
  }
}

TEST_F(MemberScreen, ReservationAndPlayLines) {
  MemberRecord& m = member();
  m.HasReservation = 1;
  m.ReservationDate = "12-03-2004";
  m.PlayDate = "11-03-2004";
  // With half-hour rows, a booking on an odd slot shows its court raised by 4: slot 37 on court 2
  // reads 6, and slot 49 on court 1 reads 5. Even slots, or hour rows, show the stored court. An
  // hour of one digit gets two extra blanks before it, and slots 48 and 49 run past midnight to
  // 00:00 and 00:30.
  const struct {
    int16 slot, court;
    bool halfHourRows;
    const char* reserv;
  } cases[] = {
      {37, 3, false, "12-03-2004  18:30  3"},
      {37, 2, false, "12-03-2004  18:30  2"},
      {37, 2, true, "12-03-2004  18:30  6"},
      {36, 2, true, "12-03-2004  18:00  2"},
      {19, 1, false, "12-03-2004    9:30  1"},
      {0, 4, true, "12-03-2004    0:00  4"},
      {48, 1, false, "12-03-2004  00:00  1"},
      {49, 1, true, "12-03-2004  00:30  5"},
  };
  for (const auto& c : cases) {
    m.ReservationSlot = c.slot;
    m.ReservationCourt = c.court;
    m.PlaySlot = c.slot;
    t().board.HalfHourRows = c.halfHourRows;
    VulVeld(t(), 7);
    EXPECT_EQ(face().LblReserv, c.reserv) << c.slot << " " << c.court;
    // The play line has the same date and time layout but ends in two blanks without a court.
    EXPECT_EQ(face().LblPlay, std::string("11-03-2004  ") + SlotTimeText(c.slot) + "  ");
    EXPECT_EQ(face().LblStatus, "Reservatie");
  }
  // A blank date empties its line even though HasReservation is still 1 and the slots are still
  // filled in.
  m.ReservationDate = "          ";
  m.PlayDate = "          ";
  VulVeld(t(), 7);
  EXPECT_EQ(face().LblReserv, "");
  EXPECT_EQ(face().LblPlay, "");
}

TEST_F(MemberScreen, FillOutsideTheTableDoesNothing) {
  VulVeld(t(), 7);
  const LidFace before = face();
  // Both numbers lie outside the table, whose last entry is 1001. The fill has to check the number
  // before it reads a record, and leaves the face as member 7 filled it.
  VulVeld(t(), 1002);
  VulVeld(t(), -1);
  EXPECT_EQ(face().LblLidnr, before.LblLidnr);
  EXPECT_EQ(face().TxtVanaf, before.TxtVanaf);
}

// ---- Leaving a text box ------------------------------------------------------

TEST_F(MemberScreen, LeavingTheHourBox) {
  // The number at the start of the text is the hour, and the slot is twice that: "7 uur 30" gives
  // 7 and slot 14. Halves round to even, so "8.5" gives 8, while "23.5" becomes 24 and is refused.
  // Text that doesn't start with a number, even " 18" with its leading blank, counts as 0. An hour
  // outside 0 to 23 keeps the old slot.
  const struct {
    std::string text;
    int16 slot;
    std::string shown;
  } cases[] = {
      {"18", 36, "18"},   {"24", 20, "10"},  {"", 0, "0"},         {"uur", 0, "0"},
      {"0", 0, "0"},      {"23", 46, "23"},  {"-1", 20, "10"},     {"7 uur 30", 14, "7"},
      {"8.5", 16, "8"},   {"9.5", 20, "10"}, {"23.5", 20, "10"},  {" 18", 0, "0"},
      {"99999999999999999999", 20, "10"},
  };
  for (const auto& c : cases) {
    // Starting from slot 20 tells a refused entry, which shows the old hour 10 again, from one
    // read as 0.
    member().FixedSlot = 20;
    LeaveTextBox(t(), LidBox::Tijdvu, c.text);
    EXPECT_EQ(member().FixedSlot, c.slot) << '"' << c.text << '"';
    EXPECT_EQ(face().TxtTijdvu, c.shown) << '"' << c.text << '"';
  }
}

TEST_F(MemberScreen, LeavingTheDayBox) {
  // The first two letters decide, in either case, so "maandag" is Monday. Leaving the box writes
  // the code in capitals, "MA", where a fill writes "Ma". Unknown or too short text clears the day
  // to 0 instead of keeping the old one.
  const struct {
    std::string text;
    int16 day;
    std::string shown;
  } cases[] = {
      {"ma", 2, "MA"}, {"maandag", 2, "MA"}, {"xx", 0, "--"}, {"Zo", 1, "ZO"}, {"ZA", 7, "ZA"},
      {"vr", 6, "VR"}, {"w", 0, "--"},       {"", 0, "--"},   {" di", 0, "--"},
  };
  for (const auto& c : cases) {
    member().FixedDay = 4;
    LeaveTextBox(t(), LidBox::Dagvu, c.text);
    EXPECT_EQ(member().FixedDay, c.day) << c.text;
    EXPECT_EQ(face().TxtDagvu, c.shown) << c.text;
  }
}

TEST_F(MemberScreen, LeavingTheTurnBox) {
  // Limits from -1 to 99 are accepted, after rounding halves to even: "12.5" gives 12 and "13.5"
  // gives 14. Unlike the hour box, a number out of range stores 0 and does not keep the old limit,
  // which is why the record starts at 10.
  const struct {
    std::string text;
    int16 limit;
  } cases[] = {
      {"-1", -1}, {"100", 0}, {"5 xyz", 5}, {"99", 99}, {"0", 0},     {"abc", 0},
      {"-2", 0},  {"12.5", 12}, {"13.5", 14}, {"", 0}, {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    member().TurnLimit = 10;
    LeaveTextBox(t(), LidBox::Maxaant, c.text);
    EXPECT_EQ(member().TurnLimit, c.limit) << c.text;
    EXPECT_EQ(face().TxtMaxaant, std::to_string(c.limit)) << c.text;
  }
}

TEST_F(MemberScreen, LeavingTheCodeBox) {
  SetField(member().SecretCode, "4711");
  // A first character of "*" means the box still holds the mask, so the stored code must not be
  // replaced by stars. Such text, and empty text, stays in the box as typed. Anything else is cut
  // or padded to five characters and masked again; in "1 2" the inner blank counts, giving three
  // stars, but the padding doesn't.
  const struct {
    std::string text;
    std::string code;
    std::string shown;
  } cases[] = {
      {"****", "4711 ", "****"},     // stars kept: code unchanged
      {"", "4711 ", ""},             // empty: unchanged
      {"*12", "4711 ", "*12"},       // begins with a star
      {"12", "12   ", "**"},
      {"1234567", "12345", "*****"},
      {"1 2", "1 2  ", "***"},
  };
  for (const auto& c : cases) {
    LeaveTextBox(t(), LidBox::Code, c.text);
    EXPECT_EQ(member().SecretCode, c.code) << c.text;
    EXPECT_EQ(face().TxtCode, c.shown) << c.text;
    SetField(member().SecretCode, "4711");
  }
}

TEST_F(MemberScreen, LeavingTheTextBoxesStoresFixedWidths) {
  // Names are cut or padded to 16. Touch digits are read in pairs and missing ones count as 0, so
  // "ABC" becomes AB C0 and four NULs. Dates are rewritten with two-digit day and month, an empty
  // one becomes 01-01-2002, and a day the month lacks, such as 31-02, is kept.
  const struct {
    LidBox box;
    std::string text;
    std::string stored;
    std::string shown;
  } cases[] = {
      {LidBox::Naam, "Vandenbroucke-Peeters", "Vandenbroucke-Pe", "Vandenbroucke-Pe"},
      {LidBox::Naam, "Ann", "Ann             ", "Ann             "},
      {LidBox::Naam, "", std::string(16, ' '), std::string(16, ' ')},
      {LidBox::Touch, "4a3300000C7E", std::string("\x40\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' '),
       "403300000C7E"},  // a lower-case digit counts as 0
      {LidBox::Touch, "ABC", std::string("\xAB\xC0\0\0\0\0", 6) + std::string(10, ' '), "ABC000000000"},
      {LidBox::Touch, "", std::string(6, '\0') + std::string(10, ' '), "000000000000"},
      {LidBox::Vanaf, "5-3-2004", "05-03-2004", "05-03-2004"},
      {LidBox::Vanaf, "", "01-01-2002", "01-01-2002"},
      {LidBox::Tot, "31-02-2005", "31-02-2005", "31-02-2005"},
  };
  for (const auto& c : cases) {
    LeaveTextBox(t(), c.box, c.text);
    const MemberRecord& m = member();
    // The last branch stands for LidBox::Tot, so a row for any other box needs its own branch here
    // and in the chain below.
    const std::string& stored = c.box == LidBox::Naam    ? m.Name
                                : c.box == LidBox::Touch ? m.TouchId
                                : c.box == LidBox::Vanaf ? m.ValidFrom
                                                         : m.ValidUntil;
    const std::string& shown = c.box == LidBox::Naam    ? face().TxtNaam
                               : c.box == LidBox::Touch ? face().TxtTouch
                               : c.box == LidBox::Vanaf ? face().TxtVanaf
                                                        : face().TxtTot;
    EXPECT_EQ(stored, c.stored) << c.text;
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

TEST_F(MemberScreen, TheTouchBoxShowsACardAndKeepsItWhenLeft) {
  // A card's id shares the TouchId field with a key's digits but shows as "K:" and the hex of its
  // bytes, seven of them here.
  const std::string card = CardTouchId(std::string("\x04\xA1\xB2\xC3\xD4\xE5\xF6", 7));
  member().TouchId = card;
  VulVeld(t(), 7);
  EXPECT_EQ(face().TxtTouch, "K:04A1B2C3D4E5F6");
  // Passing through the box without typing hands back the shown text, which must convert to
  // exactly the same id, or an Enter would lose the member's card.
  LeaveTextBox(t(), LidBox::Touch, face().TxtTouch);  // Enter through the box
  EXPECT_EQ(member().TouchId, card);
  // A card's text that is no card changes nothing.
  LeaveTextBox(t(), LidBox::Touch, "K:04A1B2C3D4E5");
  EXPECT_EQ(member().TouchId, card);
  EXPECT_EQ(face().TxtTouch, "K:04A1B2C3D4E5F6");
  // A typed card, then a key's digits in its place.
  LeaveTextBox(t(), LidBox::Touch, "k:deadbeef");
  // After the "K:" prefix lower-case digits keep their value, unlike the plain digits of a key,
  // where they count as 0.
  EXPECT_EQ(member().TouchId, CardTouchId(std::string("\xDE\xAD\xBE\xEF", 4)));
  EXPECT_EQ(face().TxtTouch, "K:DEADBEEF");
  LeaveTextBox(t(), LidBox::Touch, "4A3300000C7E");
  EXPECT_EQ(member().TouchId, std::string("\x4A\x33\x00\x00\x0C\x7E", 6) + std::string(10, ' '));
  EXPECT_EQ(face().TxtTouch, "4A3300000C7E");
}

TEST_F(MemberScreen, EditsGoToTheShownMemberOnly) {
  // A copy of the whole record, so that a change to any field of the neighbour would show.
  const MemberRecord other = t().Members[8];
  LeaveTextBox(t(), LidBox::Naam, "Els");
  EXPECT_EQ(t().Members[8], other);
  t().admin.ShownMember = 1002;  // out of range: nothing is touched
  LeaveTextBox(t(), LidBox::Naam, "X");
  ClickKindButton(t(), 2);
  ClickWeekdayBox(t(), 1, true);
  EXPECT_EQ(member().Name, "Els             ");
}

// ---- Check boxes and kind buttons ---------------------------------------------

TEST_F(MemberScreen, WeekdayAndTouchBoxesChangeTheRecordOnlyWhileClicksAreAccepted) {
  // The fill comes first because it leaves AcceptClicks true, which the boxes need before they
  // change anything.
  VulVeld(t(), 7);
  ClickWeekdayBox(t(), 1, true);  // Ma
  ClickWeekdayBox(t(), 6, true);  // Za
  // Box n sets bit n with Sunday as 0: Monday gives 2 and Saturday 64. Clearing Monday must leave
  // Saturday's bit in place.
  EXPECT_EQ(member().PlayDays, 2 + 64);
  ClickWeekdayBox(t(), 1, false);
  EXPECT_EQ(member().PlayDays, 64);
  ClickTouchBox(t(), true);
  EXPECT_EQ(member().TouchRequired, 1);
  ClickTouchBox(t(), false);
  EXPECT_EQ(member().TouchRequired, 0);

  t().admin.AcceptClicks = false;
  ClickWeekdayBox(t(), 0, true);
  ClickTouchBox(t(), true);
  EXPECT_EQ(member().PlayDays, 64);
  EXPECT_EQ(member().TouchRequired, 0);

  // Valid boxes are 0 to 6; a number outside them must not reach the day mask.
  ClickWeekdayBox(t(), 7, true);  // no such box
  ClickWeekdayBox(t(), -1, true);
  EXPECT_EQ(member().PlayDays, 64);
}

// A click changes the kind only for buttons 1 to 6, a member other than 1 and a stored kind of at
// most 6. Otherwise the record keeps its kind and the buttons still show it, so kind 7 stays 7
// with button 5 selected. A free number, kind 0, can be given a kind this way.
TEST_F(MemberScreen, KindButtons) {
  const struct {
    int shown;
    int16 kind;
    int button;
    int16 after;
    int selected;  // button shown afterwards, -1 none
  } cases[] = {
      {7, 3, 2, 2, 2}, {7, 0, 6, 6, 6}, {7, 6, 5, 5, 5},
      {1, 5, 3, 5, 5},   // member 1 keeps its kind
      {7, 7, 3, 7, 5},   // kinds above 6 cannot be changed
      {7, 3, 0, 3, 3},   // no such button
      {7, 3, 7, 3, 3},
  };
  for (const auto& c : cases) {
    t().admin.ShownMember = static_cast<int16>(c.shown);
    t().Members[c.shown].Kind = c.kind;
    VulVeld(t(), c.shown);
    ClickKindButton(t(), c.button);
    EXPECT_EQ(t().Members[c.shown].Kind, c.after) << c.shown << " " << c.kind << " " << c.button;
    std::array<bool, 7> expected{};
    if (c.selected > 0) expected[c.selected] = true;
    EXPECT_EQ(face().OptSoort, expected) << c.shown << " " << c.kind << " " << c.button;
  }
}

// ---- Keys ----------------------------------------------------------------------

TEST_F(MemberScreen, EnterAndAtMoveThroughTheEightBoxes) {
  // Each pass presses Enter, code 13, in the box the last one moved to. Eight presses visit every
  // box and wrap from 7 back to 0, and each move must add exactly one focus request.
  std::vector<int> forward;
  LidBox box = LidBox::Code;
  for (int i = 0; i < kLidBoxCount; ++i) {
    const int requests = face().FocusRequests;
    EXPECT_EQ(TypeKey(t(), box, 13).effect, KeyEffect::FocusMoved);
    EXPECT_EQ(face().FocusRequests, requests + 1);
    forward.push_back(face().FocusBox);
    box = static_cast<LidBox>(face().FocusBox);
  }
  EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  // '@' steps backwards and wraps as well: from the first box it goes to the last, Maxaant.
  EXPECT_EQ(TypeKey(t(), LidBox::Code, '@').effect, KeyEffect::FocusMoved);
  EXPECT_EQ(face().FocusBox, static_cast<int>(LidBox::Maxaant));
  EXPECT_EQ(TypeKey(t(), LidBox::Tot, '@').effect, KeyEffect::FocusMoved);
  EXPECT_EQ(face().FocusBox, static_cast<int>(LidBox::Vanaf));
}

TEST_F(MemberScreen, KeysArriveUnchangedOnTheStandardKeyboard) {
  BuildKeyTranslation(t().settings);
  for (int code : {int{'7'}, int{'&'}, int{'$'}, int{'1'}, int{'a'}, int{'%'}, 233}) {
    const KeyResult r = TypeKey(t(), LidBox::Naam, code);
    EXPECT_EQ(r.effect, KeyEffect::Type) << code;
    EXPECT_EQ(r.code, code) << code;
  }
}

TEST_F(MemberScreen, KwixKeyboardTranslatesEveryKey) {
  BuildKeyTranslation(t().settings);
  // The variant is set after the table is built and still takes effect, so switching keyboards
  // needs no rebuild.
  t().settings.KeyboardVariant = 1;
  // On this keyboard the digit rows are swapped, 7 with 1, while 5 stays. Some signs become other
  // characters, others move the focus, and the rest are dropped. Codes such as 300 and -5 must be
  // discarded before any table lookup.
  const struct {
    int typed;
    KeyEffect effect;
    int code;
  } cases[] = {
      {'7', KeyEffect::Type, '1'},    {'1', KeyEffect::Type, '7'},   {'5', KeyEffect::Type, '5'},
      {'&', KeyEffect::Discard, 0},   {'!', KeyEffect::Discard, 0},  {233, KeyEffect::Discard, 0},
      {'$', KeyEffect::FocusMoved, 0}, {'*', KeyEffect::FocusMoved, 0}, {'%', KeyEffect::FocusMoved, 0},
      {'/', KeyEffect::Type, ':'},    {'(', KeyEffect::Type, '-'},   {'a', KeyEffect::Type, 'a'},
      {13, KeyEffect::FocusMoved, 0}, {300, KeyEffect::Discard, 0},  {-5, KeyEffect::Discard, 0},
  };
  for (const auto& c : cases) {
    const KeyResult r = TypeKey(t(), LidBox::Tijdvu, c.typed);
    EXPECT_EQ(r.effect, c.effect) << c.typed;
    // The code has a meaning only when a character is typed, so it isn't compared for the other
    // effects.
    if (c.effect == KeyEffect::Type) {
      EXPECT_EQ(r.code, c.code) << c.typed;
    }
  }
  // '$' goes forward like Enter and '%' goes back, which places Tijdvu between Dagvu and Maxaant.
  TypeKey(t(), LidBox::Tijdvu, '$');
  EXPECT_EQ(face().FocusBox, static_cast<int>(LidBox::Maxaant));
  TypeKey(t(), LidBox::Tijdvu, '%');
  EXPECT_EQ(face().FocusBox, static_cast<int>(LidBox::Dagvu));
}

}  // namespace
}  // namespace quorim
