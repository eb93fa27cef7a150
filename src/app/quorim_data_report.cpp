// quorim-data report: the court usage of a period as a page, a CSV file and
// charts. Reads the folder only; the charts come from a module loaded here.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/quorim_data_tools.h"
#include "core/calendar.h"
#include "core/computer_clock.h"
#include "core/file_replace.h"
#include "core/ini_file.h"
#include "platform/program_module.h"
#include "tools/usage_charts.h"
#include "tools/usage_counts.h"
#include "tools/usage_read.h"
#include "tools/usage_report.h"

namespace quorim {
namespace {

// Gives the day of the year and the half hour since midnight: 14:45 gives 14 * 2 + 1 = 29.
// DayOfYear takes its date month first.
ReportMoment Now() {
  const DateTimeParts now = SystemClock().Now();
  char monthFirst[40];
  std::snprintf(monthFirst, sizeof monthFirst, "%02d-%02d-%04d", now.month, now.day, now.year);
  const DayOfYearResult d = DayOfYear(monthFirst);
  return {{d.year, d.day}, now.hour * 2 + (now.minute >= 30 ? 1 : 0)};
}

// A line that follows the week files on a terminal; elsewhere a plain line
// per year, as a log keeps it.
UsageProgress Progress() {
  const bool terminal = isatty(STDERR_FILENO) == 1;
  // The returned function keeps year between calls, hence mutable; the 0 makes the first file
  // print its year.
  return [terminal, year = 0](std::size_t done, std::size_t total, const PeriodFile& next) mutable {
    if (terminal) {
      // The carriage return goes back to the start of the line, so each text is written over the
      // last; done counts the files before this one, hence the + 1, and the last file ends the
      // line.
      std::cerr << "\rreading " << next.name << " (" << done + 1 << "/" << total << ")" << std::flush;
      if (done + 1 == total) std::cerr << '\n';
    } else if (next.year != year) {
      year = next.year;
      std::cerr << "reading the week files of " << year << '\n';
    }
  };
}

// Gives all charts or none: a failure empties the result and puts the reason in note, and the
// caller still writes the report.
std::vector<ChartImage> DrawCharts(const std::vector<ChartSpec>& specs, const std::string& out,
                                   std::string& note) {
  std::vector<ChartImage> images;
  if (specs.empty()) return images;
  std::string error;
  // The cast is unchecked, so the module's entry must have exactly the MakeChartRenderer
  // signature.
  auto make = reinterpret_cast<MakeChartRenderer>(ProgramModuleEntry(kChartModule, kChartModuleEntry, error));
  if (!make) {
    note = "The charts could not be drawn: " + error;
    return images;
  }
  std::unique_ptr<ChartRenderer> renderer(make());
  for (const ChartSpec& spec : specs) {
    ChartImage image{spec.file, spec.title, {}};
    unsigned mode = 0;
    bool existed = false;
    // Render is given the output folder, and the .svg is read back from there so that UsageHtml
    // gets its text.
    if (!renderer->Render(spec, out, error) ||
        !ReadWholeFile(out + spec.file + ".svg", image.svg, mode, existed, error, PosixFiles())) {
      note = "The charts could not be drawn: " + error;
      return {};
    }
    images.push_back(std::move(image));
  }
  return images;
}

}  // namespace

// Checks the arguments and the data folder before making the output folder, so a mistyped date
// leaves no new folder behind.
int RunUsageReport(const std::string& folder, const std::vector<std::string>& args) {
  std::string fromText, toText, out = "./";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // value points to the text the option fills and is null for an unknown word; a repeated option
    // keeps its last value.
    std::string* value = a == "--from" ? &fromText : a == "--to" ? &toText : a == "--out" ? &out : nullptr;
    if (!value || i + 1 >= args.size() || args[i + 1].empty()) {
      return CommandFailed(kDataBadArguments, "usage: report --from DD-MM-YYYY --to DD-MM-YYYY [--out DIR]");
    }
    *value = args[++i];
  }
  YearDay from, to;
  if (fromText.empty() || toText.empty())
    return CommandFailed(kDataBadArguments, "report needs --from and --to");
  for (const std::string* text : {&fromText, &toText}) {
    // Comparing the pointers tells which text is being read, and so whether from or to is filled.
    if (!YearDayOfDayFirst(*text, text == &fromText ? from : to)) {
      return CommandFailed(kDataBadArguments, "bad date '" + *text + "': expected DD-MM-YYYY");
    }
  }
  if (to < from)
    return CommandFailed(kDataBadArguments, "--to " + toText + " lies before --from " + fromText);
  // Week files name the year by two digits: a longer period would read some twice.
  if (to.year - from.year >= 100) return CommandFailed(kDataBadArguments, "a period of at most 100 years");
  if (const int status = CheckDataFolder(folder)) return status;
  // out cannot be empty here: it starts as "./" and an empty --out was refused above.
  if (out.back() != '/') out += '/';
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec || !FolderExists(out)) return CommandFailed(kDataUnreadable, "cannot make the folder " + out);

  UsageFigures figures;
  std::string error;
  if (!ReadUsage(folder, from, to, Now(), figures, error, Progress()))
    return CommandFailed(kDataUnreadable, error);
  const std::vector<UsageTable> tables = UsageTables(figures);
  std::string note;
  const std::vector<ChartSpec> specs = UsageCharts(figures);
  const std::vector<ChartImage> charts = DrawCharts(specs, out, note);
  // The CSV file is written first; if that fails, the page is not tried.
  if (!ReplaceWholeFile(out + kUsageCsvName, UsageCsv(tables), error) ||
      !ReplaceWholeFile(out + kUsageHtmlName, UsageHtml(tables, charts, note), error)) {
    return CommandFailed(kDataUnreadable, error);
  }
  std::cout << "court usage " << fromText << " to " << toText << ": " << figures.WeekFilesFound() << " of "
            << figures.weeks.size() << " week files, " << figures.Bookings() << " bookings\n"
            << "written to " << out << ": " << kUsageHtmlName << ", " << kUsageCsvName;
  if (!charts.empty()) std::cout << ", " << charts.size() << " charts (.svg and .png)";
  std::cout << '\n';
  if (figures.WeekFilesFound() == 0) std::cout << "no week files in this period: the report says so\n";
  // A chart failure does not stop the CSV file or the page, which is given the note, but the exit
  // status still reports it.
  if (!note.empty()) return CommandFailed(kDataUnreadable, note);
  return kDataOk;
}

}  // namespace quorim
