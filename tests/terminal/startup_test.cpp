#include "terminal/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "support/counting_files.h"
#include "support/fake_services.h"
#include "support/journal_files.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

using testing::JournalBytes;
using testing::OneRange;
using testing::ReadFileBytes;
using testing::RecordingSound;
using testing::TestTerminal;
using testing::UsedSlots;
using testing::WriteFileBytes;

// The [Settings] section is left open at the end, so a test can append another key to it or start
// a new section.
const char* kLocalIni = "[Settings]\r\nCLIENT=FALSE\r\nLOGLEVEL=3\r\n";

// The message names where the file was looked for, on the screen and on
// standard error (a unit's journal).
TEST(PrepareTerminal, AMissingIniOrFolderIsNamedInTheMessageAndOnStandardErrorAndStops) {
  struct Case {
    const char* name;
    bool folderExists;
    // Builds the expected text from the folder, because the temporary folder's name is only known
    // when the test runs.
    std::string (*place)(const std::string& folder);
  };
  const Case cases[] = {
      {"NoIniInTheFolder", true, [](const std::string& f) { return f + "quorim.ini"; }},
      {"NoFolder", false, [](const std::string& f) { return "de datamap " + f + " bestaat niet"; }},
  };
  for (const Case& c : cases) {
    TestTerminal tt;
    // This folder is never created, so the message must blame the folder and not the ini.
    if (!c.folderExists) tt.t().settings.DataDirectory = tt.dir.File("missing/");
    const std::string place = c.place(tt.t().settings.DataDirectory);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PrepareTerminal(tt.t())) << c.name;
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(tt.ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(tt.ui.messages[0], "Kan Quorim.ini file niet vinden\r" + place) << c.name;
    // The same words as on the screen, but on one line: the carriage return becomes a colon and a
    // space.
    EXPECT_EQ(err, "quorim: Kan Quorim.ini file niet vinden: " + place + "\n") << c.name;
  }
}

TEST(PrepareTerminal, AClubKeyTooShortIsRefusedWithAMessageInEitherMode) {
  for (const char* mode : {"TRUE", "FALSE"}) {
    TestTerminal tt;
    // The key has 9 characters where 16 are needed. Host and port are filled in, so in client mode
    // nothing but the key stands in the way of a connection.
    WriteFileBytes(tt.dir.File("quorim.ini"),
                   std::string("[Settings]\r\nCLIENT=") + mode +
                       "\r\nHOST=127.0.0.1\r\nPORT=4000\r\nLINK_KEY=short-key\r\n");
    EXPECT_FALSE(PrepareTerminal(tt.t())) << mode;
    ASSERT_EQ(tt.ui.messages.size(), 1u) << mode;
    EXPECT_EQ(tt.ui.messages[0], "LINK_KEY in quorim.ini is te kort:\rminstens 16 tekens") << mode;
    EXPECT_EQ(std::count(tt.ui.shown.begin(), tt.ui.shown.end(), Dialog::ConnectionStatus), 0)
        << mode << ": never dialled";
  }
}

// A kill between writing a temporary file and its rename leaves the copy; the
// next start removes such copies of our files and nothing else.
TEST(PrepareTerminal, StaleTemporaryFilesOfOurSavesAreRemoved) {
  TestTerminal tt;
  const std::string stick = tt.dir.File("stick/");
  ASSERT_EQ(mkdir(stick.c_str(), 0755), 0);
  // The start learns of the stick through BACKUP_DIR, and has to tidy that folder as well as the
  // data folder.
  WriteFileBytes(tt.dir.File("quorim.ini"), std::string(kLocalIni) + "BACKUP_DIR=" + stick + "\r\n");
  // A copy to remove is the name of one of our files, a dot, and exactly six letters or digits.
  const std::set<std::string> stale = {"quorim.ini.Ab12Cd", "leden.dat.XyZ123", "week1315.dat.aaaaaa",
                                       "bck150804.dat.Q1w2E3"};
  // Each of these misses the pattern in one way: three or seven characters after the dot, a file
  // that is not ours, a week name with two digits instead of four, or a dash among the six.
  std::set<std::string> kept = {
      "quorim.ini",       "leden.dat.bak", "leden.dat.ABCDEFG", "notes.txt.ABCDEF", "week13.dat.ABCDEF",
      "leden.dat.AB-DEF", "stick"};
  for (const std::string& name : stale) WriteFileBytes(tt.dir.File(name), "stale");
  for (const std::string& name : kept) {
    // The ini and the folder exist already, and writing "keep" over the ini would spoil the start.
    if (name != "quorim.ini" && name != "stick") WriteFileBytes(tt.dir.File(name), "keep");
  }
  kept.insert(kJournalFileName);  // made at start
  WriteFileBytes(stick + "back3.dat.k9LmN0", "stale");
  WriteFileBytes(stick + "back3.dat", "keep");
  // Backups are numbered by day, 1 to 7, so a file with number 8 is not one of ours and has to
  // stay.
  WriteFileBytes(stick + "back8.dat.k9LmN0", "keep");

  ASSERT_TRUE(PrepareTerminal(tt.t()));
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(tt.dir.path())) left.insert(e.path().filename());
  EXPECT_EQ(left, kept);
  std::set<std::string> onStick;
  for (const auto& e : std::filesystem::directory_iterator(stick)) onStick.insert(e.path().filename());
  EXPECT_EQ(onStick, (std::set<std::string>{"back3.dat", "back8.dat.k9LmN0"}));
}

// A save committed to the journal before a kill or a power cut, but not in
// place: the start writes it before the member file is read, and reports an
// entry that names anything but a record file.
TEST(PrepareTerminal, TheJournalIsReplayedBeforeTheMembersAreRead) {
  TestTerminal tt;
  WriteFileBytes(tt.dir.File("quorim.ini"), kLocalIni);
  // Ten empty records, so a start that read the members before replaying the journal would find
  // member 5 blank.
  WriteFileBytes(tt.dir.File(kMemberFileName), std::string(10 * kMemberRecordSize, '\0'));
  MemberRecord m;
  SetField(m.Name, "Uit het journaal");
  m.Kind = kMember;
  std::string record(kMemberRecordSize, '\0');
  PackMemberRecord(m, reinterpret_cast<unsigned char*>(record.data()));
  // Two entries: a record at the place of member 5, after four others, and one that reaches out of
  // the data folder to the ini. The first must be written. The second must be refused without
  // stopping the start.
  WriteFileBytes(tt.dir.File(kJournalFileName),
                 JournalBytes(12, {OneRange(kMemberFileName, 4 * kMemberRecordSize, record),
                                   OneRange("../quorim.ini", 0, "[Settings]\r\nCLIENT=TRUE\r\n")}));

  ASSERT_TRUE(PrepareTerminal(tt.t()));
  // Memory holds the replayed record, which is only possible if the replay came before the
  // reading.
  EXPECT_EQ(tt.t().Members[5], m);
  EXPECT_EQ(ReadFileBytes(tt.dir.File(kMemberFileName)).substr(4 * kMemberRecordSize, kMemberRecordSize),
            record);
  // Once replayed, the entries are cleared, so the next start does not write them again.
  EXPECT_EQ(UsedSlots(ReadFileBytes(tt.dir.File(kJournalFileName))), "");
  ASSERT_EQ(tt.ui.problems.size(), 1u);
  EXPECT_NE(tt.ui.problems[0].find("\"../quorim.ini\""), std::string::npos) << tt.ui.problems[0];
}

// The journal is made at start, whole, so the first change costs what every
// other does: one data sync and nothing else; a missing ini makes none.
TEST(PrepareTerminal, MakesTheJournalSoTheFirstChangeIsOneSync) {
  // Counts the syncs of all file work. It is declared first, so that it outlives the terminal
  // using it.
  testing::CountingFiles files;
  TestTerminal tt;
  Services services;
  services.files = &files;
  tt.UseServices(services);
  // There is no ini yet, so the start fails, and it may not leave a journal in a folder that may
  // not be ours.
  EXPECT_FALSE(PrepareTerminal(tt.t()));
  EXPECT_FALSE(std::filesystem::exists(tt.dir.File(kJournalFileName))) << "not a data folder";
  WriteFileBytes(tt.dir.File("quorim.ini"), kLocalIni);
  ASSERT_TRUE(PrepareTerminal(tt.t()));
  EXPECT_EQ(ReadFileBytes(tt.dir.File(kJournalFileName)).size(), kJournalFileBytes);
  // The first round has to create the week file and the second finds it there. The cost must be
  // the same for both.
  for (int change = 0; change < 2; ++change) {
    files.Reset();
    tt.t().Members[3 + change].Kind = kMember;
    tt.t().Day[20].Status[change] = 4;
    ASSERT_TRUE(SaveDay(tt.t(), "04-10-2013"));  // a new week file the first time
    ASSERT_TRUE(SaveMember(tt.t(), 3 + change));
    // One sync for the day and one for the member, as each save is its own commit.
    EXPECT_EQ(files.dataSyncs, 2) << change << ": a commit each, no more";
    EXPECT_EQ(files.syncs, 0) << change;
  }
}

TEST(PrepareTerminal, LocalModeStartsOneHourBeforeNow) {
  struct Case {
    int hour, minute;
    int16 slot;
  };
  // Slots are half hours, and the board opens two before the present one: 9:05 is slot 18, so it
  // opens at 16. At 0:30 that would be -1, which is raised to 0. At 23:10 it would be 44, which is
  // lowered to 42, the highest start.
  const Case cases[] = {{0, 30, 0}, {0, 0, 0}, {1, 10, 0}, {9, 5, 16}, {22, 0, 42}, {23, 10, 42}};
  for (const auto& c : cases) {
    TestTerminal tt({2013, 4, 10, c.hour, c.minute, 0});
    WriteFileBytes(tt.dir.File("quorim.ini"), kLocalIni);
    ASSERT_TRUE(PrepareTerminal(tt.t()));
    EXPECT_EQ(tt.t().board.BoardSlot, c.slot) << c.hour << ":" << c.minute;
    EXPECT_EQ(tt.t().board.BoardDate, "04-10-2013");
  }
}

TEST(PrepareTerminal, AMisplacedAllowIsNamedOnStandardError) {
  TestTerminal tt({2013, 4, 10, 9, 5, 0});
  // The key is in the wrong section. The start goes on without it, but has to say so, or the
  // setting would seem to be in force.
  WriteFileBytes(tt.dir.File("quorim.ini"), std::string(kLocalIni) + "[Datum]\r\nALLOW=10.0.0.2\r\n");
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(PrepareTerminal(tt.t()));
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "quorim: ALLOW staat in quorim.ini onder [Datum] en wordt niet gelezen: zet het onder [Settings]\n");
}

TEST(PrepareTerminal, LocalModeStateAndMembers) {
  TestTerminal tt({2013, 4, 10, 9, 5, 0});
  WriteFileBytes(tt.dir.File("quorim.ini"), kLocalIni);
  std::string members(2 * 133, '\0');
  // Member 2 has the second record, which starts at byte 133, and its kind is at offset 60.
  members[133 + 60] = 3;  // member 2 is a "Lid"
  WriteFileBytes(tt.dir.File("leden.dat"), members);
  Terminal& t = tt.t();
  // From here on everything is set to values a fresh start does not have, so each check below
  // proves that the start reset it and did not just find it right. The marks cover both ends of
  // the member range.
  t.board.HalfHourRows = false;
  t.board.NavigationUnit = kUnitWeek;
  t.board.WeeksAhead = 9;
  t.board.WeeksBack = 9;
  t.admin.BackupState = 3;
  t.linkState.BoardRefreshPending = true;
  t.clock.ClockStarted = true;
  t.marks.MemberInUse[1000] = true;
  t.marks.MemberInUseOwner[1000] = 4;
  t.marks.MemberInUse[1] = true;

  ASSERT_TRUE(PrepareTerminal(t));
  EXPECT_EQ(t.settings.LogLevel, 3);
  // Half-hour rows are for local mode. A client starts with hour rows.
  EXPECT_TRUE(t.board.HalfHourRows);
  EXPECT_EQ(t.board.NavigationUnit, kUnitHour);
  EXPECT_EQ(t.board.WeeksAhead, 4);
  EXPECT_EQ(t.board.WeeksBack, 1);
  EXPECT_EQ(t.admin.BackupState, 0);
  EXPECT_FALSE(t.linkState.BoardRefreshPending);
  EXPECT_FALSE(t.clock.ClockStarted);  // the board's first tick starts it
  EXPECT_EQ(t.clock.ClockDate, "");
  EXPECT_FALSE(t.marks.MemberInUse[1000]);
  EXPECT_FALSE(t.marks.MemberInUse[1]);
  EXPECT_EQ(t.marks.MemberInUseOwner[1000], kOwnerThisBoard);
  EXPECT_EQ(t.Members[2].Kind, kMember);
  EXPECT_TRUE(tt.ui.messages.empty());
}

// A server that connects and answers the date-and-time request.
class FakeServer : public LinkClient {
 public:
  bool connects = true;
  bool answers = true;
  // The letter the client accepts. One test changes it to make the server look newer.
  char version = 'v';
  std::string date = "04-10-2013", time = "09:05:00";
  int16 seasonBegin = 0, seasonEnd = 0;
  int connectCalls = 0, timeRequests = 0, closes = 0;

  bool Connect(LinkTerminal&) override {
    ++connectCalls;
    return connects;
  }
  void CloseConnection(LinkTerminal&) override { ++closes; }
  // Answers before it returns, so the clock is filled in by the time the caller looks at it. A
  // server that stays silent is shown by the timeout flag alone, with the clock untouched.
  void RequestDateTime(LinkTerminal& t) override {
    ++timeRequests;
    if (!answers) {
      t.linkState.ServerTimedOut = true;
      return;
    }
    t.clock.ClockDate = date;
    t.clock.ClockTime = time;
    t.linkState.ServerVersionLetter = version;
    t.linkState.SeasonBeginDay = seasonBegin;
    t.linkState.SeasonEndDay = seasonEnd;
  }
};

// A terminal in client mode, with its ini in place but not yet started. The terminal is the last
// member, so it is destroyed before the screen, server and clock it points to.
struct ClientTerminal {
  testing::TempDir dir;
  testing::ScriptedUi ui;
  FakeServer server;
  // Far from the server's date, so a board that took its day from the computer would be noticed.
  ManualClock computer{{2000, 1, 1, 0, 0, 0}};
  std::unique_ptr<Terminal> terminal;
  ClientTerminal() {
    Services s;
    s.ui = &ui;
    s.link = &server;
    s.computerClock = &computer;
    terminal = std::make_unique<Terminal>(s);
    // Possible only now, since the screen needs the finished terminal.
    ui.Bind(terminal.get());
    terminal->settings.DataDirectory = dir.path();
    WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\nCLIENT=TRUE\r\nHOST=server\r\nPORT=4000\r\n");
    // Would be read in local mode; client mode keeps no member file.
    std::string members(133, '\0');
    members[60] = 5;
    WriteFileBytes(dir.File("leden.dat"), members);
  }
  Terminal& t() { return *terminal; }
};

TEST(PrepareTerminal, ClientModeTakesTheServersClock) {
  ClientTerminal c;
  // Marks from an earlier run. After a new connection they say nothing about what the server
  // holds, so they must go.
  c.t().marks.MemberFetched[7] = true;
  c.t().marks.MemberInUse[7] = true;
  ASSERT_TRUE(PrepareTerminal(c.t()));
  EXPECT_EQ(c.server.connectCalls, 1);
  EXPECT_EQ(c.server.timeRequests, 1);
  EXPECT_TRUE(c.t().clock.ClockStarted);
  EXPECT_EQ(c.t().board.BoardDate, "04-10-2013");
  // One hour back from 9:05, as in local mode: 18 - 2 = 16.
  EXPECT_EQ(c.t().board.BoardSlot, 16);
  EXPECT_FALSE(c.t().board.HalfHourRows);
  EXPECT_FALSE(c.t().board.InSeason);
  EXPECT_FALSE(c.t().marks.MemberFetched[7]);
  EXPECT_FALSE(c.t().marks.MemberInUse[7]);
  // The file gives member 1 the kind 5, so 0 shows that it was not read.
  EXPECT_EQ(c.t().Members[1].Kind, 0);
  EXPECT_EQ(c.server.closes, 0);
}

TEST(PrepareTerminal, ClientModeBoardSlotRules) {
  struct Case {
    const char* date;
    const char* time;
    int16 begin, end;
    int16 slot;
    bool inSeason;
  };
  // The slot is one hour back, at most 36: 23:10 gives 44, so 36. In season the start also depends
  // on the weekday: on Wednesday an even slot moves up by one, so 36 becomes 37 and 16 becomes 17.
  // On Friday and Saturday it stays.
  const Case cases[] = {
      {"04-10-2013", "23:10:00", 0, 0, 36, false},  // lowered to 36
      {"04-10-2013", "00:30:00", 0, 0, 0, false},
      {"04-12-2013", "00:45:00", 1, 200, 2, true},   // Friday in season: 0 becomes 2
      {"04-12-2013", "10:00:00", 1, 200, 18, true},  // Friday, even slot stays
      {"04-10-2013", "23:10:00", 1, 200, 37, true},  // Wednesday: half past
      {"04-13-2013", "10:00:00", 1, 200, 18, true},  // Saturday, even stays
      {"04-10-2013", "09:00:00", 100, 101, 17, true},
      {"04-10-2013", "09:00:00", 1, 100, 16, false},
  };
  for (const auto& k : cases) {
    ClientTerminal c;
    c.server.date = k.date;
    c.server.time = k.time;
    c.server.seasonBegin = k.begin;
    c.server.seasonEnd = k.end;
    ASSERT_TRUE(PrepareTerminal(c.t()));
    EXPECT_EQ(c.t().board.BoardSlot, k.slot) << k.date << " " << k.time;
    EXPECT_EQ(c.t().board.InSeason, k.inSeason) << k.date << " " << k.time;
  }
}

TEST(PrepareTerminal, ClientModeFailures) {
  {
    ClientTerminal c;
    // Without a connection the time is not asked for, and PrepareTerminal adds no message of its
    // own.
    c.server.connects = false;
    EXPECT_FALSE(PrepareTerminal(c.t()));
    EXPECT_EQ(c.server.timeRequests, 0);
    EXPECT_TRUE(c.ui.messages.empty());
  }
  {
    ClientTerminal c;
    c.server.answers = false;
    EXPECT_FALSE(PrepareTerminal(c.t()));
    EXPECT_TRUE(c.ui.messages.empty());
  }
  {
    ClientTerminal c;
    // The server does answer here, but with another version letter. This is the only one of the
    // three failures that tells the user what to do.
    c.server.version = 'w';
    EXPECT_FALSE(PrepareTerminal(c.t()));
    ASSERT_EQ(c.ui.messages.size(), 1u);
    EXPECT_EQ(c.ui.messages[0], "Gelieve een nieuwe client software te downloaden");
  }
}

TEST(ShutdownTerminal, ClosesWhatWasOpened) {
  struct Case {
    bool client, touchDisabled, closesTouch, closesServer;
  };
  // Just one of the two is closed: the touch reader in local mode when it is in use, the server
  // connection in all other cases.
  const Case cases[] = {{false, false, true, false},
                        {false, true, false, true},
                        {true, false, false, true},
                        {true, true, false, true}};
  for (const auto& k : cases) {
    testing::ScriptedUi ui;
    RecordingSound sound;
    FakeServer server;
    Services s;
    s.ui = &ui;
    s.sound = &sound;
    s.link = &server;
    Terminal t(s);
    t.settings.ClientMode = k.client;
    t.settings.TouchDisabled = k.touchDisabled;
    // Open in every case, also where the reader is disabled, so that a reader left alone can be
    // told from one that was closed.
    t.touch.Open = true;
    ShutdownTerminal(t);
    EXPECT_EQ(sound.commands, std::vector<std::string>{"Close"});
    EXPECT_EQ(!t.touch.Open, k.closesTouch) << k.client << k.touchDisabled;
    EXPECT_EQ(server.closes, k.closesServer ? 1 : 0) << k.client << k.touchDisabled;
    EXPECT_TRUE(ui.ended);
  }
}

// The orderly exit leaves the next start nothing to replay.
TEST(ShutdownTerminal, EmptiesTheJournalIntoTheFiles) {
  TestTerminal tt;
  for (int n : {3, 4}) {
    tt.t().Members[n].Kind = kCoach;
    ASSERT_TRUE(SaveMember(tt.t(), n));
  }
  // Makes sure the saves are still waiting in the journal. Without this, an empty journal after
  // the shutdown would prove nothing.
  ASSERT_NE(UsedSlots(ReadFileBytes(tt.dir.File(kJournalFileName))), "");
  ShutdownTerminal(tt.t());
  EXPECT_EQ(UsedSlots(ReadFileBytes(tt.dir.File(kJournalFileName))), "");
  EXPECT_TRUE(tt.ui.problems.empty());
  MemberTable members;
  std::string error;
  // Reads the file again into a separate table, because the terminal's own memory would hold the
  // members even if they were never written.
  ASSERT_TRUE(ReadMemberFile(tt.dir.File(kMemberFileName), members, error));
  EXPECT_EQ(members[3].Kind, kCoach);
  EXPECT_EQ(members[4].Kind, kCoach);
}

}  // namespace
}  // namespace quorim
