/*
 * Turns a period into the week files that hold it and feeds their days, in date order, to one
 * UsageCounter, then the log line by line. PeriodFiles groups the days by file, so ReadUsage opens
 * a file once however many of its days are asked for. The caller's figures are replaced only after
 * the week files, the log and the member file have been read, so a failed run leaves them as they
 * were.
 */
#include "tools/usage_read.h"

#include <memory>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "core/file_replace.h"
#include "core/member_record.h"
#include "core/record_file.h"
#include "tools/member_columns.h"

namespace quorim {
namespace {

constexpr std::size_t kDayBytes = 48 * kWeekSlotRecordSize;
constexpr std::size_t kWeekFileBytes = 7 * kDayBytes;

bool CountLog(const std::string& path, UsageCounter& counter, std::string& error, FileOps& files) {
  std::string text;
  unsigned mode = 0;
  bool existed = false;
  if (!ReadWholeFile(path, text, mode, existed, error, files)) return false;
  counter.figures().logFound = existed;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    counter.AddLogLine(line);
    // A last line without a line end is still counted. A text that ends in a line end adds no
    // empty line after it, because the rest is then empty and the loop stops.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return true;
}

}  // namespace

std::vector<PeriodFile> PeriodFiles(YearDay from, YearDay to) {
  std::vector<PeriodFile> files;
  for (YearDay d = from; !(to < d); d = NextDay(d)) {
    const int week = WeekOfYear(d.day, d.year);
    // The year is compared as well as the week number, so a period that crosses New Year starts a
    // new entry there. A period whose end lies before its start gives no entries.
    if (files.empty() || files.back().year != d.year || files.back().week != week) {
      files.push_back({WeekFileBaseNameOf(d.year, week), d.year, week, {}});
    }
    files.back().days.push_back(d);
  }
  return files;
}

bool ReadUsage(const std::string& folder, YearDay from, YearDay to, ReportMoment now, UsageFigures& figures,
               std::string& error, const UsageProgress& progress, FileOps& files) {
  UsageCounter counter(from, to, now);
  const std::vector<PeriodFile> period = PeriodFiles(from, to);
  std::string bytes;
  for (std::size_t i = 0; i < period.size(); ++i) {
    const PeriodFile& p = period[i];
    if (progress) progress(i, period.size(), p);
    const ReadOutcome read = ReadFileAt(folder + p.name, 0, kWeekFileBytes, bytes, error, files);
    if (read == ReadOutcome::Failed) return false;
    counter.AddWeekFile(p.name, p.year, p.week, read == ReadOutcome::Read);
    const std::string_view file = read == ReadOutcome::Read ? std::string_view(bytes) : std::string_view();
    for (YearDay d : p.days) {
      // Sunday is the file's first day.
      const std::size_t start = static_cast<std::size_t>(WeekdayOfDayOfYear(d.day, d.year) - 1) * kDayBytes;
      // The test keeps substr within the file, since it throws for a start past the end. A file
      // cut off inside a day gives that day a shorter view, and a missing file gives an empty one.
      counter.AddDay(d, start < file.size() ? file.substr(start, kDayBytes) : std::string_view());
    }
  }
  if (!CountLog(folder + kLogFileName, counter, error, files)) return false;
  auto members = std::make_unique<MemberTable>();
  if (!ReadMemberFile(folder + kMemberFileName, *members, error)) return false;
  figures = std::move(counter.figures());
  for (int n = 1; n <= kMaxMember; ++n) {
    if (UsageFigures::Counted(figures.members[n]))
      figures.names[n] = MemberColumnText((*members)[n], MemberColumn::Name);
  }
  return true;
}

}  // namespace quorim
