// A tap on a free court by a logged-in member, up to the booking recorded
// (ClickCourt: rules, the day and the member saved as one change, the menu
// built again), beside its baselines: the two record writes a booking once
// needed, each a pwrite followed by fdatasync, and one pwrite of the two
// records' bytes followed by one fdatasync, the least a durable booking can
// cost. The cancel that frees the court again is not timed. The folder must
// lie on a real disk for the syncs to count (TMPDIR chooses it).
//
// A disk shared with other work makes sync times drift by far more than the
// difference looked for, so BookingPaired alternates a booking and the single
// write, and reports both means, their ratio (Booking/OneWrite) and the syncs
// of a booking (SyncsPerBooking) as counters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "board/court_taps.h"
#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "support/counting_files.h"
#include "terminal/terminal.h"
#include "temp_folder.h"

namespace {

using namespace quorim;

constexpr const char* kToday = "04-10-2013";  // a Wednesday, 09:05 on the clock
constexpr int kBooker = 12;
constexpr int kCourtOfSlot30 = 2 * 4 + 1;  // board from slot 26, hour rows: row 2, court 1

// A local-mode terminal with a full member file and a week file, member 12
// logged in and choosing a court.
class BookingTerminal {
 public:
  explicit BookingTerminal(FileOps* files = nullptr) : clock_({2013, 4, 10, 9, 5, 0}) {
    Services services;
    services.computerClock = &clock_;
    services.files = files;
    t_ = std::make_unique<Terminal>(services);
    Terminal& t = *t_;
    t.settings.DataDirectory = folder_.path();
    AdvanceClock(t);
    for (int n = 1; n <= kMaxMember; ++n) {
      MemberRecord& m = t.Members[n];
      SetField(m.Name, "Speler " + std::to_string(n));
      m.Kind = kMember;
      m.TurnLimit = -1;
      SetField(m.ValidFrom, "01-01-2000");
      SetField(m.ValidUntil, "31-12-2030");
      SetField(m.ReservationDate, "");
      SetField(m.PlayDate, "");
    }
    for (int n = 1; n <= kMaxMember; ++n) SaveMember(t, n);
    LoadMembers(t);
    // The whole week, Sunday to Saturday, so the week file is full.
    for (int s = 0; s < 48; ++s) t.Day[s] = WeekSlotRecord::Free();
    for (int d = 7; d <= 13; ++d) SaveDay(t, (d < 10 ? "04-0" : "04-") + std::to_string(d) + "-2013");
    t.board.BoardDate = kToday;
    t.board.HalfHourRows = false;
    t.board.BoardSlot = 26;
    LoadDay(t, kToday);
  }
  const std::string& folder() const { return folder_.path(); }
  Terminal& t() { return *t_; }
  void ChooseACourt() {
    t().session.CurrentMember = kBooker;
    t().session.BoardClickMode = kClickReserve;
    t().session.ReservationType = kReserveOrdinary;
  }

 private:
  TempFolder folder_;
  ManualClock clock_;
  std::unique_ptr<Terminal> t_;
};

void BM_ClickCourtBooking(benchmark::State& state) {
  BookingTerminal booking;
  Terminal& t = booking.t();
  for (auto _ : state) {
    booking.ChooseACourt();
    ClickCourt(t, kCourtOfSlot30);
    state.PauseTiming();
    if (t.Members[kBooker].HasReservation == 0) std::abort();
    t.MenuActionClicked(2);  // "Reservatie annuleren"
    if (t.Members[kBooker].HasReservation != 0) std::abort();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClickCourtBooking)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TwoSyncedRecordWrites(benchmark::State& state) {
  TempFolder folder;
  const int day = open((folder.path() + "week").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const int members = open((folder.path() + "leden").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const std::string dayBytes(48 * kWeekSlotRecordSize, 'd'), memberBytes(kMemberRecordSize, 'm');
  for (auto _ : state) {
    if (pwrite(day, dayBytes.data(), dayBytes.size(), 3 * 48 * kWeekSlotRecordSize) < 0 || fdatasync(day) != 0)
      std::abort();
    if (pwrite(members, memberBytes.data(), memberBytes.size(), 11 * kMemberRecordSize) < 0 ||
        fdatasync(members) != 0)
      std::abort();
  }
  close(day);
  close(members);
}
BENCHMARK(BM_TwoSyncedRecordWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

double SecondsOf(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BookingPaired(benchmark::State& state) {
  testing::CountingFiles files;
  auto syncs = [&] { return files.syncs + files.dataSyncs; };
  BookingTerminal booking(&files);
  Terminal& t = booking.t();
  const int fd = open((booking.folder() + "one-write").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // The bytes a booking changes: one slot record of the day and the member's record.
  const std::string bytes(kWeekSlotRecordSize + kMemberRecordSize, 'b');
  if (fd < 0 || pwrite(fd, bytes.data(), bytes.size(), 0) < 0 || fdatasync(fd) != 0) std::abort();
  auto book = [&] {
    booking.ChooseACourt();
    ClickCourt(t, kCourtOfSlot30);
  };
  auto write = [&] {
    if (pwrite(fd, bytes.data(), bytes.size(), 0) < 0 || fdatasync(fd) != 0) std::abort();
  };
  double bookingSeconds = 0, writeSeconds = 0;
  long long bookingSyncs = 0;
  int i = 0;
  for (auto _ : state) {
    // Which goes first alternates: a sync can be cheaper right after one.
    const int syncsBefore = syncs();
    if (++i % 2) {
      bookingSeconds += SecondsOf(book);
      bookingSyncs += syncs() - syncsBefore;
      writeSeconds += SecondsOf(write);
    } else {
      writeSeconds += SecondsOf(write);
      bookingSeconds += SecondsOf(book);
      bookingSyncs += syncs() - syncsBefore;
    }
    state.PauseTiming();
    if (t.Members[kBooker].HasReservation == 0) std::abort();
    t.MenuActionClicked(2);  // "Reservatie annuleren"
    if (t.Members[kBooker].HasReservation != 0) std::abort();
    state.ResumeTiming();
  }
  close(fd);
  const double n = static_cast<double>(state.iterations());
  state.counters["Booking_us"] = bookingSeconds * 1e6 / n;
  state.counters["OneWrite_us"] = writeSeconds * 1e6 / n;
  state.counters["Booking/OneWrite"] = bookingSeconds / writeSeconds;
  state.counters["SyncsPerBooking"] = static_cast<double>(bookingSyncs) / n;
}
BENCHMARK(BookingPaired)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
