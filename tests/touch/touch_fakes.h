#pragma once
// A scripted touch library, and a TestTerminal that uses it with a sound
// player that records its commands.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_services.h"
#include "support/test_terminal.h"
#include "touch/tmex.h"

namespace quorim::testing {

class ScriptedTouchLibrary : public TouchLibrary {
 public:
  // Results of successive calls; when a script runs out the last default holds.
  std::deque<int32> sessionResults;
  int32 sessionDefault = 1;
  std::deque<int16> setupResults;
  int16 setupDefault = 1;
  int16 familySetupResult = 1;
  // The device TMNext finds (ROM elements 0..7), none when empty.
  std::optional<std::array<int16, 8>> device;

  int versionCalls = 0, typeVersionCalls = 0, startCalls = 0, setupCalls = 0, nextCalls = 0,
      endCalls = 0;
  int16 startPortNumber = 0, startPortType = 0, typeVersionPort = 0, searchedFamily = 0;
  int32 endedSession = 0;

  void Touch(const std::string& rom) {
    std::array<int16, 8> d{};
    for (int i = 0; i < 8; ++i) d[i] = static_cast<unsigned char>(rom[i]);
    device = d;
  }
  void Lift() { device.reset(); }

  int16 Get_Version(TouchVersionText&) override { return ++versionCalls, 1; }
  int16 TMGetTypeVersion(int16 portType, TouchVersionText&) override {
    typeVersionPort = portType;
    return ++typeVersionCalls, 1;
  }
  int32 TMExtendedStartSession(int16 portNumber, int16 portType) override {
    ++startCalls;
    startPortNumber = portNumber;
    startPortType = portType;
    return Next(sessionResults, sessionDefault);
  }
  int16 TMSetup(int32) override { return ++setupCalls, Next(setupResults, setupDefault); }
  int16 TMFamilySearchSetup(int32, TouchSearchBuffer&, int16 family) override {
    searchedFamily = family;
    return familySetupResult;
  }
  int16 TMNext(int32, TouchSearchBuffer&) override { return ++nextCalls, device ? 1 : 0; }
  int16 TMRom(int32, TouchSearchBuffer&, TouchRomBuffer& rom) override {
    if (device && rom[0] == 0)
      for (int i = 0; i < 8; ++i) rom[i] = (*device)[i];
    return 1;
  }
  int16 TMEndSession(int32 session) override {
    ++endCalls;
    endedSession = session;
    return 1;
  }

 private:
  template <typename T>
  static T Next(std::deque<T>& script, T fallback) {
    if (script.empty()) return fallback;
    T value = script.front();
    script.pop_front();
    return value;
  }
};

// A TestTerminal whose terminal uses the given touch library and sound player.
struct TouchTerminal : TestTerminal {
  explicit TouchTerminal(TouchLibrary* library) {
    Services services;
    services.sound = &sound;
    services.touch = library;
    UseServices(services);
  }
  RecordingSound sound;
};

}  // namespace quorim::testing
