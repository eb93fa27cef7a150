/*
 * Builds the court lights in steps, each able to end the start with no lights: read the settings,
 * turn away client mode, make the sky, then the publisher. One error string runs through these
 * steps and becomes the detail of the log entry. The callbacks given to the lights refer to the
 * terminal, which also owns the lights.
 */
#include "terminal/court_lights_wiring.h"

#include <iostream>

#include "core/day_board.h"
#include "core/event_log.h"
#include "lights/lights_config.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

constexpr int16 kLightsLogLevel = 1;

// Standard error (unless the log echoes the entry there) and the log.
void LogLights(Terminal& t, const std::string& message, const std::string& detail) {
  if (!LogEchoes(t, kLightsLogLevel))
    std::cerr << "quorim: " << message << (detail.empty() ? "" : ": " + detail) << '\n';
  WriteLogNow(t, kLightsLogLevel, 0, message, detail);
}

}  // namespace

void StartCourtLights(Terminal& t) {
  // Any earlier lights go first, so that every early return below leaves none.
  t.lights.reset();
  LightsConfig config;
  std::string error;
  const LightsSetup setup = ReadLightsConfig(t.settings, config, error);
  // Tested before client mode, so a client without lights configured starts without a message.
  if (setup == LightsSetup::Off) return;
  // The data owner switches the lights; a client's bookings reach it.
  if (t.settings.ClientMode) {
    std::cerr << "quorim: LIGHTS_MQTT geldt niet in client mode: de server schakelt de lichten\n";
    return;
  }
  if (setup == LightsSetup::Wrong) return LogLights(t, "Lichten uit: foute instelling", error);
  if (!t.lightsMaker)
    return LogLights(t, "Lichten uit: niet beschikbaar", "dit programma schakelt geen lichten");
  std::unique_ptr<Sky> sky = t.lightsMaker->MakeSky(config.latitude, config.longitude, error);
  // Without a sky no publisher is tried, so the error still tells why the sky failed.
  std::unique_ptr<LightsPublisher> publisher =
      sky ? t.lightsMaker->MakePublisher(config.host, config.port, error) : nullptr;
  if (!sky || !publisher) return LogLights(t, "Lichten uit: niet beschikbaar", error);
  // Taken before the config is moved into the lights, because the last log line still needs it.
  const std::string broker = config.Broker();
  auto readDay = [&t](const std::string& monthFirst, DayBoard& day, std::string& why) {
    const DayBoard* stored = StoredDay(t, monthFirst, why);
    if (stored) day = *stored;
    return stored != nullptr;
  };
  auto log = [&t](const std::string& message, const std::string& detail) { LogLights(t, message, detail); };
  t.lights = std::make_unique<CourtLights>(std::move(config), t.clock, readDay, t.dayChanges, std::move(sky),
                                           std::move(publisher), log);
  LogLights(t, "Lichten gestart", broker);
}

}  // namespace quorim
