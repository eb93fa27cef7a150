#pragma once
// Days as this program last read them from their week files or wrote them.
// The program owns its data folder (the lock), so a kept day is what its file
// holds until the program writes that file again, and every write of a day
// updates or drops the copies it touches. A few days only: the board's, today
// and the days others watch.
#include <cstddef>
#include <string>
#include <vector>

#include "core/day_board.h"

namespace quorim {

class KeptDays {
 public:
  static constexpr std::size_t kCapacity = 16;

  // The kept copy of a month-first date, or null.
  const DayBoard* Find(const std::string& monthFirst);
  // `whole`: every slot lay in the file, none was read as free past its end.
  void Keep(const std::string& monthFirst, const DayBoard& day, bool whole);
  // An entry for the date for the caller to fill in place, valid until the
  // next Make or Keep.
  struct Place {
    DayBoard* day;
    bool* whole;
  };
  Place Make(const std::string& monthFirst);
  // The same where the caller has the date's week file base name and weekday.
  Place Make(const std::string& monthFirst, const std::string& file, int weekday);
  // The entry Make gave for the date was not filled after all.
  void Drop(const std::string& monthFirst);
  // Whether the copy of the date holds these slots 0..47 and they all lie in the file.
  bool Stored(const std::string& monthFirst, const DayBoard& day) const;
  // The date's day of its file was written (or a write failed): drops every
  // other name of that day and the days of the file read partly, whose end the
  // write may have filled.
  void Written(const std::string& monthFirst);
  std::size_t size() const;

 private:
  // Entries are overwritten in place, never moved: each holds a whole day.
  struct Kept {
    std::string date;  // month-first, as asked for; empty: a free entry
    std::string file;  // week file base name
    int weekday = 0;   // 1 Sunday .. 7 Saturday
    bool whole = false;
    DayBoard day;
    unsigned long long used = 0;
  };
  Kept* Entry(const std::string& monthFirst);
  const Kept* Entry(const std::string& monthFirst) const;

  std::vector<Kept> days_;
  unsigned long long uses_ = 0;
};

}  // namespace quorim
