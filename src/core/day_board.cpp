#include "core/day_board.h"

#include <cstdio>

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

// Fills slots 0..47 from the file; whole records only, the rest reads free.
ReadOutcome ReadDay(const std::string& path, const std::string& monthFirst, DayBoard& day,
                    std::string& error) {
  for (int s = 0; s < kSlotsPerDay; ++s) day[s] = WeekSlotRecord::Free();
  std::string bytes;
  ReadOutcome outcome = ReadFileAt(path, DayOffset(monthFirst), kDayBytes, bytes, error);
  if (outcome != ReadOutcome::Read) return outcome;
  int whole = static_cast<int>(bytes.size()) / kWeekSlotRecordSize;
  for (int s = 0; s < whole; ++s) {
    day[s] = UnpackWeekSlotRecord(
        reinterpret_cast<const unsigned char*>(bytes.data()) + s * kWeekSlotRecordSize);
  }
  return outcome;
}

}  // namespace

WeekSlotRecord WeekSlotRecord::Free() {
  WeekSlotRecord r;
  for (auto& text : r.Texts) text.fill(' ');
  return r;
}

void PackWeekSlotRecord(const WeekSlotRecord& r, unsigned char* out) {
  for (int i = 0; i < 17; ++i) PutInt16(out + 2 * i, r.Players[i]);
  for (int i = 0; i < 5; ++i) PutInt16(out + 34 + 2 * i, r.Status[i]);
  for (int i = 0; i < 17; ++i) {
    for (int k = 0; k < 16; ++k) out[44 + 16 * i + k] = static_cast<unsigned char>(r.Texts[i][k]);
  }
}

WeekSlotRecord UnpackWeekSlotRecord(const unsigned char* in) {
  WeekSlotRecord r;
  for (int i = 0; i < 17; ++i) r.Players[i] = GetInt16(in + 2 * i);
  for (int i = 0; i < 5; ++i) r.Status[i] = GetInt16(in + 34 + 2 * i);
  for (int i = 0; i < 17; ++i) {
    for (int k = 0; k < 16; ++k) r.Texts[i][k] = static_cast<char>(in[44 + 16 * i + k]);
  }
  return r;
}

std::string WeekFileBaseName(const std::string& monthFirst) {
  DayOfYearResult d = DayOfYear(monthFirst);
  char buf[32];
  std::snprintf(buf, sizeof buf, "week%02d%02d.dat", d.year % 100, static_cast<int>(d.week));
  return buf;
}

std::string WeekFileName(const CoreTerminal& t, const std::string& monthFirst) {
  return t.settings.DataDirectory + WeekFileBaseName(monthFirst);
}

int FirstRecordOfDay(const std::string& monthFirst) {
  return (WeekdayOfMonthFirst(monthFirst) - 1) * kSlotsPerDay + 1;
}

void LoadDay(CoreTerminal& t, const std::string& monthFirst) {
  if (t.settings.ClientMode) {
    t.remote().FetchDay(monthFirst);
    return;
  }
  std::string error;
  // A missing file reads as a free day and is not created.
  if (ReadDay(WeekFileName(t, monthFirst), monthFirst, t.Day, error) == ReadOutcome::Failed) {
    t.ReportProblem(error);
  }
}

bool SaveDay(CoreTerminal& t, const std::string& monthFirst) {
  ++t.DayFileWrites;
  std::string bytes(kDayBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (int s = 0; s < kSlotsPerDay; ++s) PackWeekSlotRecord(t.Day[s], out + s * kWeekSlotRecordSize);
  std::string error;
  if (!WriteFileAt(WeekFileName(t, monthFirst), DayOffset(monthFirst), bytes, error, t.files())) {
    t.ReportWriteFailure(error);
    return false;
  }
  return true;
}

bool ReadDayFromDirectory(const std::string& dataDirectory, const std::string& monthFirst,
                          DayBoard& day, std::string& error) {
  return ReadDay(dataDirectory + WeekFileBaseName(monthFirst), monthFirst, day, error) !=
         ReadOutcome::Failed;
}

}  // namespace quorim
