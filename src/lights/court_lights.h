#pragma once
// The court lights: each court's light is on while it is dark at the club and
// the court is in use (court_use.h). Decided from the terminal's software
// clock (so --now shifts it) and the stored days, on the one-second tick; a
// day is read again only when the "day changed" notice names it or the date
// moves, never on every tick. Each court's state is published when it changes
// (at the first decision: all four).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/day_board.h"
#include "core/day_changes.h"
#include "core/software_clock.h"
#include "lights/lights_config.h"
#include "lights/lights_devices.h"

namespace quorim {

class CourtLights {
 public:
  // The day as its week file holds it; false, with why in error, when it
  // cannot be read.
  using ReadDay = std::function<bool(const std::string& monthFirst, DayBoard& day, std::string& error)>;
  // One line for the event log: a message of at most 30 characters and a detail.
  using Log = std::function<void(const std::string& message, const std::string& detail)>;

  CourtLights(LightsConfig config, const ClockState& clock, ReadDay readDay, DayChanges& changes,
              std::unique_ptr<Sky> sky, std::unique_ptr<LightsPublisher> publisher, Log log);
  ~CourtLights();
  CourtLights(const CourtLights&) = delete;
  CourtLights& operator=(const CourtLights&) = delete;

  void Tick();

 private:
  struct HeldDay {
    std::string date;  // month-first
    DayBoard day;
    bool stale = true;    // to be read before the next decision
    bool failed = false;  // the last read failed: tried again at the next minute
  };
  void MoveTo(const std::string& today);
  void Read(HeldDay& held);
  void Decide();

  LightsConfig config_;
  const ClockState& clock_;
  ReadDay readDay_;
  DayChanges& changes_;
  int listening_ = 0;
  std::unique_ptr<Sky> sky_;
  std::unique_ptr<LightsPublisher> publisher_;
  Log log_;
  std::array<HeldDay, 3> days_;  // yesterday, today, tomorrow
  std::string decidedTime_;      // ClockTime of the last decision
  std::array<std::optional<bool>, 4> published_;
};

}  // namespace quorim
