/*
 * Moves the 48 slot records of a day between the board in memory, the kept days and the week
 * files. A date leads to its file through year and week number, and to its place in that file
 * through the weekday. Loading in local mode goes through StoredDay, which turns to the file when
 * no copy is kept; in client mode the remote side is asked instead. Saving packs the slots into
 * one block and stages it within a change.
 */
#include "core/day_board.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/calendar.h"
#include "core/core_terminal.h"
#include "core/record_file.h"
#include "core/save_transaction.h"

namespace quorim {
namespace {

constexpr int kSlotsPerDay = 48;
constexpr int kDayBytes = kSlotsPerDay * kWeekSlotRecordSize;

void PutInt16(unsigned char* at, int16 v) {
  auto u = static_cast<std::uint16_t>(v);
  at[0] = static_cast<unsigned char>(u & 0xFF);
  at[1] = static_cast<unsigned char>(u >> 8);
}

// Going through the unsigned type brings the sign back: bytes FF FF give 65535 and then -1.
int16 GetInt16(const unsigned char* at) {
  return static_cast<int16>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// Byte offset of slot 0 of the date's day within its week file.
long long DayOffset(const std::string& monthFirst) {
  // Record numbers start at 1, hence the minus one. Weekday 3 starts at record 97, so its offset
  // is 96 * 316 = 30336.
  return static_cast<long long>(FirstRecordOfDay(monthFirst) - 1) * kWeekSlotRecordSize;
}

// In memory a record is laid out as in the file (on a little-endian machine),
// so whole days are copied as they are.
constexpr bool kSameLayout =
    std::endian::native == std::endian::little && sizeof(WeekSlotRecord) == kWeekSlotRecordSize &&
    std::is_trivially_copyable_v<WeekSlotRecord> && sizeof(DayBoard::records) == 49 * kWeekSlotRecordSize;

// Reads the date's day of its week file into slots 0..47: whole records only,
// the rest free. `whole`: all 48 records were there.
ReadOutcome ReadDay(const std::string& path, const std::string& monthFirst, DayBoard& day, bool& whole,
                    std::string& error, FileOps& files) {
  std::size_t got = 0;
  ReadOutcome outcome = ReadOutcome::Failed;
  if constexpr (kSameLayout) {
    // Straight into the records: the file's layout is theirs.
    outcome = ReadFileInto(path, DayOffset(monthFirst), reinterpret_cast<char*>(day.records.data()),
                           kDayBytes, got, error, files);
  } else {
    std::string bytes;
    outcome = ReadFileAt(path, DayOffset(monthFirst), kDayBytes, bytes, error, files);
    got = bytes.size();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t s = 0; s < got / kWeekSlotRecordSize; ++s) {
      day[static_cast<int>(s)] = UnpackWeekSlotRecord(in + s * kWeekSlotRecordSize);
    }
  }
  // The division drops a record that is only partly there: 700 bytes make 2 whole records, so
  // slots 2 to 47 are set free below. That also overwrites the piece of a third record that a
  // direct read left in the board.
  const int read = static_cast<int>(got / kWeekSlotRecordSize);
  for (int s = read; s < kSlotsPerDay; ++s) day[s] = WeekSlotRecord::Free();
  whole = read == kSlotsPerDay;
  return outcome;
}

}  // namespace

WeekSlotRecord WeekSlotRecord::Free() {
  WeekSlotRecord r;
  // The numbers are already 0 from the member initialisers; the texts need blanks, since their
  // initialisers leave zero bytes.
  for (auto& text : r.Texts) text.fill(' ');
  return r;
}

void PackWeekSlotRecord(const WeekSlotRecord& r, unsigned char* out) {
  if constexpr (kSameLayout) {
    std::memcpy(out, &r, kWeekSlotRecordSize);
    return;
  }
  // The file layout is 17 numbers at 0, 5 at 34 and 17 texts of 16 bytes at 44, together 34 + 10 +
  // 272 = 316 bytes. UnpackWeekSlotRecord must use the same offsets.
  for (int i = 0; i < 17; ++i) PutInt16(out + 2 * i, r.Players[i]);
  for (int i = 0; i < 5; ++i) PutInt16(out + 34 + 2 * i, r.Status[i]);
  for (int i = 0; i < 17; ++i) {
    for (int k = 0; k < 16; ++k) out[44 + 16 * i + k] = static_cast<unsigned char>(r.Texts[i][k]);
  }
}

WeekSlotRecord UnpackWeekSlotRecord(const unsigned char* in) {
  WeekSlotRecord r;
  if constexpr (kSameLayout) {
    std::memcpy(&r, in, kWeekSlotRecordSize);
    return r;
  }
  for (int i = 0; i < 17; ++i) r.Players[i] = GetInt16(in + 2 * i);
  for (int i = 0; i < 5; ++i) r.Status[i] = GetInt16(in + 34 + 2 * i);
  for (int i = 0; i < 17; ++i) {
    for (int k = 0; k < 16; ++k) r.Texts[i][k] = static_cast<char>(in[44 + 16 * i + k]);
  }
  return r;
}

std::string WeekFileBaseName(const std::string& monthFirst) {
  DayOfYearResult d = DayOfYear(monthFirst);
  return WeekFileBaseNameOf(d.year, d.week);
}

std::string WeekFileBaseNameOf(int year, int week) {
  // As "week%02d%02d.dat" prints it, without the formatter: every day read names its file.
  const int yy = year % 100;
  // The digit arithmetic below holds for two-digit values only. A negative year keeps its sign
  // through %, and week 100 needs a third digit, so both go to the formatter.
  if (yy < 0 || week < 0 || week > 99) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "week%02d%02d.dat", yy, week);
    return buf;
  }
  std::string name = "week0000.dat";
  // Year 2013 and week 15 put 1, 3, 1, 5 over the zeros: "week1315.dat".
  name[4] = static_cast<char>('0' + yy / 10);
  name[5] = static_cast<char>('0' + yy % 10);
  name[6] = static_cast<char>('0' + week / 10);
  name[7] = static_cast<char>('0' + week % 10);
  return name;
}

std::string WeekFileName(const CoreTerminal& t, const std::string& monthFirst) {
  // The parts are joined without a separator, so DataDirectory has to end in one.
  return t.settings.DataDirectory + WeekFileBaseName(monthFirst);
}

int FirstRecordOfDay(const std::string& monthFirst) {
  // Weekday 1 starts at record 1, weekday 2 at 49 and weekday 7 at 289.
  return (WeekdayOfMonthFirst(monthFirst) - 1) * kSlotsPerDay + 1;
}

const DayBoard* StoredDay(CoreTerminal& t, const std::string& monthFirst, std::string& error) {
  if (const DayBoard* kept = t.keptDays.Find(monthFirst)) return kept;
  // A missing file reads as a free day and is not created.
  const std::string file = WeekFileBaseName(monthFirst);
  // The place is made before the read, so that ReadDay can fill the kept board directly without a
  // second copy.
  KeptDays::Place place = t.keptDays.Make(monthFirst, file, WeekdayOfMonthFirst(monthFirst));
  if (ReadDay(t.settings.DataDirectory + file, monthFirst, *place.day, *place.whole, error, t.files()) ==
      ReadOutcome::Failed) {
    // Without this the place made above would stay behind and pass for a day that had been read.
    t.keptDays.Drop(monthFirst);
    return nullptr;
  }
  return place.day;
}

void LoadDay(CoreTerminal& t, const std::string& monthFirst) {
  if (t.settings.ClientMode) {
    t.remote().FetchDay(monthFirst);
    return;
  }
  std::string error;
  const DayBoard* stored = StoredDay(t, monthFirst, error);
  if (stored) {
    // Slot 48 of the board is left as it was; it has no record in the file.
    std::copy_n(stored->records.begin(), kSlotsPerDay, t.Day.records.begin());
    return;
  }
  // After a failed read the board shows a free day, so the bookings of the date shown before do
  // not remain under this one.
  std::fill_n(t.Day.records.begin(), kSlotsPerDay, WeekSlotRecord::Free());
  t.ReportProblem(error);
}

bool SaveDay(CoreTerminal& t, const std::string& monthFirst) {
  // Slots the file holds already are not written again, unless the open
  // change staged other bytes of the day before.
  if (!t.settings.ClientMode && !DayStaged(t, monthFirst) && t.keptDays.Stored(monthFirst, t.Day))
    return true;
  // Room for the whole day, 48 * 316 = 15168 bytes, so that it is staged as one write.
  std::string bytes(kDayBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (int s = 0; s < kSlotsPerDay; ++s) PackWeekSlotRecord(t.Day[s], out + s * kWeekSlotRecordSize);
  // The callback moves the bytes out of the local buffer, so it can stage them only once.
  return StageInChange(t, [&] {
    StageDay(t, monthFirst, FileWrite{WeekFileBaseName(monthFirst), DayOffset(monthFirst), std::move(bytes)});
  });
}

bool ReadDayFromDirectory(const std::string& dataDirectory, const std::string& monthFirst,
                          DayBoard& day, std::string& error) {
  // ReadDay needs somewhere to put this, but the answer is not passed on: a day only partly in the
  // file counts as read, with its other slots free.
  bool whole = false;
  return ReadDay(dataDirectory + WeekFileBaseName(monthFirst), monthFirst, day, whole, error, PosixFiles()) !=
         ReadOutcome::Failed;
}

}  // namespace quorim
