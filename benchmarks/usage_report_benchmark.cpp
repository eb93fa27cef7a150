// The usage report over five years of full week files (every slot of every
// court booked, every record there), a log of five years and a full member
// file: reading, counting and writing the page and the CSV (the charts are
// drawn by their module, apart). Beside it the baseline: every one of those
// week files read once, whole.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "core/member_record.h"
#include "temp_folder.h"
#include "tools/usage_read.h"
#include "tools/usage_report.h"
#include "tools/usage_tables.h"

namespace {

using namespace quorim;

constexpr std::size_t kWeekFileBytes = 336 * kWeekSlotRecordSize;
constexpr YearDay kFrom{2020, 1}, kTo{2024, 366};

void WriteFile(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  close(fd);
}

class FiveFullYears {
 public:
  FiveFullYears() {
    int n = 0;
    for (const PeriodFile& p : PeriodFiles(kFrom, kTo)) {
      std::string bytes(kWeekFileBytes, '\0');
      for (int r = 0; r < 336; ++r) {
        WeekSlotRecord record = WeekSlotRecord::Free();
        for (int c = 0; c < 4; ++c) {
          record.Status[c] = static_cast<int16>(1 + (r + c + n) % 7 + ((r + c) % 5 ? 128 : 0));
          record.Players[c * 4] = static_cast<int16>(1 + (r * 4 + c + n) % 1000);
        }
        PackWeekSlotRecord(record, reinterpret_cast<unsigned char*>(bytes.data()) + r * kWeekSlotRecordSize);
      }
      WriteFile(folder_.path() + p.name, bytes);
      paths_.push_back(folder_.path() + p.name);
      ++n;
    }
    // Twenty lines a day: logins, and now and then a ban or a late cancel.
    std::string log;
    for (YearDay d = kFrom; !(kTo < d); d = NextDay(d)) {
      const std::string date = DayFirstText(d);
      for (int i = 0; i < 20; ++i) {
        const char* message = i == 7 ? "Punish " : i == 13 ? "Late cancel " : "Login without Touchkey";
        log += FormatLogEntry(i == 7 || i == 13 ? 4 : 5, static_cast<int16>(1 + (d.day * 20 + i) % 1000),
                              date, "10:00", i == 7 || i == 13 ? message + date : message, "");
      }
    }
    WriteFile(folder_.path() + kLogFileName, log);
    std::string members(static_cast<std::size_t>(kMaxMember) * kMemberRecordSize, '\0');
    for (int m = 1; m <= kMaxMember; ++m) {
      MemberRecord r;
      WipeMember(r);
      SetField(r.Name, "Lid " + std::to_string(m));
      r.Kind = kMember;
      PackMemberRecord(r, reinterpret_cast<unsigned char*>(members.data()) + (m - 1) * kMemberRecordSize);
    }
    WriteFile(folder_.path() + kMemberFileName, members);
  }
  const std::string& dir() const { return folder_.path(); }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  TempFolder folder_;
  std::vector<std::string> paths_;
};

void BM_UsageReportFiveYears(benchmark::State& state) {
  FiveFullYears years;
  std::size_t bytes = 0;
  for (auto _ : state) {
    UsageFigures f;
    std::string error;
    if (!ReadUsage(years.dir(), kFrom, kTo, {{2025, 1}, 0}, f, error)) std::abort();
    const std::vector<UsageTable> tables = UsageTables(f);
    const std::string csv = UsageCsv(tables), html = UsageHtml(tables, {}, "");
    bytes = csv.size() + html.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["files"] = static_cast<double>(years.paths().size());
  state.counters["page_and_csv_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_UsageReportFiveYears)->Unit(benchmark::kMillisecond);

// The baseline: each week file of those years opened, read whole and closed.
void BM_ReadTheReportsWeekFilesOnce(benchmark::State& state) {
  FiveFullYears years;
  std::string bytes(kWeekFileBytes, '\0');
  for (auto _ : state) {
    for (const std::string& path : years.paths()) {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        std::abort();
      close(fd);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.counters["files"] = static_cast<double>(years.paths().size());
}
BENCHMARK(BM_ReadTheReportsWeekFilesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
