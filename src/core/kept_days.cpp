/*
 * Holds up to kCapacity days in a table searched by date, so a day can be shown or compared
 * without another read. Make hands out an entry to fill, and Find and Make stamp it from a rising
 * counter; when the table is full, the lowest stamp gives way. An empty date marks an entry as
 * free, so Drop and Written clear the date alone.
 */
#include "core/kept_days.h"

#include <algorithm>

#include "core/calendar.h"

namespace quorim {

namespace {

constexpr int kSlotsPerDay = 48;

// Slots 0 to 47 only, the same ones Keep copies; records past them take no part.
bool SameSlots(const DayBoard& a, const DayBoard& b) {
  return std::equal(a.records.begin(), a.records.begin() + kSlotsPerDay, b.records.begin());
}

}  // namespace

KeptDays::Kept* KeptDays::Entry(const std::string& monthFirst) {
  for (Kept& k : days_) {
    // The empty check keeps an empty argument from matching a free entry.
    if (!k.date.empty() && k.date == monthFirst) return &k;
  }
  return nullptr;
}

const KeptDays::Kept* KeptDays::Entry(const std::string& monthFirst) const {
  for (const Kept& k : days_) {
    if (!k.date.empty() && k.date == monthFirst) return &k;
  }
  return nullptr;
}

std::size_t KeptDays::size() const {
  return static_cast<std::size_t>(
      std::count_if(days_.begin(), days_.end(), [](const Kept& k) { return !k.date.empty(); }));
}

const DayBoard* KeptDays::Find(const std::string& monthFirst) {
  Kept* k = Entry(monthFirst);
  if (!k) return nullptr;
  k->used = ++uses_;
  return &k->day;
}

void KeptDays::Keep(const std::string& monthFirst, const DayBoard& day, bool whole) {
  Place place = Make(monthFirst);
  *place.whole = whole;
  std::copy_n(day.records.begin(), kSlotsPerDay, place.day->records.begin());
}

KeptDays::Place KeptDays::Make(const std::string& monthFirst) {
  if (Kept* k = Entry(monthFirst)) {
    k->whole = false;
    k->used = ++uses_;
    return {&k->day, &k->whole};
  }
  return Make(monthFirst, WeekFileBaseName(monthFirst), WeekdayOfMonthFirst(monthFirst));
}

KeptDays::Place KeptDays::Make(const std::string& monthFirst, const std::string& file, int weekday) {
  Kept* k = Entry(monthFirst);
  if (!k) {
    // Taking room for all entries at once means emplace_back below never moves the days already
    // held.
    if (days_.size() < kCapacity) days_.reserve(kCapacity);
    auto free = std::find_if(days_.begin(), days_.end(), [](const Kept& e) { return e.date.empty(); });
    if (free != days_.end()) {
      k = &*free;
    } else if (days_.size() < kCapacity) {
      k = &days_.emplace_back();
    } else {
      // The day looked at longest ago makes room.
      k = &*std::min_element(days_.begin(), days_.end(),
                             [](const Kept& a, const Kept& b) { return a.used < b.used; });
    }
    k->date = monthFirst;
    k->file = file;
    k->weekday = weekday;
  }
  // Until the caller has filled the day and set this, Stored answers false for it.
  k->whole = false;
  k->used = ++uses_;
  return {&k->day, &k->whole};
}

void KeptDays::Drop(const std::string& monthFirst) {
  if (Kept* k = Entry(monthFirst)) k->date.clear();
}

bool KeptDays::Stored(const std::string& monthFirst, const DayBoard& day) const {
  const Kept* k = Entry(monthFirst);
  return k && k->whole && SameSlots(k->day, day);
}

void KeptDays::Written(const std::string& monthFirst) {
  const std::string file = WeekFileBaseName(monthFirst);
  const int weekday = WeekdayOfMonthFirst(monthFirst);
  for (Kept& k : days_) {
    // The date's own entry matches as well, so a copy meant to stay must be put in after this
    // call.
    if (!k.date.empty() && k.file == file && (k.weekday == weekday || !k.whole)) k.date.clear();
  }
}

}  // namespace quorim
