// The cancel searches over five years of week files that hold bookings of
// other members only, so nothing is found: the lesson and event search day by
// day, and the fixed-hour search week by week. Beside them the baseline:
// every one of those week files read once, whole.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/calendar.h"
#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "core/software_clock.h"
#include "reservation/fixed_hour_search.h"
#include "reservation/member_dates.h"
#include "terminal/terminal.h"
#include "temp_folder.h"

namespace {

using namespace quorim;

constexpr const char* kToday = "04-10-2013";  // 09:05 on the clock
constexpr const char* kValidUntil = "09-04-2018";
constexpr int kCoachNumber = 3;
constexpr int kFixedHourNumber = 8;
constexpr std::size_t kWeekFileBytes = 336 * kWeekSlotRecordSize;

class FiveYears {
 public:
  FiveYears() : clock_({2013, 4, 10, 9, 5, 0}) {
    Services services;
    services.computerClock = &clock_;
    t_ = std::make_unique<Terminal>(services);
    Terminal& t = *t_;
    t.settings.DataDirectory = dir();
    AdvanceClock(t);
    t.board.BoardDate = kToday;
    Member(kCoachNumber, kCoach, 0, 0);
    Member(kFixedHourNumber, kMember, 4, 38);  // Wednesday 19:00
    WriteWeekFiles();
    // As every start does: afterwards the terminal knows that its files hold
    // everything.
    std::string problem;
    if (!ReplayJournal(dir(), problem, t.files())) std::abort();
  }
  Terminal& t() { return *t_; }
  const std::string& dir() const { return folder_.path(); }

 private:
  void Member(int n, int16 kind, int16 fixedDay, int16 fixedSlot) {
    MemberRecord& m = t_->Members[n];
    SetField(m.Name, "Lid " + std::to_string(n));
    m.Kind = kind;
    m.FixedDay = fixedDay;
    m.FixedSlot = fixedSlot;
    SetField(m.ValidFrom, "01-01-2013");
    SetField(m.ValidUntil, kValidUntil);
  }

  // Every day from today to the last valid one booked by members 100 and up;
  // written straight into the files, without a sync.
  void WriteWeekFiles() {
    std::map<std::string, std::string> files;
    const DayOfYearResult start = DayOfYear(kToday);
    const std::string last = SwapDayMonth(kValidUntil);
    for (int i = 0;; ++i) {
      const std::string date = DateAfterDays(start.day, start.year, i);
      std::string& bytes = files[WeekFileBaseName(date)];
      bytes.resize(kWeekFileBytes, '\0');
      for (int s = 0; s < 48; ++s) {
        WeekSlotRecord r = WeekSlotRecord::Free();
        for (int c = 0; c < 4; ++c) {
          r.Status[c] = static_cast<int16>(5 + (s + c + i) % 3);
          r.Players[c * 4] = static_cast<int16>(100 + (s * 4 + c + i) % 800);
        }
        const std::size_t at = static_cast<std::size_t>(FirstRecordOfDay(date) - 1 + s) * kWeekSlotRecordSize;
        PackWeekSlotRecord(r, reinterpret_cast<unsigned char*>(bytes.data()) + at);
      }
      if (date == last) break;
    }
    for (const auto& [name, bytes] : files) {
      const int fd = open((dir() + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
      close(fd);
    }
  }

  TempFolder folder_;  // outlives the terminal
  ManualClock clock_;
  std::unique_ptr<Terminal> t_;
};

void BM_LessonCancelSearch(benchmark::State& state) {
  FiveYears years;
  years.t().session.CurrentMember = kCoachNumber;
  for (auto _ : state) {
    if (FindOwnLessonOrEvent(years.t()).found) std::abort();
  }
}
BENCHMARK(BM_LessonCancelSearch)->Unit(benchmark::kMillisecond);

void BM_FixedHourCancelSearch(benchmark::State& state) {
  FiveYears years;
  years.t().session.CurrentMember = kFixedHourNumber;
  for (auto _ : state) {
    if (FindOwnFixedHour(years.t()).found) std::abort();
  }
}
BENCHMARK(BM_FixedHourCancelSearch)->Unit(benchmark::kMillisecond);

// The baseline: each week file of those years opened, read whole and closed.
void BM_ReadEveryWeekFileOnce(benchmark::State& state) {
  FiveYears years;
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(years.dir())) paths.push_back(entry.path());
  std::string bytes(kWeekFileBytes, '\0');
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
      close(fd);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.counters["files"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_ReadEveryWeekFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
