// A full redraw of the board (DrawDay then DrawRows) of a busy day in local
// mode: every court of every slot booked, four players each, the week file on
// a temporary directory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "reservation/board_render.h"
#include "terminal/terminal.h"

namespace {

using namespace quorim;

class BusyDay {
 public:
  BusyDay() : clock_({2013, 4, 10, 14, 15, 0}) {
    std::string templ = (std::filesystem::temp_directory_path() / "quorim-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    dir_ = templ + "/";
    Services services;
    services.computerClock = &clock_;
    t_ = std::make_unique<Terminal>(services);
    Terminal& t = *t_;
    t.settings.DataDirectory = dir_;
    AdvanceClock(t);
    for (int n = 1; n <= kMaxMember; ++n) {
      SetField(t.Members[n].Name, "Speler " + std::to_string(n) + " \xE9\xE8");
      t.Members[n].Kind = kMember;
    }
    int member = 1;
    for (int s = 0; s < 48; ++s) {
      for (int c = 0; c < 4; ++c) {
        t.Day[s].Status[c] = static_cast<int16>(1 + (s + c) % 7 + ((s % 2) ? kConfirmedFlag : 0));
        for (int p = 0; p < 4; ++p) {
          t.Day[s].Players[c * 4 + p] = static_cast<int16>(member);
          member = member % kMaxMember + 1;
        }
      }
    }
    SaveDay(t, "04-10-2013");
    t.board.BoardDate = "04-10-2013";
  }
  ~BusyDay() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Terminal& t() { return *t_; }

 private:
  ManualClock clock_;
  std::string dir_;
  std::unique_ptr<Terminal> t_;
};

void FullRedraw(benchmark::State& state, bool halfHourRows) {
  BusyDay day;
  Terminal& t = day.t();
  t.board.HalfHourRows = halfHourRows;
  for (auto _ : state) {
    t.board.BoardSlot = 26;
    DrawDay(t);
    DrawRows(t);
    benchmark::DoNotOptimize(t.board.face.CmdTerrein[23].caption.data());
  }
}

void BM_FullRedrawHourRows(benchmark::State& state) { FullRedraw(state, false); }
BENCHMARK(BM_FullRedrawHourRows);

void BM_FullRedrawHalfHourRows(benchmark::State& state) { FullRedraw(state, true); }
BENCHMARK(BM_FullRedrawHalfHourRows);

}  // namespace

BENCHMARK_MAIN();
