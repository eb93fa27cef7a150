#include "core/day_board.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/calendar.h"
#include "core/core_terminal.h"
#include "core/record_file.h"

namespace quorim {
namespace {

constexpr int kSlotsPerDay = 48;
constexpr int kDayBytes = kSlotsPerDay * kWeekSlotRecordSize;

void PutInt16(unsigned char* at, int16 v) {
  auto u = static_cast<std::uint16_t>(v);
  at[0] = static_cast<unsigned char>(u & 0xFF);
  at[1] = static_cast<unsigned char>(u >> 8);
}

int16 GetInt16(const unsigned char* at) {
  return static_cast<int16>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// Byte offset of slot 0 of the date's day within its week file.
long long DayOffset(const std::string& monthFirst) {
  return static_cast<long long>(FirstRecordOfDay(monthFirst) - 1) * kWeekSlotRecordSize;
}

// In memory a record is laid out as in the file (on a little-endian machine),
// so whole days are copied as they are.
constexpr bool kSameLayout =
    std::endian::native == std::endian::little && sizeof(WeekSlotRecord) == kWeekSlotRecordSize &&
    std::is_trivially_copyable_v<WeekSlotRecord> && sizeof(DayBoard::records) == 49 * kWeekSlotRecordSize;

// Slots 0..47 from the bytes of a day as read: whole records only, the rest
// free. True when all 48 records were there.
bool UnpackDay(const std::string& bytes, DayBoard& day) {
  const int read = std::min(static_cast<int>(bytes.size()) / kWeekSlotRecordSize, kSlotsPerDay);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  if constexpr (kSameLayout) {
    std::memcpy(day.records.data(), in, static_cast<std::size_t>(read) * kWeekSlotRecordSize);
  } else {
    for (int s = 0; s < read; ++s) day[s] = UnpackWeekSlotRecord(in + s * kWeekSlotRecordSize);
  }
  for (int s = read; s < kSlotsPerDay; ++s) day[s] = WeekSlotRecord::Free();
  return read == kSlotsPerDay;
}

ReadOutcome ReadDayBytes(const std::string& path, const std::string& monthFirst, std::string& bytes,
                         std::string& error, FileOps& files) {
  return ReadFileAt(path, DayOffset(monthFirst), kDayBytes, bytes, error, files);
}

}  // namespace

WeekSlotRecord WeekSlotRecord::Free() {
  WeekSlotRecord r;
  for (auto& text : r.Texts) text.fill(' ');
  return r;
}

void PackWeekSlotRecord(const WeekSlotRecord& r, unsigned char* out) {
  if constexpr (kSameLayout) {
    std::memcpy(out, &r, kWeekSlotRecordSize);
    return;
  }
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
  char buf[32];
  std::snprintf(buf, sizeof buf, "week%02d%02d.dat", year % 100, week);
  return buf;
}

std::string WeekFileName(const CoreTerminal& t, const std::string& monthFirst) {
  return t.settings.DataDirectory + WeekFileBaseName(monthFirst);
}

int FirstRecordOfDay(const std::string& monthFirst) {
  return (WeekdayOfMonthFirst(monthFirst) - 1) * kSlotsPerDay + 1;
}

const DayBoard* StoredDay(CoreTerminal& t, const std::string& monthFirst, std::string& error) {
  if (const DayBoard* kept = t.keptDays.Find(monthFirst)) return kept;
  std::string bytes;
  // A missing file reads as a free day and is not created.
  if (ReadDayBytes(WeekFileName(t, monthFirst), monthFirst, bytes, error, t.files()) == ReadOutcome::Failed)
    return nullptr;
  KeptDays::Place place = t.keptDays.Make(monthFirst);
  *place.whole = UnpackDay(bytes, *place.day);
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
    std::copy_n(stored->records.begin(), kSlotsPerDay, t.Day.records.begin());
    return;
  }
  std::fill_n(t.Day.records.begin(), kSlotsPerDay, WeekSlotRecord::Free());
  t.ReportProblem(error);
}

bool SaveDay(CoreTerminal& t, const std::string& monthFirst) {
  const bool local = !t.settings.ClientMode;
  if (local && t.keptDays.Stored(monthFirst, t.Day)) return true;
  ++t.DayFileWrites;
  std::string bytes(kDayBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (int s = 0; s < kSlotsPerDay; ++s) PackWeekSlotRecord(t.Day[s], out + s * kWeekSlotRecordSize);
  std::string error;
  const bool written =
      WriteFileAt(WeekFileName(t, monthFirst), DayOffset(monthFirst), bytes, error, t.files());
  // Whether it landed or not, no copy of what the file held before may stay.
  t.keptDays.Written(monthFirst);
  if (!written) {
    t.ReportWriteFailure(error);
    return false;
  }
  if (local) t.keptDays.Keep(monthFirst, t.Day, true);
  return true;
}

bool ReadDayFromDirectory(const std::string& dataDirectory, const std::string& monthFirst,
                          DayBoard& day, std::string& error) {
  std::string bytes;
  const ReadOutcome outcome =
      ReadDayBytes(dataDirectory + WeekFileBaseName(monthFirst), monthFirst, bytes, error, PosixFiles());
  UnpackDay(bytes, day);
  return outcome != ReadOutcome::Failed;
}

}  // namespace quorim
