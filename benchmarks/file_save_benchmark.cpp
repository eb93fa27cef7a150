// The cost of a day save, a member save and a booking (the two together)
// through the save journal, each beside the in-place write the terminal once
// did (one pwrite of the whole day or record, then fdatasync), and the
// whole-file replace the journal took over from. Full files in a temporary
// folder that must lie on a real disk for the syncs to count (TMPDIR chooses
// it). The journal saves go through a terminal's file calls, which keep the
// journal's cursor between saves as the terminal's do.
//
// Each save changes what a booking changes: one court of one slot of the day
// (its status and holder) and the reservation fields of one member; the day
// save still passes all 48 records. DayRewrite changes every record, the most
// a day save can commit.
//
// A disk shared with other work makes sync times drift by far more than the
// difference looked for, so the *Paired benchmarks alternate the two ways
// save by save, each in its own folder, and report both means and their
// ratio as counters (Journal/InPlace); the checkpoints are in the means.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/day_board.h"
#include "core/file_replace.h"
#include "core/member_record.h"
#include "core/record_file.h"
#include "temp_folder.h"

namespace {

using namespace quorim;

constexpr std::size_t kWeekFileBytes = 336 * kWeekSlotRecordSize;         // 106,176
constexpr std::size_t kDayBytes = 48 * kWeekSlotRecordSize;               // 15,168
constexpr std::size_t kMemberFileBytes = kMaxMember * kMemberRecordSize;  // 133,000
constexpr long long kWednesday = 3 * static_cast<long long>(kDayBytes);

// A data folder with a full week file and a full member file.
class Folder {
 public:
  Folder() {
    Fill("week1315.dat", kWeekFileBytes);
    Fill(kMemberFileName, kMemberFileBytes);
  }
  std::string Week() const { return dir_.path() + "week1315.dat"; }
  std::string Members() const { return dir_.path() + kMemberFileName; }
  FileOps& files() { return files_; }

 private:
  void Fill(const char* name, std::size_t size) const {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    int fd = open((dir_.path() + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), size) != static_cast<ssize_t>(size) || fsync(fd) != 0 ||
        close(fd) != 0) {
      std::abort();
    }
  }
  TempFolder dir_;
  TerminalFiles files_{PosixFiles()};
};

// What saves did before: the bytes written in place, then synced.
void InPlace(Folder&, const std::string& path, long long offset, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 || pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()) ||
      fdatasync(fd) != 0 || close(fd) != 0) {
    std::abort();
  }
}

void Journal(Folder& folder, const std::string& path, long long offset, const std::string& bytes) {
  std::string error;
  if (!WriteFileAt(path, offset, bytes, error, folder.files())) std::abort();
}

// The save before the journal: the whole file anew, renamed into place.
void WholeFile(Folder&, const std::string& path, long long offset, const std::string& bytes) {
  std::string content, error;
  unsigned mode = 0;
  bool existed = false;
  if (!ReadWholeFile(path, content, mode, existed, error, PosixFiles())) std::abort();
  content.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  if (!ReplaceWholeFile(path, content, error)) std::abort();
}

using Save = void (*)(Folder&, const std::string&, long long, const std::string&);

// Bookings of different members on the same day, as at the terminal.
long long MemberOffset(int i) { return static_cast<long long>((i * 37) % kMaxMember) * kMemberRecordSize; }

void Put16(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Booking number i: the status and holder of one court of one slot, and the
// member's HasReservation, ReservationDate, ReservationSlot and ReservationCourt.
void Book(int i, bool wholeDay, std::string& day, std::string& member) {
  const int slot = i % 48, court = i % 4;
  const std::size_t record = static_cast<std::size_t>(slot) * kWeekSlotRecordSize;
  if (wholeDay) {
    for (int s = 0; s < 48; ++s) Put16(day, static_cast<std::size_t>(s) * kWeekSlotRecordSize + 34, i);
  }
  Put16(day, record + 34 + 2 * static_cast<std::size_t>(court), 4 + i % 2);
  Put16(day, record + 8 * static_cast<std::size_t>(court), 1 + (i * 37) % kMaxMember);
  Put16(member, 62, 1);
  member.replace(64, 10, i % 2 ? "10-04-2013" : "11-04-2013");
  Put16(member, 74, slot);
  Put16(member, 76, court + 1);
}

// One booking's saves the given way; the seconds they took.
struct Booking {
  bool day, member, wholeDay;
  std::string dayBytes = std::string(kDayBytes, 'd');
  std::string memberBytes = std::string(kMemberRecordSize, 'm');
  double Run(Save save, Folder& folder, int i) {
    const auto start = std::chrono::steady_clock::now();
    if (day) save(folder, folder.Week(), kWednesday, dayBytes);
    if (member) save(folder, folder.Members(), MemberOffset(i), memberBytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

template <Save save, bool day, bool member>
void RunOneWay(benchmark::State& state) {
  Folder folder;
  Booking booking{day, member, false};
  // The first save makes the journal; a terminal has one from its first day on.
  save(folder, folder.Members(), 0, booking.memberBytes);
  int i = 0;
  for (auto _ : state) {
    Book(++i, false, booking.dayBytes, booking.memberBytes);
    booking.Run(save, folder, i);
  }
  state.SetItemsProcessed(state.iterations());
}

template <bool day, bool member, bool wholeDay = false>
void RunPaired(benchmark::State& state) {
  Folder inPlace, journal;
  Booking booking{day, member, wholeDay};
  Journal(journal, journal.Members(), 0, booking.memberBytes);
  double inPlaceSeconds = 0, journalSeconds = 0;
  int i = 0;
  for (auto _ : state) {
    Book(++i, wholeDay, booking.dayBytes, booking.memberBytes);
    // Which goes first alternates too: a sync can be cheaper right after one.
    if (i % 2) {
      inPlaceSeconds += booking.Run(InPlace, inPlace, i);
      journalSeconds += booking.Run(Journal, journal, i);
    } else {
      journalSeconds += booking.Run(Journal, journal, i);
      inPlaceSeconds += booking.Run(InPlace, inPlace, i);
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["InPlace_us"] = inPlaceSeconds * 1e6 / n;
  state.counters["Journal_us"] = journalSeconds * 1e6 / n;
  state.counters["Journal/InPlace"] = journalSeconds / inPlaceSeconds;
}

void DaySaveInPlaceBaseline(benchmark::State& s) { RunOneWay<InPlace, true, false>(s); }
void DaySaveJournal(benchmark::State& s) { RunOneWay<Journal, true, false>(s); }
void DaySaveWholeFile(benchmark::State& s) { RunOneWay<WholeFile, true, false>(s); }
void MemberSaveInPlaceBaseline(benchmark::State& s) { RunOneWay<InPlace, false, true>(s); }
void MemberSaveJournal(benchmark::State& s) { RunOneWay<Journal, false, true>(s); }
void MemberSaveWholeFile(benchmark::State& s) { RunOneWay<WholeFile, false, true>(s); }
void BookingInPlaceBaseline(benchmark::State& s) { RunOneWay<InPlace, true, true>(s); }
void BookingJournal(benchmark::State& s) { RunOneWay<Journal, true, true>(s); }
void DaySavePaired(benchmark::State& s) { RunPaired<true, false>(s); }
void MemberSavePaired(benchmark::State& s) { RunPaired<false, true>(s); }
void BookingPaired(benchmark::State& s) { RunPaired<true, true>(s); }
void DayRewritePaired(benchmark::State& s) { RunPaired<true, false, true>(s); }

BENCHMARK(DaySaveInPlaceBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DaySaveJournal)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DaySaveWholeFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(MemberSaveInPlaceBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(MemberSaveJournal)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(MemberSaveWholeFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BookingInPlaceBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BookingJournal)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DaySavePaired)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(MemberSavePaired)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BookingPaired)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DayRewritePaired)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
