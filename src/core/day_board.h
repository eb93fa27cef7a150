#pragma once
// One slot of all four courts, the day board held in memory, and the week slot
// files: 316-byte records, one file per calendar week.
#include <array>
#include <string>

#include "core/types.h"

namespace quorim {

struct CoreTerminal;

inline constexpr int kWeekSlotRecordSize = 316;

struct WeekSlotRecord {
  std::array<int16, 17> Players{};  // court * 4 + position; 16 unused
  std::array<int16, 5> Status{};    // kind (low 7 bits) + 128 when confirmed; 4 unused
  std::array<std::array<char, 16>, 17> Texts{};  // carried unchanged

  // A free slot as read from a missing file: numbers 0, texts blank.
  static WeekSlotRecord Free();

  friend bool operator==(const WeekSlotRecord&, const WeekSlotRecord&) = default;
};

inline constexpr int kConfirmedFlag = 128;
inline int BookingKind(int16 status) { return status & 0x7F; }
inline bool IsConfirmed(int16 status) { return (status & kConfirmedFlag) != 0; }

struct DayBoard {
  std::array<WeekSlotRecord, 49> records{};  // slots 0..48; 48 is never loaded or stored
  WeekSlotRecord& operator[](int s) { return records.at(s); }
  const WeekSlotRecord& operator[](int s) const { return records.at(s); }
};

void PackWeekSlotRecord(const WeekSlotRecord& r, unsigned char* out316);
WeekSlotRecord UnpackWeekSlotRecord(const unsigned char* in316);

// Full path of the week file of a month-first date.
std::string WeekFileName(const CoreTerminal& t, const std::string& monthFirst);
// File name only, e.g. "week1315.dat".
std::string WeekFileBaseName(const std::string& monthFirst);
// The same from the year and the week number (WeekOfYear).
std::string WeekFileBaseNameOf(int year, int week);
// Record number (from 1) of slot 0 of that date in its week file.
int FirstRecordOfDay(const std::string& monthFirst);

// Local mode: slots 0..47 from the kept copy of the day, read from its week
// file only when none is kept. Client mode: the day from the server.
void LoadDay(CoreTerminal& t, const std::string& monthFirst);
// False when the file could not be written (reported through the terminal).
// Slots that equal the kept copy of what the file holds are not written again.
bool SaveDay(CoreTerminal& t, const std::string& monthFirst);
// The day as its week file holds it: the kept copy, or read from the file and
// kept. Null when the file exists but cannot be read (error says why). Reads
// files in either mode; only local mode keeps its days in them.
const DayBoard* StoredDay(CoreTerminal& t, const std::string& monthFirst, std::string& error);

// Reads slots 0..47 of a date from a data directory without a terminal (tools).
// False when the file exists but cannot be read.
bool ReadDayFromDirectory(const std::string& dataDirectory, const std::string& monthFirst,
                          DayBoard& day, std::string& error);

}  // namespace quorim
