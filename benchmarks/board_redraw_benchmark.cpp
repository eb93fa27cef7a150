// A full redraw of the board (DrawDay then DrawRows, as RedrawBoard runs
// them for every caller) of a busy day in local
// mode: every court of every slot booked, four players each, the week files
// on a temporary directory. Beside it the baseline: one 15 KB pread of the
// day from its open week file.
//
// "Nothing changed" redraws the same day again; "day must be read" moves the
// board to another of 120 days each time, more than a terminal keeps.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "reservation/board_render.h"
#include "reservation/member_dates.h"
#include "terminal/terminal.h"
#include "temp_folder.h"

namespace {

using namespace quorim;

constexpr const char* kToday = "04-10-2013";
constexpr int kOtherDays = 120;

class BusyDays {
 public:
  BusyDays() : clock_({2013, 4, 10, 14, 15, 0}) {
    Services services;
    services.computerClock = &clock_;
    t_ = std::make_unique<Terminal>(services);
    Terminal& t = *t_;
    t.settings.DataDirectory = folder_.path();
    AdvanceClock(t);
    for (int n = 1; n <= kMaxMember; ++n) {
      SetField(t.Members[n].Name, "Speler " + std::to_string(n) + " \xE9\xE8");
      t.Members[n].Kind = kMember;
    }
    Fill(0);
    SaveDay(t, kToday);
    const DayOfYearResult today = DayOfYear(kToday);
    for (int i = 1; i <= kOtherDays; ++i) {
      days_.push_back(DateAfterDays(today.day, today.year, i));
      Fill(i);
      SaveDay(t, days_.back());
    }
    t.board.BoardDate = kToday;
  }
  Terminal& t() { return *t_; }
  const std::vector<std::string>& otherDays() const { return days_; }
  std::string WeekFile() const { return folder_.path() + WeekFileBaseName(kToday); }

 private:
  void Fill(int seed) {
    Terminal& t = *t_;
    int member = 1 + seed;
    for (int s = 0; s < 48; ++s) {
      for (int c = 0; c < 4; ++c) {
        t.Day[s].Status[c] = static_cast<int16>(1 + (s + c + seed) % 7 + ((s % 2) ? kConfirmedFlag : 0));
        for (int p = 0; p < 4; ++p) {
          t.Day[s].Players[c * 4 + p] = static_cast<int16>(member);
          member = member % kMaxMember + 1;
        }
      }
    }
  }

  TempFolder folder_;  // outlives the terminal
  ManualClock clock_;
  std::unique_ptr<Terminal> t_;
  std::vector<std::string> days_;
};

void Redraw(Terminal& t) {
  t.board.BoardSlot = 26;
  RedrawBoard(t);
  benchmark::DoNotOptimize(t.board.face.CmdTerrein[23].caption.data());
}

void FullRedraw(benchmark::State& state, bool halfHourRows) {
  BusyDays days;
  Terminal& t = days.t();
  t.board.HalfHourRows = halfHourRows;
  for (auto _ : state) Redraw(t);
}

void BM_FullRedrawHourRows(benchmark::State& state) { FullRedraw(state, false); }
BENCHMARK(BM_FullRedrawHourRows);

void BM_FullRedrawHalfHourRows(benchmark::State& state) { FullRedraw(state, true); }
BENCHMARK(BM_FullRedrawHalfHourRows);

void BM_FullRedrawDayMustBeRead(benchmark::State& state) {
  BusyDays days;
  Terminal& t = days.t();
  t.board.HalfHourRows = false;
  std::size_t next = 0;
  for (auto _ : state) {
    t.board.BoardDate = days.otherDays()[next];
    next = (next + 1) % days.otherDays().size();
    Redraw(t);
  }
}
BENCHMARK(BM_FullRedrawDayMustBeRead);

// The baseline: the bytes of one day read once from the open week file.
void BM_PreadOfTheDay(benchmark::State& state) {
  BusyDays days;
  const int fd = open(days.WeekFile().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  std::string bytes(48 * kWeekSlotRecordSize, '\0');
  const off_t wednesday = 3 * static_cast<off_t>(bytes.size());
  for (auto _ : state) {
    if (pread(fd, bytes.data(), bytes.size(), wednesday) != static_cast<ssize_t>(bytes.size())) std::abort();
    benchmark::DoNotOptimize(bytes.data());
  }
  close(fd);
}
BENCHMARK(BM_PreadOfTheDay);

}  // namespace

BENCHMARK_MAIN();
