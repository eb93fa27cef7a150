// A data folder that stops taking writes, and a member file that cannot be
// read: nothing is shown as done that is not on disk, memory is put back, and
// the member is told on top.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "admin/backup.h"
#include "admin/member_screen.h"
#include "board/court_taps.h"
#include "board/login.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "reservation/action_menu.h"
#include "reservation/booking_fixture.h"
#include "support/bytes.h"
#include "support/faulty_files.h"
#include "terminal/menu_actions.h"
#include "terminal/startup.h"

namespace quorim {
namespace {

using testing::BookingTerminal;
using testing::ReadFileBytes;

// The text after the carriage return is the system's own wording for a write to a read-only file
// system. The tests compare the whole string, so both halves must match exactly.
constexpr const char* kNotSaved = "Wijziging niet bewaard:\rRead-only file system";
enum { kPlay = 1, kCancel = 2, kCode = 3 };

struct ReadOnlyDisk : ::testing::Test {
  // Declared before the terminal that keeps a pointer to it, so it is built first and destroyed
  // last.
  testing::ReadOnlyAfter files;
  BookingTerminal b{&files};
  Terminal& t() { return b.t(); }

  // Member 7 holds court 2 at 10:00 today (slot 20), in memory and on disk.
  void BookedAtTen() {
    // The record counts courts from 1 and writes dates day first. The day board counts from 0 and
    // its calls take the month first. Court 2 is therefore Status[1], with its holder in
    // Players[4], and "10-04-2013" and "04-10-2013" are the same day.
    MemberRecord& m = b.Member(7);
    m.HasReservation = 1;
    SetField(m.ReservationDate, "10-04-2013");
    m.ReservationSlot = 20;
    m.ReservationCourt = 2;
    t().Day[20].Status[1] = 4;
    t().Day[20].Players[4] = 7;
    // A failed ASSERT in a helper leaves only the helper. The test that called it runs on.
    ASSERT_TRUE(SaveDay(t(), "04-10-2013"));
    ASSERT_TRUE(SaveMember(t(), 7));
  }
  // Both readers return the raw bytes of the file, so a before and after comparison catches a
  // change in any record, not just in that of member 7.
  std::string Week() { return ReadFileBytes(b.dir.File("week1315.dat")); }
  std::string Members() { return ReadFileBytes(b.dir.File("leden.dat")); }
};

TEST_F(ReadOnlyDisk, ABookingThatIsNotWrittenIsNotBooked) {
  b.Member(7);
  // Puts a member file on disk while writes still work, so there is something to compare with
  // after the failed click.
  ASSERT_TRUE(SaveMember(t(), 7));
  const std::string members = Members();
  b.LoggedIn(7, kClickReserve);
  b.Board("04-10-2013", 20, false);
  files.readOnly = true;
  ClickCourt(t(), 1);  // 10:00, court 2
  ASSERT_EQ(b.ui.messages.size(), 1u);
  EXPECT_EQ(b.ui.messages[0], kNotSaved);
  EXPECT_EQ(t().Day[20].Status[1], 0);
  EXPECT_EQ(t().Day[20].Players[4], 0);
  EXPECT_EQ(t().Members[7].HasReservation, 0);
  // The button has to go back to free as well, or the board would show a booking that neither
  // memory nor disk holds.
  EXPECT_EQ(t().board.face.CmdTerrein[1].colour, kFreeCourtColour);
  EXPECT_EQ(Members(), members);
  // No week file had been written before the click, and the failed booking must not leave one with
  // content.
  EXPECT_EQ(Week(), "");
}

TEST_F(ReadOnlyDisk, ACancelThatIsNotWrittenLeavesTheBooking) {
  BookedAtTen();
  const std::string week = Week(), members = Members();
  b.LoggedIn(7, kClickLogin);
  // Three hours before the booking is early enough for an ordinary cancellation, so the failed
  // save is the only message expected.
  b.At("04-10-2013", "07:00");
  files.readOnly = true;
  ClickMenuAction(t(), kCancel);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{kNotSaved});
  EXPECT_EQ(t().Members[7].HasReservation, 1);
  EXPECT_EQ(t().Day[20].Players[4], 7);
  EXPECT_EQ(Week(), week);
  EXPECT_EQ(Members(), members);
}

TEST_F(ReadOnlyDisk, ALateCancelThatIsNotWrittenBringsNoBan) {
  BookedAtTen();
  b.LoggedIn(7, kClickLogin);
  // An hour and a half ahead is too late, so this path would also move ValidFrom. The late notice
  // comes first and the save error second, and the ban must be undone together with the
  // cancellation.
  b.At("04-10-2013", "08:30");
  files.readOnly = true;
  ClickMenuAction(t(), kCancel);
  EXPECT_EQ(t().Members[7].ValidFrom, FitText("01-01-2013", 10));
  EXPECT_EQ(t().Members[7].HasReservation, 1);
  ASSERT_EQ(b.ui.messages.size(), 2u);
  EXPECT_EQ(b.ui.messages[1], kNotSaved);
}

TEST_F(ReadOnlyDisk, ACodeThatIsNotWrittenIsNotTheCode) {
  b.Member(7);
  b.LoggedIn(7, kClickLogin);
  files.readOnly = true;
  // The keypad is asked for the current code, the new one and its repeat. All three are good here,
  // so only the write can fail.
  b.ui.keypadEntries = {std::string("1234"), std::string("555"), std::string("555")};
  ClickMenuAction(t(), kCode);
  EXPECT_EQ(t().Members[7].SecretCode, FitText("1234", 5));
  EXPECT_EQ(b.ui.messages.back(), kNotSaved);
}

TEST_F(ReadOnlyDisk, AJoinThatIsNotWrittenLeavesCourtAndPlayRecordAsTheyWere) {
  b.Member(7);
  b.Member(9);
  t().Day[20].Status[1] = 4;
  t().Day[20].Players[4] = 9;
  ASSERT_TRUE(SaveDay(t(), "04-10-2013"));
  ASSERT_TRUE(SaveMember(t(), 7));
  // A copy of the whole record, so the comparison at the end covers every compared field and not
  // only those of the play.
  const MemberRecord before = t().Members[7];
  b.LoggedIn(7, kClickPlay);
  b.Board("04-10-2013", 20, false);
  b.At("04-10-2013", "09:55");
  files.readOnly = true;
  ClickCourt(t(), 1);
  EXPECT_EQ(b.ui.messages.back(), kNotSaved);
  // Member 9 holds the court in Players[4], so the joining member would have taken the next place.
  EXPECT_EQ(t().Day[20].Players[5], 0);
  EXPECT_EQ(t().Members[7], before);
}

TEST_F(ReadOnlyDisk, AMissedBookingThatIsNotWrittenIsNotPunishedYet) {
  BookedAtTen();
  const MemberRecord before = t().Members[7];
  // Set high enough for a punishment to be logged, otherwise its absence from the log would prove
  // nothing.
  t().settings.LogLevel = 9;
  b.LoggedIn(7, kClickLogin);
  b.At("04-10-2013", "11:00");  // the booking was never confirmed
  files.readOnly = true;
  BuildMenu(t());
  EXPECT_EQ(t().Members[7], before) << "the next menu judges it again";
  EXPECT_EQ(ReadFileBytes(b.dir.File("Quorim.log")).find("Punish"), std::string::npos);
  // With writes working again, the same call punishes the booking that the first call had to leave
  // alone. The punishment is postponed, not lost.
  files.readOnly = false;
  BuildMenu(t());
  EXPECT_EQ(t().Members[7].HasReservation, 0);
  EXPECT_EQ(t().Members[7].TurnsUsed, before.TurnsUsed + 1);
  EXPECT_NE(ReadFileBytes(b.dir.File("Quorim.log")).find("Punish"), std::string::npos);
}

TEST_F(ReadOnlyDisk, AMemberScreenSaveThatIsNotWrittenShowsTheFilesRecord) {
  b.Member(7);
  ASSERT_TRUE(SaveMember(t(), 7));
  t().admin.ShownMember = 7;
  // Stands for a name typed on the screen but not saved. After the failure both the record and the
  // text box must show the stored name again.
  SetField(t().Members[7].Name, "Getypte Naam");
  files.readOnly = true;
  ClickOpslaan(t());
  EXPECT_EQ(b.ui.messages.back(), kNotSaved);
  EXPECT_EQ(t().Members[7].Name, FitText("Jan Peeters", 16));
  EXPECT_EQ(t().admin.lid.TxtNaam, FitText("Jan Peeters", 16));
}

// The member file's place holds a folder: the terminal shows the board and
// says why, but lets nobody in and writes and backs up nothing.
struct UnreadableMembers : ::testing::Test {
  BookingTerminal b;
  Terminal& t() { return b.t(); }
  UnreadableMembers() {
    // A folder in place of the file makes reading fail for every user, whereas permission bits
    // would not stop root.
    std::filesystem::create_directory(b.dir.File("leden.dat"));
    testing::WriteFileBytes(b.dir.File("quorim.ini"), "[Settings]\r\nLOGLEVEL=9\r\n");
    t().settings.BackupDirectory = b.dir.File("stick/");
    std::filesystem::create_directory(b.dir.File("stick"));
    // The start still succeeds. ASSERT cannot be used in a constructor, so a failure here is only
    // recorded.
    EXPECT_TRUE(PrepareTerminal(t()));
  }
};

TEST_F(UnreadableMembers, StartsWithTheMessageAndRefusesLogins) {
  ASSERT_EQ(b.ui.messages.size(), 1u);
  EXPECT_EQ(b.ui.messages[0], "Kan ledenbestand niet lezen: Is a directory");
  ClickLogin(t());
  // The refusal comes before the keypad is opened, and repeats the message of the start.
  EXPECT_TRUE(b.ui.keypadPrompts.empty());
  ASSERT_EQ(b.ui.messages.size(), 2u);
  EXPECT_EQ(b.ui.messages[1], b.ui.messages[0]);
}

TEST_F(UnreadableMembers, WritesNoMemberAndMakesNoBackup) {
  EXPECT_FALSE(SaveMember(t(), 3));
  BackupStep(t());  // what the timer does at 01:00
  // The first step starts the backup and later ones carry it on while the state is 1. The bound
  // ends the loop if that state never changes.
  for (int i = 0; i < 1100 && t().admin.BackupState == 1; ++i) BackupStep(t());
  EXPECT_TRUE(std::filesystem::is_empty(b.dir.File("stick")));
  const std::string log = ReadFileBytes(b.dir.File("Quorim.log"));
  EXPECT_NE(log.find("Backup FAILURE"), std::string::npos);
  EXPECT_EQ(log.find("Backup OK"), std::string::npos);
}

}  // namespace
}  // namespace quorim
