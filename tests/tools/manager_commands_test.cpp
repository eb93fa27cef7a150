// quorim-data import-members and report end to end: the built program on
// data folders written here, with the folder lock taken as a terminal takes it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data_folder_lock.h"
#include "support/bytes.h"
#include "support/journal_files.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The exit status is -1 when the program did not end by itself, for example when a signal stopped
// it, so a crash matches none of the statuses expected here.
struct Result {
  int status;
  std::string out, err;
};

class ManagerCommands : public ::testing::Test {
 protected:
  // The program works on dir. Its output, the lists and the reports go to scratch, so they add
  // nothing to the data folder under test.
  testing::TempDir dir, scratch;

  // Runs the built program through the shell and waits for it. Paths added here are quoted, but
  // args goes in as it is, so a caller must quote a path itself. Each run overwrites the out and
  // err files of the run before, which is why their contents are returned by value.
  Result Run(const std::string& args) {
    const std::string out = scratch.File("out"), err = scratch.File("err");
    const std::string command = std::string("'") + QUORIM_DATA_BIN + "' --data '" + dir.path() + "' " + args +
                                " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(out), ReadFileBytes(err)};
  }
  // ASSERT_EQ needs a function returning void. On failure it leaves this helper, not the test that
  // called it.
  void Demo() { ASSERT_EQ(Run("make-demo").status, 0); }
  // Returns the path already quoted for Run. Every call writes the same list.csv, so a second list
  // replaces the first.
  std::string Csv(const std::string& text) {
    WriteFileBytes(scratch.File("list.csv"), text);
    return "'" + scratch.File("list.csv") + "'";
  }
};

TEST_F(ManagerCommands, PrintedMembersImportedAgainChangeNoByte) {
  Demo();
  const std::string before = ReadFileBytes(dir.File("leden.dat"));
  const Result printed = Run("members");
  ASSERT_EQ(printed.status, 0);
  const Result r = Run("import-members " + Csv(printed.out));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // All nine demo members must be recognised as they stand, so that printing and importing form an
  // exact round trip.
  EXPECT_EQ(r.out, "0 new, 0 changed, 9 unchanged\n");
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), before);
}

TEST_F(ManagerCommands, ADryRunTellsWhatTheImportThenWrites) {
  Demo();
  const std::string before = ReadFileBytes(dir.File("leden.dat"));
  // The list is in Windows-1252 with semicolons, as a spreadsheet may save it. The name is split
  // into two literals because the e after \xE9 would otherwise be read as another hexadecimal
  // digit.
  const std::string list =
      Csv("number;name;kind;valid_until;code\r\n"
          "4;Marc Lid;3;31-12-2030;\r\n"
          "5;Dirk Daglid;4;30-06-2026;\r\n"
          "30;Ren\xE9"
          "e Nieuw;3;31-08-2026;1234\r\n");
  const std::string told =
      "line 3: member 5 changed: valid_until\n"
      "line 4: member 30 new: Ren\xC3\xA9"
      "e Nieuw\n"
      "1 new, 1 changed, 1 unchanged\n";
  // The dry run must come first and leave the file alone, or the real import below would find
  // nothing left to change and tell something else.
  const Result dry = Run("import-members " + list + " --dry-run");
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, told + "dry run: nothing written\n");
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), before);

  const Result r = Run("import-members " + list);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, told + "written to " + dir.File("leden.dat") + "\n");
  const std::string after = ReadFileBytes(dir.File("leden.dat"));
  // Records are 133 bytes and member n starts at (n - 1) * 133, so member 5 starts at 532 and its
  // valid_until at 582.
  EXPECT_EQ(after.substr(4 * 133 + 50, 10), "30-06-2026");
  EXPECT_EQ(after.substr(29 * 133, 16),
            "Ren\xE9"
            "e Nieuw     ");
  EXPECT_EQ(after.substr(29 * 133 + 78, 5), "1234 ");
  // Members 1 to 4 lie before the first changed record and must keep their bytes.
  EXPECT_EQ(after.substr(0, 4 * 133), before.substr(0, 4 * 133));
  // The save went through the journal, as every save does.
  EXPECT_TRUE(std::filesystem::exists(dir.File(".quorim.journal")));
  EXPECT_NE(Run("members").out.find("\r\n30,3,Ren\xC3\xA9"
                                    "e Nieuw,"),
            std::string::npos);
}

TEST_F(ManagerCommands, SavesATerminalLeftInTheJournalArePutInPlaceFirst) {
  Demo();
  // Bytes 133 to 265 are the record of member 2. The new name goes into this copy and then into
  // the journal only, so leden.dat still holds the old one.
  std::string bob = ReadFileBytes(dir.File("leden.dat")).substr(133, 133);
  bob.replace(0, 16, "Bob             ");
  WriteFileBytes(dir.File(".quorim.journal"),
                 testing::JournalBytes(3, {testing::OneRange("leden.dat", 133, bob)}));
  // The list names member 3 alone, so Bob can reach the file only from the journal. An import that
  // skipped the journal would leave member 2 with the old name.
  const Result r = Run("import-members " + Csv("number,name\n3,Lotte Coach\n"));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string after = ReadFileBytes(dir.File("leden.dat"));
  EXPECT_EQ(after.substr(133, 16), "Bob             ");
  EXPECT_EQ(after.substr(2 * 133, 16), "Lotte Coach     ");
}

TEST_F(ManagerCommands, ABadRowIsNamedAndNothingIsWritten) {
  Demo();
  const std::string before = ReadFileBytes(dir.File("leden.dat"));
  // Good rows stand on both sides of the bad one, so an import that wrote rows as it read them
  // would be caught by the byte comparison below.
  const Result r = Run("import-members " + Csv("number,kind,name\n31,3,Goed\n32,8,Fout\n33,3,Ook goed\n"));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("line 3: kind '8' must be 1 to 6"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 error in "), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), before);
  // No journal means that no save was even begun.
  EXPECT_FALSE(std::filesystem::exists(dir.File(".quorim.journal")));
}

TEST_F(ManagerCommands, TheImportWaitsForTheTerminalToStop) {
  Demo();
  const std::string before = ReadFileBytes(dir.File("leden.dat"));
  // The test process holds the lock while the program runs as a process of its own, as with a real
  // terminal.
  DataFolderLock terminal;
  std::string error;
  ASSERT_EQ(terminal.Take(dir.path(), error), FolderLockOutcome::Taken) << error;
  const std::string list = Csv("number,name\n4,Marc Anders\n");
  const Result r = Run("import-members " + list);
  // A folder in use gives status 1, where a bad list or bad arguments give 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is in use by a terminal or quorim-server (.quorim.lock): stop it first"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFileBytes(dir.File("leden.dat")), before);
  // A dry run only reads: it tells what would change, and that the import must wait.
  const Result dry = Run("import-members " + list + " --dry-run");
  EXPECT_EQ(dry.status, 0);
  EXPECT_NE(dry.out.find("line 2: member 4 changed: name"), std::string::npos) << dry.out;
  EXPECT_NE(dry.err.find("the import itself must wait"), std::string::npos) << dry.err;
  terminal.Release();
  // The same list goes through once the lock is free, so the lock alone held it back.
  EXPECT_EQ(Run("import-members " + list).status, 0);
}

TEST_F(ManagerCommands, ImportArgumentsAndFolders) {
  EXPECT_EQ(Run("import-members").status, 2);
  EXPECT_EQ(Run("import-members a.csv b.csv").status, 2);
  EXPECT_EQ(Run("import-members a.csv --force").status, 2);
  EXPECT_EQ(Run("import-members '" + scratch.File("none.csv") + "'").status, 1);
  // This setting makes the folder a client's, and the import is refused with a message that names
  // the club server.
  WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\nCLIENT=TRUE\r\n");
  const Result client = Run("import-members " + Csv("number,name\n4,X\n"));
  EXPECT_EQ(client.status, 2);
  EXPECT_NE(client.err.find("club server"), std::string::npos) << client.err;
}

TEST_F(ManagerCommands, TheReportWritesItsPageCsvAndCharts) {
  Demo();
  // A week file has 7 x 48 = 336 half-hour records of 316 bytes, Monday first. Wednesday 19:00 is
  // record 3 * 48 + 38 = 182 counted from 0, at byte 57512.
  std::string week(336 * 316, '\0');
  testing::PutInt16(week, (3 * 48 + 38) * 316 + 34, 4 | 128);  // Wednesday 10 April 2013, 19:00
  testing::PutInt16(week, (3 * 48 + 38) * 316, 4);
  WriteFileBytes(dir.File("week1315.dat"), week);
  const std::string out = scratch.File("report");
  const Result r = Run("report --from 08-04-2013 --to 14-04-2013 --out '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("1 of 1 week files, 1 bookings"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("reading the week files of 2013"), std::string::npos) << r.err;  // not a terminal
  for (const char* chart : {"heatmap", "courts", "weeks", "kinds", "confirmed", "penalties", "members"}) {
    // These eight bytes are the signature every PNG file starts with.
    EXPECT_EQ(ReadFileBytes(out + "/" + chart + ".png").substr(0, 8), "\x89PNG\r\n\x1A\n") << chart;
    EXPECT_NE(ReadFileBytes(out + "/" + chart + ".svg").find("<svg"), std::string::npos) << chart;
  }
  const std::string html = ReadFileBytes(out + "/report.html");
  // The chart is embedded in the page as data, so this image shows without the file beside it.
  EXPECT_NE(html.find("<img alt=\"Occupancy by weekday and hour\" src=\"data:image/svg+xml;base64,"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes(out + "/usage.csv").find("\r\nkinds,ordinary,1,1,0,0\r\n"), std::string::npos);
}

TEST_F(ManagerCommands, AReportOfAPeriodWithoutWeekFilesSaysSo) {
  Demo();
  const std::string out = scratch.File("empty");
  const Result r = Run("report --from 01-01-2020 --to 31-12-2020 --out '" + out + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("no week files in this period"), std::string::npos) << r.out;
  EXPECT_NE(ReadFileBytes(out + "/report.html").find("No week files in this period"), std::string::npos);
  // 2020 was a leap year, hence 366 days, and its ISO weeks run from 1 to 53. Week files are
  // counted as expected even when none is found.
  EXPECT_NE(ReadFileBytes(out + "/usage.csv")
                .find("\r\nsummary,days,366\r\nsummary,week_files,53\r\n"
                      "summary,week_files_found,0\r\n"),
            std::string::npos);
  // Without data the page and the CSV are still written, but the heatmap is not.
  EXPECT_FALSE(std::filesystem::exists(out + "/heatmap.svg"));
}

TEST_F(ManagerCommands, ReportArguments) {
  Demo();
  // In turn: no dates, no end date, a date without its leading zeros, a day February lacks, an end
  // before the start, a span of a century, and an unknown option. Each must fail as an argument
  // error with nothing on standard output.
  for (const char* args :
       {"report", "report --from 01-01-2020", "report --from 1-1-2020 --to 31-12-2020",
        "report --from 31-02-2020 --to 31-12-2020", "report --from 02-01-2020 --to 01-01-2020",
        "report --from 01-01-2000 --to 01-01-2100", "report --from 01-01-2020 --to 02-01-2020 --x y"}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
}

}  // namespace
}  // namespace quorim
