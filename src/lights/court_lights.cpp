/*
 * Turns the stored bookings of yesterday, today and tomorrow into an on or off message per court.
 * A change notice only marks a held day stale; Tick then does the work in order: log the broker's
 * notes, move the days when the date changes, read stale days, decide. Until the clock runs with a
 * real date, it does no more than log.
 */
#include "lights/court_lights.h"

#include <utility>

#include "core/calendar.h"
#include "lights/court_use.h"
#include "lights/local_moment.h"

namespace quorim {

CourtLights::CourtLights(LightsConfig config, const ClockState& clock, ReadDay readDay, DayChanges& changes,
                         std::unique_ptr<Sky> sky, std::unique_ptr<LightsPublisher> publisher, Log log)
    : config_(std::move(config)),
      clock_(clock),
      readDay_(std::move(readDay)),
      changes_(changes),
      sky_(std::move(sky)),
      publisher_(std::move(publisher)),
      log_(std::move(log)) {
  // Only marked here: the next tick reads the day once, however many
  // notices named it.
  listening_ = changes_.Listen([this](const std::string& monthFirst) {
    // Clearing failed as well lets the next tick read the day at once, instead of waiting for
    // ClockTime to change.
    for (HeldDay& held : days_) {
      if (held.date == monthFirst) {
        held.stale = true;
        held.failed = false;
      }
    }
  });
}

// The callback holds this, so it has to be withdrawn before the object is gone.
CourtLights::~CourtLights() { changes_.Stop(listening_); }

void CourtLights::Tick() {
  for (const LinkNote& note : publisher_->TakeNotes()) {
    log_(note.connected ? "Lichten: verbonden met broker" : "Lichten: broker onbereikbaar",
         config_.Broker() + (note.detail.empty() ? "" : ": " + note.detail));
  }
  if (!clock_.ClockStarted || !IsRealMonthFirstDate(clock_.ClockDate)) return;
  bool due = false;
  // days_[1] is today. Its date starts empty, so the first tick that gets this far fills in all
  // three dates.
  if (clock_.ClockDate != days_[1].date) {
    MoveTo(clock_.ClockDate);
    due = true;
  }
  const bool newMinute = clock_.ClockTime != decidedTime_;
  for (HeldDay& held : days_) {
    if (held.stale && (!held.failed || newMinute)) {
      Read(held);
      due = true;
    }
  }
  if (due || newMinute) Decide();
}

void CourtLights::MoveTo(const std::string& today) {
  // At midnight today becomes yesterday: days already held are kept, not read again.
  std::array<HeldDay, 3> moved;
  for (int i = 0; i < 3; ++i) {
    HeldDay& next = moved[static_cast<std::size_t>(i)];
    next.date = DayAfter(today, i - 1);
    // When the 10th becomes the 11th, the entries of the 10th and 11th move to places 0 and 1 with
    // their flags; only the 12th starts out stale and is read.
    for (HeldDay& held : days_) {
      if (held.date == next.date) next = std::move(held);
    }
  }
  days_ = std::move(moved);
}

void CourtLights::Read(HeldDay& held) {
  std::string error;
  if (readDay_(held.date, held.day, error)) {
    held.stale = false;
    held.failed = false;
    return;
  }
  // What was held before stays; a day never read counts as free.
  if (!held.failed) log_("Lichten: dag niet leesbaar", held.date + ": " + error);
  // stale stays true, so Tick tries again once ClockTime differs from decidedTime_. The failed
  // flag also keeps those repeats out of the log.
  held.failed = true;
}

void CourtLights::Decide() {
  // Set before the checks below, so a time that gives no moment is not tried again on every tick.
  decidedTime_ = clock_.ClockTime;
  long long now = 0;
  const int second = SecondOfDay(clock_.ClockTime);
  if (second < 0 || !LocalMoment(clock_.ClockDate, clock_.ClockTime, now)) return;
  const bool dark = sky_->IsDark(now);
  const std::array<bool, 4> inUse =
      CourtsInUse({&days_[0].day, &days_[1].day, &days_[2].day}, second, config_.graceMinutes);
  for (std::size_t c = 0; c < 4; ++c) {
    const bool lit = dark && inUse[c];
    // An empty optional equals neither true nor false, which is why the first decision publishes
    // dark courts' and unlit courts' states alike.
    if (published_[c] == lit) continue;
    publisher_->Publish(config_.Topic(static_cast<int>(c) + 1), lit ? config_.on : config_.off);
    published_[c] = lit;
  }
}

}  // namespace quorim
