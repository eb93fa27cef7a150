// quorim-data: prints a terminal's data directory as the terminal reads it, and
// writes a demonstration directory.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "app/quorim_data_tools.h"
#include "core/computer_clock.h"
#include "core/configuration.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/settings.h"
#include "platform/data_folder_lock.h"
#include "tools/data_report.h"
#include "tools/demo_data.h"
#include "tools/link_key.h"

namespace {

using namespace quorim;

const char* kUsage =
    "usage: quorim-data [--data DIR] COMMAND\n"
    "\n"
    "Prints a Quorim terminal's data directory as the terminal reads it.\n"
    "DIR defaults to /var/lib/quorim when installed, else the program's folder + /data/.\n"
    "\n"
    "commands:\n"
    "  settings             the eleven settings of quorim.ini, one per line,\n"
    "                       whether LINK_KEY is set (never the key), and the\n"
    "                       card, scale, page and lights settings\n"
    "  members              the member file as CSV (members whose kind is not 0)\n"
    "  day MM-DD-YYYY       the occupied courts of that day as CSV\n"
    "  calendar MM-DD-YYYY  day of the year, week, weekday, long date, week file\n"
    "  make-demo [--reset]  writes a demo data directory into DIR with bookings\n"
    "                       beside now; --reset rewrites one that holds only demo data\n"
    "  make-link-key        prints a fresh random club key as its quorim.ini line\n"
    "  import-members FILE.csv [--dry-run]\n"
    "                       creates or updates members from a CSV file (the columns\n"
    "                       of members, and code); all rows or none\n"
    "  report --from DD-MM-YYYY --to DD-MM-YYYY [--out DIR]\n"
    "                       court usage of the period: report.html, usage.csv, charts\n"
    "  --help, --version    this text, the program's version\n"
    "\n"
    "exit status: 0 done, 1 a data file cannot be read or written, 2 bad arguments\n"
    "or no quorim.ini\n";

int PrintSettings(const std::string& dir) {
  Settings s;
  s.DataDirectory = dir;
  const std::string ini = dir + kIniFileName;
  if (!ReadConfiguration(s)) {
    std::cerr << "Kan Quorim.ini file niet vinden\n";
    return kDataBadArguments;
  }
  // Tests the permission apart, so a quorim.ini that this user may not read ends with status 1,
  // while the failure above ends with 2.
  if (access(ini.c_str(), R_OK) != 0) return CommandFailed(kDataUnreadable, "cannot read " + ini);
  std::cout << SettingsReport(s);
  return kDataOk;
}

int PrintMembers(const std::string& dir) {
  if (const int status = CheckDataFolder(dir)) return status;
  // Static storage keeps the table off the stack; it is filled once, as the program runs one
  // command.
  static MemberTable members;
  std::string error;
  if (!ReadMemberFile(dir + kMemberFileName, members, error)) return CommandFailed(kDataUnreadable, error);
  std::cout << MembersCsv(members);
  return kDataOk;
}

int PrintDay(const std::string& dir, const std::string& date) {
  if (const int status = CheckDataFolder(dir)) return status;
  static DayBoard day;
  std::string error;
  if (!ReadDayFromDirectory(dir, date, day, error)) return CommandFailed(kDataUnreadable, error);
  std::cout << DayCsv(day);
  return kDataOk;
}

int MakeDemo(const std::string& dir, bool reset) {
  const DateTimeParts moment = SystemClock().Now();
  std::string listing, error;
  // A reset never writes under a program that owns the folder (a new demo is
  // refused there anyway: the folder holds quorim.ini).
  DataFolderLock lock;
  // Only a reset takes the lock, and only InUse stops it; after the other outcomes WriteDemoData
  // decides whether the folder can be written.
  if (reset && lock.Take(dir, error) == FolderLockOutcome::InUse)
    return CommandFailed(kDataUnreadable, error);
  // A lock that was not taken may have left a text here, which must not pass for one of
  // WriteDemoData's.
  error.clear();
  switch (WriteDemoData(dir, moment, reset ? DemoWrite::Reset : DemoWrite::New, listing, error)) {
    case DemoResult::AlreadyThere:
      return CommandFailed(kDataBadArguments, error);
    case DemoResult::Failed:
      return CommandFailed(kDataUnreadable, error);
    case DemoResult::Written:
      break;
  }
  std::cout << "demo data written to " << dir << "\n\n" << listing;
  return kDataOk;
}

// The key goes to standard output only, as the line [Settings] takes.
int PrintNewLinkKey() {
  std::string key, error;
  // A failure prints no LINK_KEY line, so output sent into a file never holds a line with an
  // unfinished key.
  if (!MakeLinkKey(key, error)) return CommandFailed(kDataUnreadable, error);
  std::cout << "LINK_KEY=" << key << '\n';
  return kDataOk;
}

// The manager's commands take options of their own after their name.
bool HasOwnOptions(const std::vector<std::string>& args) {
  // Looks at the words collected so far, so the answer changes during Run's loop once the command
  // name is in args[0].
  return !args.empty() && (args[0] == "import-members" || args[0] == "report");
}

// Collects the options first, then checks the command and its number of words before any data is
// touched. The two commands with options of their own leave before those checks, as they check
// their words themselves.
int Run(int argc, char** argv) {
  std::string dir;
  std::vector<std::string> args;
  bool reset = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Answers at once, even after report or import-members and whatever follows.
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return kDataOk;
    }
    if (a == "--version") {
      std::cout << VersionText("quorim-data");
      return kDataOk;
    }
    // --data and its folder are taken out at any place, so report and import-members get the
    // folder as dir and not among their own words.
    if (a == "--data") {
      if (i + 1 >= argc) return CommandFailed(kDataBadArguments, "--data needs a folder");
      dir = argv[++i];
      if (dir.empty()) return CommandFailed(kDataBadArguments, "--data needs a folder");
    } else if (a.rfind("--data=", 0) == 0 && a.size() > 7) {
      // "--data=" without a folder is seven characters long, fails the length test and goes on to
      // the branches below.
      dir = a.substr(7);
    } else if (a == "--reset" && !HasOwnOptions(args)) {
      reset = true;
    } else if (a.size() > 1 && a[0] == '-' && !HasOwnOptions(args)) {
      // A lone "-" is one character long and passes as an argument. Options after report or
      // import-members pass too, for the command to judge.
      return CommandFailed(kDataBadArguments, "unknown option '" + a + "' (see --help)");
    } else {
      args.push_back(a);
    }
  }
  if (dir.empty()) dir = DefaultDataDirectory(argv[0]);
  // back() needs a non-empty string: both --data forms refuse an empty folder and the default is
  // never empty.
  if (dir.back() != '/') dir += '/';
  if (args.empty()) {
    std::cerr << kUsage;
    return kDataBadArguments;
  }
  const std::string& command = args[0];
  if (HasOwnOptions(args)) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    return command == "report" ? RunUsageReport(dir, rest) : RunImportMembers(dir, rest);
  }
  const bool dated = command == "day" || command == "calendar";
  // The command counts as one word: "day 01-31-2024" makes 2, "members" makes 1.
  const std::size_t wanted = dated ? 2 : 1;
  if (command != "settings" && command != "members" && command != "make-demo" && command != "make-link-key" &&
      !dated) {
    return CommandFailed(kDataBadArguments, "unknown command '" + command + "' (see --help)");
  }
  if (reset && command != "make-demo")
    return CommandFailed(kDataBadArguments, "--reset belongs to make-demo");
  if (args.size() != wanted) {
    return CommandFailed(kDataBadArguments,
                         dated ? command + " needs one date MM-DD-YYYY" : command + " takes no argument");
  }
  // Checked here, so PrintDay and CalendarReport get a date that has passed the test; args[1]
  // exists because the count was tested first.
  if (dated && !IsValidMonthFirstDate(args[1])) {
    return CommandFailed(kDataBadArguments, "bad date '" + args[1] + "': expected MM-DD-YYYY");
  }
  if (command == "make-link-key") return PrintNewLinkKey();
  if (command == "settings") return PrintSettings(dir);
  if (command == "members") return PrintMembers(dir);
  if (command == "day") return PrintDay(dir, args[1]);
  if (command == "calendar") {
    std::cout << CalendarReport(args[1]);
    return kDataOk;
  }
  // make-demo is the one command left, since unknown names were refused above.
  return MakeDemo(dir, reset);
}

}  // namespace

int main(int argc, char** argv) {
  // A standard exception from any command ends with its message and status 1 instead of
  // terminating the program.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return CommandFailed(kDataUnreadable, e.what());
  }
}
