// quorim-data end to end: the built program against data directories written
// here byte by byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/bytes.h"
#include "support/journal_files.h"
#include "support/test_terminal.h"

namespace {

using quorim::testing::PutInt16;
using quorim::testing::ReadFileBytes;
using quorim::testing::TempDir;
using quorim::testing::WriteFileBytes;

// The outcome of one run: status is the exit code, or -1 when the child did not exit normally; out
// and err hold everything the run wrote to the two streams.
struct Result {
  int status;
  std::string out, err;
};

class QuorimData : public ::testing::Test {
 protected:
  TempDir dir;
  // The captured output goes here and not in dir, so the folder the program reads holds only what
  // a test put there.
  TempDir scratch;

  // The command goes through the shell. args is pasted in unquoted, so the shell splits it into
  // words, and a caller who wants an empty argument or a leading space must put the single quotes
  // in args itself. The paths are single-quoted here and so must not contain a single quote.
  Result Run(const std::string& args) {
    const std::string out = scratch.File("out"), err = scratch.File("err");
    std::string command = std::string("'") + QUORIM_DATA_BIN + "' " + args + " >'" + out +
                          "' 2>'" + err + "'";
    // std::system gives a wait status, not an exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED. The -1 cannot be mistaken for an exit code, since those run from 0 to 255.
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(out), ReadFileBytes(err)};
  }
  Result RunIn(const std::string& args) { return Run("--data '" + dir.path() + "' " + args); }
};

// A refused argument means status 2, nothing on stdout and exactly one line on stderr: the first
// newline must also be the last character.
void ExpectBadArgument(const Result& r, const std::string& what) {
  EXPECT_EQ(r.status, 2) << what;
  EXPECT_EQ(r.out, "") << what;
  // This must stop the helper. With an empty err both find and size() - 1 give npos, so the
  // one-line check below would pass without any message.
  ASSERT_FALSE(r.err.empty()) << what;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
}

// The values show how each line is taken: spaces around HOST are trimmed, PORT stays text with its
// x, LOGLEVEL=70000 stops at 32767, and lower-case true leaves ClientMode false where upper-case
// TRUE switches the others on. Keys that are absent, such as the season's end, still get a line
// with an empty or default value.
TEST_F(QuorimData, SettingsAsTheTerminalReadsThem) {
  WriteFileBytes(dir.File("quorim.ini"),
                 "[settings]\r\nKEYBOARD=KWIX\r\nHOST= club.example \r\nCLIENT=true\r\n"
                 "PORT=4000x\r\nLOGLEVEL=70000\r\nDISABLE_TOUCH=TRUE\r\nINTERNET=TRUE\r\n"
                 "BACKUP_DIR=/mnt/stick\r\nCARD_READER=EVDEV:/dev/input/event3\r\nCARD_NUMBER=HEX\r\n"
                 "CARD_WITH_CODE=TRUE\r\n[DATUM]\r\nSEIZOEN_BEGIN=1-4-2013\r\n"
                 "JAAR_EINDE=31-12-2013\r\n");
  Result r = RunIn("settings");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "KeyboardVariant=1\n"
            "ServerHost=club.example\n"
            "ClientMode=false\n"
            "ManagementEnabled=false\n"
            "ServerPort=4000x\n"
            "LogLevel=32767\n"
            "TouchDisabled=true\n"
            "SeasonBeginDate=1-4-2013\n"
            "SeasonEndDate=\n"
            "YearEndDate=31-12-2013\n"
            "InternetEnabled=true\n"
            "LinkKey=unset\n"
            "CardReader=EVDEV:/dev/input/event3\n"
            "CardReaderName=\n"
            "CardNumber=HEX\n"
            "CardWithCode=true\n");
}

TEST_F(QuorimData, SettingsSayWhetherTheClubKeyIsSetNeverWhatItIs) {
  WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\nPORT=4000\r\nLINK_KEY=S3cr3t-Club-Key-0042\r\n");
  Result r = RunIn("settings");
  EXPECT_EQ(r.status, 0);
  // The newline in front makes sure that LinkKey starts a line of its own.
  EXPECT_NE(r.out.find("\nLinkKey=set\n"), std::string::npos) << r.out;
  // Only the start of the key is looked for, so a shortened key would be found as well, on either
  // stream.
  EXPECT_EQ(r.out.find("S3cr3t"), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("S3cr3t"), std::string::npos) << r.err;
}

// Fresh keys: one ini line each, 32 base64url characters, never twice the
// same, and no data folder needed.
TEST_F(QuorimData, MakeLinkKeyPrintsAFreshKeyAsItsIniLine) {
  std::string keys[3];
  for (std::string& key : keys) {
    // The folder does not exist, and the check after the loop shows that the command did not
    // create it.
    Result r = Run("--data '" + dir.File("nowhere") + "' make-link-key");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 9 characters of LINK_KEY=, 32 of key and one newline make 42. It is an ASSERT because substr
    // and back below count on this length.
    ASSERT_EQ(r.out.size(), std::string("LINK_KEY=").size() + 32 + 1) << r.out;
    ASSERT_EQ(r.out.rfind("LINK_KEY=", 0), 0u) << r.out;
    ASSERT_EQ(r.out.back(), '\n');
    key = r.out.substr(9, 32);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << key;
  }
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_NE(keys[1], keys[2]);
  EXPECT_NE(keys[0], keys[2]);
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));

  // The line as printed is a key the terminal takes.
  WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\nLINK_KEY=" + keys[0] + "\r\n");
  // This cannot match LinkKey=unset, because set must follow the equals sign directly.
  EXPECT_NE(RunIn("settings").out.find("LinkKey=set\n"), std::string::npos);
  ExpectBadArgument(Run("make-link-key extra"), "make-link-key extra");
}

// A missing ini is status 2 with a fixed message, whereas the members command takes a missing
// leden.dat as an empty list with status 0.
TEST_F(QuorimData, SettingsWithoutIni) {
  Result r = RunIn("settings");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Kan Quorim.ini file niet vinden\n");
}

// One record by hand: name, touch id, numbers at their offsets.
std::string Member(const std::string& name16, int kind) {
  // Fields not set below stay spaces: the touch id at 16, the reservation date at 64 and the play
  // date at 89. In the CSV a blank date becomes an empty field, and a blank touch id becomes
  // 202020202020.
  std::string r(133, ' ');
  // The name must be 16 bytes long to keep the record at 133. A shorter one shrinks the record:
  // "Ann" gives 120 bytes, which does not matter in the one test that passes it, as that cuts the
  // record to 60.
  r.replace(0, 16, name16);
  PutInt16(r, 32, 0);
  PutInt16(r, 34, -1);
  PutInt16(r, 36, 0);
  PutInt16(r, 38, 0);
  r.replace(40, 10, "01-09-2012");
  r.replace(50, 10, "31-08-2013");
  PutInt16(r, 60, kind);
  PutInt16(r, 62, 0);
  PutInt16(r, 74, 0);
  PutInt16(r, 76, 0);
  // MembersAsCsv checks that these five characters do not turn up anywhere in the output.
  r.replace(78, 5, "98765");
  PutInt16(r, 83, 0);
  PutInt16(r, 85, 0);
  PutInt16(r, 87, 0);
  PutInt16(r, 99, 0);
  PutInt16(r, 101, 0);
  return r;
}

TEST_F(QuorimData, MembersAsCsv) {
  // Member n starts at (n - 1) * 133. Records left as zero bytes have kind 0 and give no row.
  std::string file(1000 * 133, '\0');
  std::string m1 = Member("Peeters, \"Jan\"  ", 5);
  // The length is passed because the id contains zero bytes, at which a plain literal would end.
  // The six bytes are printed in hex as 4A3300000C7E.
  m1.replace(16, 6, std::string("\x4A\x33\x00\x00\x0C\x7E", 6));
  PutInt16(m1, 34, 12);
  PutInt16(m1, 36, 3);
  PutInt16(m1, 38, 127);
  PutInt16(m1, 62, 1);
  m1.replace(64, 10, "10-04-2013");
  PutInt16(m1, 74, 37);
  PutInt16(m1, 76, 4);
  PutInt16(m1, 83, 1);
  PutInt16(m1, 85, 4);
  PutInt16(m1, 87, 38);
  m1.replace(89, 10, "09-04-2013");
  PutInt16(m1, 99, 36);
  PutInt16(m1, 101, 2);
  file.replace(0, 133, m1);
  // Kind 0 alone makes a record free: member 2 has a name and dates here and is still left out of
  // the CSV.
  file.replace(133, 133, Member("Free but named  ", 0));
  // The name ends at the first zero byte, and its Windows-1252 byte E9 comes out as the UTF-8 pair
  // C3 A9.
  std::string m3 = Member(std::string("Ren\xE9\0\0\0\0\0\0\0\0\0\0\0\0", 16), 3);
  m3.replace(16, 16, std::string(16, '\0'));
  file.replace(2 * 133, 133, m3);
  std::string m500 = Member("Kaart           ", 3);
  // With KAART near the end of the 16 bytes the id is printed in another form: K: followed by the
  // first four bytes, so K:04A1B2C3.
  m500.replace(16, 16, std::string("\x04\xA1\xB2\xC3\0\0\0\0\0\0KAART\x04", 16));
  file.replace(499 * 133, 133, m500);
  // The last record of the file, number 1000. The line break inside the name forces quotes in the
  // CSV, just as the comma and the doubled quotes do for member 1.
  file.replace(999 * 133, 133, Member("Line\r\nbreak     ", 7));
  WriteFileBytes(dir.File("leden.dat"), file);

  Result r = RunIn("members");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "number,kind,name,valid_from,valid_until,turn_limit,turns_used,play_days,"
            "has_reservation,reservation_date,reservation_slot,reservation_court,touch_id,"
            "touch_required,fixed_day,fixed_slot,play_date,play_slot,play_state\r\n"
            "1,5,\"Peeters, \"\"Jan\"\"\",01-09-2012,31-08-2013,12,3,127,1,10-04-2013,37,4,"
            "4A3300000C7E,1,4,38,09-04-2013,36,2\r\n"
            "3,3,Ren\xC3\xA9,01-09-2012,31-08-2013,-1,0,0,0,,0,0,000000000000,0,0,0,,0,0\r\n"
            "500,3,Kaart,01-09-2012,31-08-2013,-1,0,0,0,,0,0,K:04A1B2C3,0,0,0,,0,0\r\n"
            "1000,7,\"Line\r\nbreak\",01-09-2012,31-08-2013,-1,0,0,0,,0,0,202020202020,0,0,0,,0,0\r\n");
  EXPECT_EQ(r.out.find("98765"), std::string::npos);
}

TEST_F(QuorimData, MembersOfAShortOrMissingFile) {
  Result none = RunIn("members");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out.find("\r\n"), none.out.size() - 2);  // the header only
  // The file is 61 bytes, so it breaks off halfway through the kind at offset 60. Only the low
  // byte 4 is there, and the incomplete record must not give a row.
  WriteFileBytes(dir.File("leden.dat"), Member("Ann", 4).substr(0, 60) + "\x04");
  Result shortFile = RunIn("members");
  EXPECT_EQ(shortFile.status, 0);
  EXPECT_EQ(shortFile.out, none.out);
}

// A terminal killed or cut off after a save was committed to its journal
// but before it was in place: the companion shows the save, and leaves the
// folder as it found it for the terminal's start to replay.
TEST_F(QuorimData, SavesInTheJournalThatAreNotInPlaceAreShown) {
  const std::string members = Member("Ann             ", 4) + std::string(133, '\0');
  WriteFileBytes(dir.File("leden.dat"), members);
  // Day 3 counted from Sunday, 48 half hours a day, slot 20 for 10:00: record 164 counted from 0,
  // at byte 51824.
  const std::size_t wednesday20 = (3 * 48 + 20) * 316;
  std::string record(316, '\0');
  PutInt16(record, 34 + 2, 4);  // court 2 on screen
  PutInt16(record, 8, 12);
  // The journal puts Bob in the second, still empty member record, and a booking in week1315.dat,
  // which does not exist on disk. Bob's row and the booking's row can therefore come only from the
  // journal.
  const std::string journal = quorim::testing::JournalBytes(
      3, {quorim::testing::OneRange("leden.dat", 133, Member("Bob             ", 3)),
          quorim::testing::OneRange("week1315.dat", static_cast<long long>(wednesday20), record, true)});
  WriteFileBytes(dir.File(".quorim.journal"), journal);

  Result r = RunIn("members");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\r\n1,4,Ann,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\r\n2,3,Bob,"), std::string::npos) << r.out;
  Result d = RunIn("day 04-10-2013");
  EXPECT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(d.out, "slot,time,court,status,holder,player1,player2,player3\r\n20,10:00,2,4,12,0,0,0\r\n");
  // Reading must not replay: the member file and the journal keep their bytes, and the week file
  // is not created.
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), members);
  EXPECT_FALSE(std::filesystem::exists(dir.File("week1315.dat")));
  EXPECT_EQ(ReadFileBytes(dir.File(".quorim.journal")), journal);
}

TEST_F(QuorimData, UnreadableFilesGiveStatusOne) {
  // A directory under the file's name cannot be read as a file by any user, whereas permission
  // bits would not stop root. Unlike a missing file, this must not pass for an empty one.
  mkdir(dir.File("leden.dat").c_str(), 0755);
  mkdir(dir.File("week1315.dat").c_str(), 0755);
  for (const char* args : {"members", "day 04-10-2013"}) {
    Result r = RunIn(args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err, "") << args;
  }
  Result gone = Run("--data '" + dir.File("missing") + "' members");
  EXPECT_EQ(gone.status, 1);
  EXPECT_NE(gone.err.find("missing"), std::string::npos);
}

TEST_F(QuorimData, DayAsCsv) {
  std::string file(336 * 316, '\0');
  // Wednesday 10 April 2013: records 3*48+1 .. 4*48 of week1315.dat.
  auto record = [](int n) { return static_cast<std::size_t>(n - 1) * 316; };
  // Records are counted from 1 here: 3 * 48 + 21 is Wednesday's slot 20, which is 10:00.
  std::size_t r20 = record(3 * 48 + 21);
  PutInt16(file, r20 + 34 + 2 * 2, 132);  // court 3 on screen
  // Each court has four numbers of two bytes from 8 * court on: the holder and three players. The
  // one at + 4 is left zero, so the row reads 12,34,0,1000 and a gap does not move the later
  // players up.
  PutInt16(file, r20 + 8 * 2 + 0, 12);
  PutInt16(file, r20 + 8 * 2 + 2, 34);
  PutInt16(file, r20 + 8 * 2 + 6, 1000);
  PutInt16(file, r20 + 34 + 0, 256);      // court 1: a high byte only still counts
  std::size_t r47 = record(3 * 48 + 48);
  PutInt16(file, r47 + 34 + 6, 5);
  PutInt16(file, r47 + 8 * 3, 8);
  PutInt16(file, record(2 * 48 + 21) + 34, 4);  // Tuesday: another day
  PutInt16(file, r20 + 34 + 8, 7);              // status element 4 is no court
  WriteFileBytes(dir.File("week1315.dat"), file);

  // The program takes dates month first: this is 10 April, not 4 October.
  Result r = RunIn("day 04-10-2013");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "slot,time,court,status,holder,player1,player2,player3\r\n"
            "20,10:00,1,256,0,0,0,0\r\n"
            "20,10:00,3,132,12,34,0,1000\r\n"
            "47,23:30,4,5,8,0,0,0\r\n");
  Result empty = RunIn("day 04-11-2013");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "slot,time,court,status,holder,player1,player2,player3\r\n");
}

TEST_F(QuorimData, CalendarFacts) {
  struct Case { const char* date; const char* want; };
  // Weeks run from Monday to Sunday and week 1 starts on 1 January. In 2012 that was a Sunday,
  // alone in week 1, so Monday 31 December falls in week 54. The weekday counts from Sunday as 1,
  // and first_record is (weekday - 1) * 48 + 1: Wednesday, 4, gives 145. The file name takes the
  // last two digits of the year, then the week.
  const Case cases[] = {
      {"12-31-2012",
       "day_of_year=366\nyear=2012\nweek=54\nweekday=2\nlong_date=Maandag 31 December 2012\n"
       "week_file=week1254.dat\nfirst_record=49\n"},
      {"01-01-2013",
       "day_of_year=1\nyear=2013\nweek=1\nweekday=3\nlong_date=Dinsdag 01 Januari 2013\n"
       "week_file=week1301.dat\nfirst_record=97\n"},
      {"04-10-2013",
       "day_of_year=100\nyear=2013\nweek=15\nweekday=4\nlong_date=Woensdag 10 April 2013\n"
       "week_file=week1315.dat\nfirst_record=145\n"},
      {"02-29-2100",
       "day_of_year=60\nyear=2100\nweek=10\nweekday=2\nlong_date=Maandag 29 Februari 2100\n"
       "week_file=week0010.dat\nfirst_record=49\n"},
      {"04-13-2013",
       "day_of_year=103\nyear=2013\nweek=15\nweekday=7\nlong_date=Zaterdag 13 April 2013\n"
       "week_file=week1315.dat\nfirst_record=289\n"},
  };
  for (const auto& c : cases) {
    Result r = Run(std::string("calendar ") + c.date);
    EXPECT_EQ(r.status, 0) << c.date;
    EXPECT_EQ(r.err, "") << c.date;
    EXPECT_EQ(r.out, c.want) << c.date;
  }
}

TEST_F(QuorimData, BadArguments) {
  // The inner single quotes are for the shell: they pass an empty argument, or one with a leading
  // space that brings the date to the full ten characters.
  for (const char* date : {"02-29-2013", "13-01-2013", "00-10-2013", "04-00-2013", "04-31-2013",
                           "4-10-2013", "04-10-13", "04/10/2013", "04-10-2013x", "''",
                           "'04-1a-2013'", "' 4-10-2013'"}) {
    ExpectBadArgument(Run(std::string("calendar ") + date), date);
    // dir exists and is empty, so a valid date would succeed with just the header, and status 2
    // can only be about the date.
    ExpectBadArgument(RunIn(std::string("day ") + date), date);
  }
  // These calls must give a message, but not one of a single line as ExpectBadArgument demands.
  for (const char* args : {"", "unknown", "day", "calendar", "calendar 04-10-2013 04-11-2013",
                           "settings extra", "--data", "--bogus settings"}) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err, "") << args;
  }
}

TEST_F(QuorimData, Help) {
  Result r = Run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: quorim-data"), std::string::npos);
  EXPECT_NE(r.out.find("make-demo"), std::string::npos);
}

TEST_F(QuorimData, MakeDemo) {
  const std::string demo = dir.File("demo");
  // The folder does not exist yet; make-demo creates it along with the files.
  Result r = Run("--data '" + demo + "' make-demo");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Beheerder"), std::string::npos);
  EXPECT_NE(r.out.find("4A3300000C7E"), std::string::npos);

  std::string ini = ReadFileBytes(demo + "/quorim.ini");
  EXPECT_NE(ini.find("CLIENT=FALSE\r\n"), std::string::npos);
  EXPECT_EQ(ini.find("LINK_KEY"), std::string::npos) << "the demo holds no club key";
  EXPECT_NE(ini.find("BACKUP_DIR=" + demo + "/usb-stick/\r\n"), std::string::npos);
  // Zeroed first, so that S_ISDIR below is false if stat fails.
  struct stat st {};
  EXPECT_EQ(stat((demo + "/usb-stick").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  // The demo is read back by the program itself, which shows that its ini is one the settings
  // command understands.
  Result settings = Run("--data '" + demo + "' settings");
  EXPECT_EQ(settings.status, 0);
  EXPECT_NE(settings.out.find("ClientMode=false\n"), std::string::npos);
  EXPECT_NE(settings.out.find("LogLevel=9\n"), std::string::npos);
  EXPECT_NE(settings.out.find("TouchDisabled=false\n"), std::string::npos);
  EXPECT_NE(settings.out.find("InternetEnabled=false\n"), std::string::npos);

  std::string members = ReadFileBytes(demo + "/leden.dat");
  ASSERT_EQ(members.size(), 1000u * 133);
  EXPECT_EQ(members[60], 5);  // member 1 is a manager
  EXPECT_EQ(members.substr(16, 6), std::string("\x4A\x33\x00\x00\x0C\x7E", 6));
  Result csv = Run("--data '" + demo + "' members");
  EXPECT_EQ(csv.status, 0);
  for (const char* kind : {",1,", ",2,", ",3,", ",4,", ",5,", ",6,"}) {
    EXPECT_NE(csv.out.find(kind), std::string::npos) << kind;
  }

  std::string wave = ReadFileBytes(demo + "/TRAIN2.WAV");
  // A plain WAV header takes 44 bytes, so a longer file also has sound in it. The ASSERT also
  // keeps the substr calls below within the string.
  ASSERT_GT(wave.size(), 44u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wave.substr(20, 4), std::string("\x01\x00\x01\x00", 4));  // PCM, mono
  EXPECT_EQ(wave.substr(34, 2), std::string("\x10\x00", 2));          // 16 bits

  // A second run finds the first one's files and must refuse with status 2, leaving the ini as it
  // was.
  Result again = Run("--data '" + demo + "' make-demo");
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(ReadFileBytes(demo + "/quorim.ini"), ini);
}

// A folder that holds any data of a terminal is never written over.
TEST_F(QuorimData, MakeDemoRefusesAFolderWithTerminalData) {
  for (const char* existing : {"leden.dat", "week1315.dat", "quorim.ini"}) {
    // A new folder for each name, so that each file is tested alone and the count of entries below
    // must be exactly 1.
    TempDir folder;
    WriteFileBytes(folder.File(existing), "x");
    Result r = Run("--data '" + folder.path() + "' make-demo");
    EXPECT_NE(r.status, 0) << existing;
    EXPECT_EQ(r.out, "") << existing;
    EXPECT_NE(r.err.find(existing), std::string::npos) << existing << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << existing << ": " << r.err;
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      (void)e;
      ++entries;
    }
    EXPECT_EQ(entries, 1u) << existing;
    EXPECT_TRUE(ReadFileBytes(folder.File(existing)) == "x") << existing;
  }
}

}  // namespace
