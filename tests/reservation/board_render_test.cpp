/*
 * Checks how day records, member names and the clock turn into the face of the court board. Tests
 * write the terminal's Day, Members and board settings directly, call one drawing function and
 * read back captions, colours and times. Slots are half hours counted from midnight; the board
 * shows six rows of four courts, each row one slot further with half-hour rows and two with hour
 * rows. The later tests check which first slot is allowed by season, weekday and hour, and the
 * small text helpers.
 */
#include "reservation/board_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/day_board.h"
#include "core/kind_colours.h"
#include "core/member_record.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::TestTerminal;

// A terminal whose software clock reads the given moment.
struct Board {
  // The clock is started before its date is copied, so the board opens on the clock's day. The
  // default moment is a Wednesday, which matters to the season tests.
  explicit Board(DateTimeParts now = {2013, 4, 10, 9, 5, 0}) : tt(now) {
    tt.StartClock();
    t().board.BoardDate = t().clock.ClockDate;
  }
  Terminal& t() { return tt.t(); }
  void Name(int member, const std::string& name) { SetField(t().Members[member].Name, name); }
  // No day of the year lies outside 1 to 367, so the season holds whatever date a test uses.
  void InSeason() {
    t().linkState.SeasonBeginDay = 1;
    t().linkState.SeasonEndDay = 367;
  }
  // Buttons run row by row, four courts to a row: row 2, court 1 is button 2 * 4 + 1 = 9.
  ButtonFace& Button(int i) { return t().board.face.CmdTerrein[static_cast<std::size_t>(i)]; }
  // Labels 0 to 5 hold the start times of the rows, 6 to 11 the end times, so row i ends at label
  // i + 6.
  std::string Time(int i) { return t().board.face.LblTime[static_cast<std::size_t>(i)].text; }
  TestTerminal tt;
};

TEST(KindColourTest, TableOfKinds) {
  struct Case {
    int kind;
    Colour colour;
  };
  const std::vector<Case> cases = {
      {0, {255, 255, 192}}, {1, {220, 130, 100}}, {2, {192, 255, 255}}, {3, {192, 255, 192}},
      {4, {0, 255, 0}},     {5, {192, 192, 255}}, {6, {255, 192, 128}}, {7, {0, 255, 255}},
  };
  for (const Case& c : cases) {
    Colour out;
    ASSERT_TRUE(KindColour(c.kind, out)) << c.kind;
    EXPECT_EQ(out, c.colour) << c.kind;
  }
  // Kinds the table does not know get one neutral colour.
  for (int kind : {8, 127, -1}) {
    // Starts as a colour that is not expected, to show that the neutral one is written even though
    // the call returns false.
    Colour out{1, 2, 3};
    EXPECT_FALSE(KindColour(kind, out)) << kind;
    EXPECT_EQ(out, kUnknownKindColour) << kind;
  }
}

TEST(RenderCourtButtonTest, ConfirmedHolderInCapitalsAndFellowPlayersBelow) {
  Board b;
  b.Name(17, "Janssens");
  b.Name(23, "Peeters");
  b.Name(40, "D\xE9sir\xE9");  // Désiré
  Terminal& t = b.t();
  t.board.HalfHourRows = true;
  t.board.BoardSlot = 20;
  WeekSlotRecord& rec = t.Day[22];
  // The status is the kind plus a flag for confirmed; the colour goes by the kind alone, here 4.
  rec.Status[1] = 4 + kConfirmedFlag;
  // Each court has four player places, the holder first: court 1 owns 4 to 7. Place 6 is left
  // open, and the caption skips it without a blank line.
  rec.Players[4] = 17;
  rec.Players[5] = 23;
  rec.Players[7] = 40;
  RenderCourtButton(t, 22, 1);
  EXPECT_EQ(b.Button(9).caption, "JANSSENS\rPeeters\rD\xE9sir\xE9");
  EXPECT_EQ(b.Button(9).colour, (Colour{0, 255, 0}));

  rec.Players[4] = 40;  // unconfirmed holder keeps the name as written
  rec.Status[1] = 4;
  RenderCourtButton(t, 22, 1);
  EXPECT_EQ(b.Button(9).caption, "D\xE9sir\xE9\rPeeters\rD\xE9sir\xE9");
  // Confirming again with an accented name: the capitals must reach E9, which becomes C9, while
  // the same name as a fellow player stays as written.
  rec.Status[1] = 4 + kConfirmedFlag;
  RenderCourtButton(t, 22, 1);
  EXPECT_EQ(b.Button(9).caption, "D\xC9SIR\xC9\rPeeters\rD\xE9sir\xE9");
}

TEST(RenderCourtButtonTest, LessonsAndFreeCourts) {
  Board b;
  b.Name(5, "Coach Tom");
  Terminal& t = b.t();
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 20;
  // Hour rows move two slots at a time: slot 24 on a board from 20 is row 2, so court 2 is button
  // 10. Slot 26, court 3 is button 15.
  t.Day[24].Status[2] = 6;
  t.Day[24].Players[8] = 5;
  t.Day[24].Players[9] = 30;  // pupils are not shown
  // A lesson without a holder still gets its heading, with no line below it.
  t.Day[26].Status[3] = 6;
  RenderCourtButton(t, 24, 2);
  RenderCourtButton(t, 26, 3);
  EXPECT_EQ(b.Button(10).caption, "Quorimles\rCoach Tom");
  EXPECT_EQ(b.Button(10).colour, (Colour{255, 192, 128}));
  EXPECT_EQ(b.Button(15).caption, "Quorimles");

  // Old contents are put on the button first, because drawing a free court must wipe both caption
  // and colour.
  b.Button(0).caption = "old";
  b.Button(0).colour = Colour{1, 1, 1};
  RenderCourtButton(t, 20, 0);
  EXPECT_EQ(b.Button(0).caption, "");
  EXPECT_EQ(b.Button(0).colour, kFreeCourtColour);

  t.Day[20].Status[1] = 9;  // unknown kind: not the colour drawn there before
  t.Day[20].Players[4] = 5;
  b.Button(1).colour = Colour{1, 2, 3};
  RenderCourtButton(t, 20, 1);
  EXPECT_EQ(b.Button(1).colour, kUnknownKindColour);
  EXPECT_EQ(b.Button(1).caption, "Coach Tom");
}

TEST(RenderCourtButtonTest, SlotsOutsideTheRowsShownDrawNothing) {
  Board b;
  Terminal& t = b.t();
  // Court 0 is booked in all slots, so a slot wrongly taken for a visible one would colour a
  // button.
  for (auto& rec : t.Day.records) rec.Status[0] = 4;
  struct Case {
    bool halfHourRows;
    int boardSlot, slot, court;
  };
  // Half-hour rows from 10 show slots 10 to 15, so 9 and 16 fall outside. Hour rows from 10 show
  // 10, 12 and on to 20: 22 is past the end and 11 lies between two rows. Courts run from 0 to 3.
  const std::vector<Case> cases = {
      {true, 10, 9, 0},  {true, 10, 16, 0}, {true, 10, 12, -1}, {true, 10, 12, 4},
      {false, 10, 22, 0}, {false, 10, 11, 0}, {false, 10, 8, 0}, {true, 42, 48, 0},
      {false, 37, 49, 0}, {true, 0, -1, 0},
  };
  for (const Case& c : cases) {
    t.board.face = BoardFace{};
    t.board.HalfHourRows = c.halfHourRows;
    t.board.BoardSlot = static_cast<int16>(c.boardSlot);
    RenderCourtButton(t, c.slot, c.court);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(b.Button(i).colour, kFreeCourtColour) << c.slot << " " << i;
  }
  // The last case left half-hour rows from slot 0, which end at slot 5.
  EXPECT_EQ(CourtButtonIndex(t, 47, 3), -1);
  t.board.HalfHourRows = true;
  t.board.BoardSlot = 42;
  EXPECT_EQ(CourtButtonIndex(t, 47, 3), 23);
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 37;
  // With hour rows the distance is halved: (47 - 37) / 2 = 5, and 5 * 4 + 3 = 23.
  EXPECT_EQ(CourtButtonIndex(t, 47, 3), 23);
  EXPECT_EQ(CourtButtonIndex(t, 39, 1), 5);
}

// In client mode a member not yet received is asked for before its name is read.
class RecordingLink : public LinkClient {
 public:
  // Answers at once by filling in the record and marking it as received, and notes the number so
  // the test can see who was asked for.
  void RequestMember(LinkTerminal& t, int16 member) override {
    asked.push_back(member);
    SetField(t.Members[member].Name, "Van Server");
    t.Members[member].Kind = kMember;
    t.marks.MemberFetched[member] = true;
  }
  std::vector<int> asked;
};

TEST(RenderCourtButtonTest, ClientModeFetchesMissingMembers) {
  TestTerminal tt;
  RecordingLink link;
  Services services;
  services.link = &link;
  tt.UseServices(services);
  Terminal& t = tt.t();
  t.settings.ClientMode = true;
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 20;
  t.marks.MemberFetched[23] = true;
  SetField(t.Members[23].Name, "Bekend");
  t.Members[23].Kind = kMember;
  // A kind already in the record does not count as received; the MemberFetched mark decides, so 31
  // is asked for and 23 is not.
  t.Members[31].Kind = kMember;
  t.Day[20].Status[0] = 4;
  t.Day[20].Players[0] = 31;
  t.Day[20].Players[1] = 23;
  RenderCourtButton(t, 20, 0);
  EXPECT_EQ(link.asked, std::vector<int>{31});
  EXPECT_EQ(t.board.face.CmdTerrein[0].caption, "Van Server\rBekend");
}

TEST(RenderCourtButtonTest, ClientModeMemberWithoutReplyHasKindZero) {
  TestTerminal tt;
  Terminal& t = tt.t();
  t.settings.ClientMode = true;
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 20;
  // An old kind that must not survive: nothing here answers for member 31, so the record has to
  // end up as kFree.
  t.Members[31].Kind = kMember;
  t.Day[20].Status[0] = 4;
  t.Day[20].Players[0] = 31;
  RenderCourtButton(t, 20, 0);
  EXPECT_EQ(t.Members[31].Kind, kFree);
}

TEST(SetCourtCaptionsTest, ThreeBoardStates) {
  Board b;
  Terminal& t = b.t();
  struct Case {
    bool halfHourRows, inSeason;
    const char* first;
    const char* last;
  };
  // With half-hour rows a column stands for two courts, 1 and 5 up to 4 and 8, whatever the
  // season. The season only changes the ending of the hour-row captions.
  const std::vector<Case> cases = {
      {true, false, "Terrein 1+5", "Terrein 4+8"},
      {true, true, "Terrein 1+5", "Terrein 4+8"},
      {false, true, "Terrein 1  ", "Terrein 4  "},
      {false, false, "Terrein 1 I", "Terrein 4 I"},
  };
  for (const Case& c : cases) {
    t.board.HalfHourRows = c.halfHourRows;
    t.board.InSeason = c.inSeason;
    SetCourtCaptions(t);
    EXPECT_EQ(t.board.face.Label4[0].text, c.first);
    EXPECT_EQ(t.board.face.Label4[3].text, c.last);
  }
}

TEST(DrawRowsTest, HalfHourRowsFromSlot41EndAtMidnight) {
  Board b;
  Terminal& t = b.t();
  t.board.HalfHourRows = true;
  t.board.BoardSlot = 41;
  DrawRows(t);
  const std::vector<std::string> starts = {"20:30", "21:00", "21:30", "22:00", "22:30", "23:00"};
  // A booking lasts an hour, so each end is two slots after its start although the rows are half
  // an hour apart. The last row, slot 46, ends at 24:00, written as 00:00.
  const std::vector<std::string> ends = {"21:30", "22:00", "22:30", "23:00", "23:30", "00:00"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(b.Time(i), starts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(b.Time(i + 6), ends[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(t.board.BoardSlot, 41);
}

TEST(DrawRowsTest, HourRowsInSeasonStartAtHalfPast) {
  Board b;  // Wednesday
  b.InSeason();
  Terminal& t = b.t();
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 36;
  DrawRows(t);
  // In season on a Wednesday the hour rows start at odd slots, so 36 moves up to 37. The last row
  // is then 37 + 10 = 47, from 23:30 to 00:30.
  EXPECT_EQ(t.board.BoardSlot, 37);
  EXPECT_EQ(b.Time(0), "18:30");
  EXPECT_EQ(b.Time(6), "19:30");
  EXPECT_EQ(b.Time(5), "23:30");
  EXPECT_EQ(b.Time(11), "00:30");
}

TEST(DrawRowsTest, SingleDigitHoursAndTheButtonsOfEachRow) {
  Board b;
  b.Name(8, "Acht");
  Terminal& t = b.t();
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 16;
  WeekSlotRecord& rec = t.Day[20];  // third row
  rec.Status[2] = 5;
  rec.Players[8] = 8;
  // Saved as well as set in memory, so the row reads the same whichever of the two the drawing
  // uses.
  SaveDay(t, t.board.BoardDate);
  DrawRows(t);
  EXPECT_EQ(b.Time(0), "  8:00");
  EXPECT_EQ(b.Time(6), "  9:00");
  EXPECT_EQ(b.Time(1), "  9:00");
  EXPECT_EQ(b.Time(7), "10:00");
  EXPECT_EQ(b.Button(10).caption, "Acht");
  EXPECT_EQ(b.Button(10).colour, (Colour{192, 192, 255}));
  EXPECT_EQ(b.Button(6).caption, "");
}

TEST(DrawRowsTest, HourRowsNeverRunPastMidnight) {
  Board b;
  Terminal& t = b.t();
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 42;  // left by half-hour rows
  DrawRows(t);
  // 36 is the latest start: five further rows of two slots reach 46, which is 23:00 to midnight.
  // From 42 the last row would be slot 52, beyond the day's 48.
  EXPECT_EQ(t.board.BoardSlot, 36);
  EXPECT_EQ(b.Time(5), "23:00");
  EXPECT_EQ(b.Time(11), "00:00");
}

TEST(DrawRowsTest, FridayInSeasonNeverStartsAtMidnight) {
  Board b({2013, 4, 12, 9, 5, 0});
  b.InSeason();
  Terminal& t = b.t();
  t.board.BoardDate = "04-12-2013";
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 1;
  DrawRows(t);
  // On a Friday the rows keep to even slots even in season, and slot 1 moves forward to 2 and not
  // back to 0.
  EXPECT_EQ(t.board.BoardSlot, 2);
}

TEST(DrawDayTest, DateHeaderDayFromFileAndClock) {
  Board b;
  b.Name(12, "Vermeulen");
  Terminal& t = b.t();
  t.board.BoardDate = "04-10-2013";
  t.board.HalfHourRows = true;
  t.board.BoardSlot = 30;
  t.Day = DayBoard{};
  t.Day[32].Status[3] = 2;
  t.Day[32].Players[12] = 12;
  ASSERT_TRUE(SaveDay(t, "04-10-2013"));
  // Emptied again after saving, so the booking drawn below can only come from what SaveDay stored.
  t.Day = DayBoard{};
  // Set for all courts beforehand, to show that drawing a day ends any blinking.
  t.board.CourtBlinking.fill(true);
  DrawDay(t);
  EXPECT_EQ(t.board.face.LblDspdatum.text, "Woensdag 10 April 2013");
  EXPECT_EQ(t.board.face.LblUur.text, "09:05");
  EXPECT_EQ(b.Button(11).caption, "Vermeulen");
  EXPECT_EQ(b.Button(11).colour, (Colour{192, 255, 255}));
  for (bool f : t.board.CourtBlinking) EXPECT_FALSE(f);
}

TEST(SetTodayButtonTest, DayAndShortMonth) {
  Board b;
  Terminal& t = b.t();
  struct Case {
    const char* date;
    const char* caption;
  };
  const std::vector<Case> cases = {
      {"09-05-2013", "Vandaag\r05 Sept."}, {"01-31-2014", "Vandaag\r31 Jan."},
      {"03-01-2013", "Vandaag\r01 Maart"}, {"12-24-2013", "Vandaag\r24 Dec."},
      {"13-01-2013", "Vandaag\r01 ???"},   {"", "Vandaag\r ???"},
  };
  for (const Case& c : cases) {
    t.clock.ClockDate = c.date;
    SetTodayButton(t);
    EXPECT_EQ(t.board.face.CmdDo[0].caption, c.caption);
  }
}

TEST(GoToTodayTest, FirstSlotBySeasonWeekdayAndHour) {
  struct Case {
    DateTimeParts now;
    bool season;
    int slot;
  };
  // At 15:10, in slot 30, the board starts at 28, an hour earlier. Near midnight the limits take
  // over: 0 and 36 out of season, 1 and 37 in season, and 2 as the first slot on a Friday.
  const std::vector<Case> cases = {
      {{2013, 4, 10, 0, 40, 0}, false, 0},  {{2013, 4, 10, 23, 10, 0}, false, 36},
      {{2013, 4, 10, 0, 40, 0}, true, 1},   {{2013, 4, 12, 0, 40, 0}, true, 2},
      {{2013, 4, 10, 23, 10, 0}, true, 37}, {{2013, 4, 13, 15, 10, 0}, true, 28},
  };
  for (const Case& c : cases) {
    Board b(c.now);
    if (c.season) b.InSeason();
    Terminal& t = b.t();
    // Another date and the other kind of rows, so that both have to be changed by GoToToday.
    t.board.BoardDate = "01-01-2013";
    t.board.HalfHourRows = true;
    GoToToday(t);
    EXPECT_EQ(t.board.BoardSlot, c.slot) << c.now.day << " " << c.now.hour;
    EXPECT_EQ(t.board.BoardDate, t.clock.ClockDate);
    EXPECT_FALSE(t.board.HalfHourRows);
    EXPECT_TRUE(t.board.BoardFollowsClock);
    EXPECT_EQ(t.board.InSeason, c.season);
    EXPECT_EQ(t.board.face.Label4[0].text, c.season ? "Terrein 1  " : "Terrein 1 I");
  }
}

TEST(GoToTodayTest, WithoutAStartedClockTheBoardStays) {
  // StartClock is not called here, so there is no current day to go to, and date and slot must
  // stay as they were.
  TestTerminal tt;
  Terminal& t = tt.t();
  t.board.BoardDate = "04-10-2013";
  t.board.BoardSlot = 18;
  GoToToday(t);
  EXPECT_EQ(t.board.BoardDate, "04-10-2013");
  EXPECT_EQ(t.board.BoardSlot, 18);
}

TEST(BoardTextsTest, HourTextAndUpperCase) {
  EXPECT_EQ(BoardHourText(9), "  9");
  EXPECT_EQ(BoardHourText(0), "  0");
  EXPECT_EQ(BoardHourText(10), "10");
  // Hour 24 occurs as the end of a row that runs up to midnight.
  EXPECT_EQ(BoardHourText(24), "00");
  // Most accented letters lie 0x20 above their capitals, but FF goes to 9F, and 9A, 9C and 9E drop
  // by 0x10. F7 is the division sign, not a letter, and must stay.
  EXPECT_EQ(UpperCaseCp1252("abz \xE0\xE7\xF6\xF7\xFE\xFF\x9A\x9C\x9E-1"),
            "ABZ \xC0\xC7\xD6\xF7\xDE\x9F\x8A\x8C\x8E-1");
}

}  // namespace
}  // namespace quorim
