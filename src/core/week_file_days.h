#pragma once
// Days one after another, as the searches through the week files go: a file is
// read once, for as many of its days as the search may still want, and a
// day's slots are looked at in the bytes as stored (free where the file ends),
// nothing copied or filled first. Local mode only; the kept days are not
// touched, nor is the day board.
#include <string>

#include "core/types.h"

namespace quorim {

struct CoreTerminal;

// A day of the year (1 .. DaysInYear) and its year; ordered as the dates are.
struct YearDay {
  int year = 0;
  int day = 0;
  friend auto operator<=>(const YearDay&, const YearDay&) = default;
};

class WeekFileDays {
 public:
  explicit WeekFileDays(CoreTerminal& t) : t_(t) {}

  // Makes this day the one looked at. `last` (not before it) is the last day
  // the search may ask for; the days up to it that lie in the same file come
  // with this read. A file that cannot be read is reported and reads free.
  void Look(YearDay date, YearDay last);
  // Of the day looked at: the holder (position 0) and the status of a court.
  int16 Holder(int slot, int court) const { return Number(slot, 8 * court); }
  int16 Status(int slot, int court) const { return Number(slot, 34 + 2 * court); }
  int fileReads() const { return fileReads_; }

 private:
  int16 Number(int slot, int offset) const {
    // A record cut off by the end of the file reads free, as LoadDay has it.
    if (slot < 0 || slot >= records_) return 0;
    const unsigned char* p = day_ + static_cast<long long>(slot) * kRecordBytes + offset;
    return static_cast<int16>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
  }

  static constexpr int kRecordBytes = 316;

  CoreTerminal& t_;
  int year_ = 0, week_ = 0;             // the file whose days are held
  int firstDay_ = 0;                    // day within the file (0 Sunday) that bytes_ starts with
  int lastDay_ = -1;                    // last day within the file held
  std::string bytes_;                   // as read; shorter where the file ends
  const unsigned char* day_ = nullptr;  // the day looked at, within bytes_
  int records_ = 0;                     // its whole records there
  int fileReads_ = 0;
};

}  // namespace quorim
