// The touch-key reader: one session on the 1-Wire probe, a poll every 200 ms,
// and the hand-over of a touched key to the login or the member screen.
#include "touch/touch_reader.h"

#include "cards/card_identity.h"
#include "core/event_log.h"
#include "core/software_clock.h"
#include "touch/tmex.h"
#include "touch/touch_settings.h"
#include "touch/touch_terminal.h"

namespace quorim {

namespace {

// A probe that grants no session at once will not grant one later; the
// terminal must not hang at start-up waiting for it.
constexpr int kSessionAttempts = 50;
constexpr int kIdentityBytes = 6;

void StartTouchLogin(TouchTerminal& t, const std::string& identity) {
  if (t.session.BoardClickMode != kClickNone) return;  // a login is under way
  PlayTouchSound(t);
  t.session.BoardClickMode = kClickLogin;
  for (int n = 1; n <= kMaxMember; ++n) {
    if (!SameTouchIdentity(t.Members[n].TouchId, identity)) continue;
    t.session.CurrentMember = static_cast<int16>(n);
    t.session.UnknownKey = false;
    t.ui().SetTimer(TimerId::TouchLogin, true);
    if (!t.settings.ClientMode)
      WriteLog(t, 5, static_cast<int16>(n), ClockDateDayFirst(t), ClockHourMinute(t),
               "Login with Touchkey", "");
    return;
  }
  t.session.UnknownKey = true;
  t.ui().SetTimer(TimerId::TouchLogin, true);
}

}  // namespace

void PlayTouchSound(TouchTerminal& t) {
  if (!t.board.SoundAvailable) return;
  t.sound().Command("Prev");
  t.sound().Command("Play");
}

bool SameTouchIdentity(const std::string& touchId, const std::string& identity) {
  // A card's TouchId begins with its UID, which may look like any key.
  return touchId.compare(0, kIdentityBytes, identity) == 0 && !IsCardTouchId(touchId);
}

void OpenTouchReader(TouchTerminal& t) {
  TouchState& s = t.touch;
  s.TouchPortNumber = 1;
  s.TouchPortType = 1;
  ReadTouchPortSettings(TouchSettingsPath(t.settings.DataDirectory), s.TouchPortNumber,
                        s.TouchPortType);
  TouchLibrary* lib = t.touchLibrary();
  if (!lib) return;

  TouchVersionText version{};
  lib->Get_Version(version);
  lib->TMGetTypeVersion(s.TouchPortType, version);

  s.TouchSession = -1;
  for (int attempt = 0; attempt < kSessionAttempts && s.TouchSession < 1; ++attempt)
    s.TouchSession = lib->TMExtendedStartSession(s.TouchPortNumber, s.TouchPortType);
  if (s.TouchSession < 1) {
    t.ui().ShowMessageBox("Error: No session on touch port " + std::to_string(s.TouchPortNumber) +
                          "! Touch keys are not read.");
    return;
  }
  s.Open = true;

  if (lib->TMSetup(s.TouchSession) == kTouchOk) {
    t.ui().SetTimer(TimerId::TouchPoll, true);
    return;
  }
  t.ui().ShowMessageBox("Error: Failed to setup MicroLan! Trying again.");
  int16 result = lib->TMSetup(s.TouchSession);
  t.ui().ShowMessageBox("TMSetup = " + std::to_string(result));
  if (result == kTouchOk) t.ui().SetTimer(TimerId::TouchPoll, true);
}

void PollTouchReader(TouchTerminal& t) { ReadTouchKey(t, 1, t.touch.TouchSession); }

void ReadTouchKey(TouchTerminal& t, int16 family, int32 session) {
  TouchLibrary* lib = t.touchLibrary();
  if (!lib) return;
  TouchSearchBuffer& state = t.touch.TouchSearchState;
  if (lib->TMFamilySearchSetup(session, state, family) != kTouchOk) return;
  if (lib->TMNext(session, state) != kTouchOk) return;
  TouchRomBuffer rom{};
  rom[0] = 0;
  lib->TMRom(session, state, rom);
  if ((rom[0] & 0x7F) != (family & 0x7F)) return;

  std::string identity;
  for (int i = 1; i <= kIdentityBytes; ++i) identity += static_cast<char>(rom[i] & 0xFF);

  if (t.ui().IsShown(Dialog::MemberScreen)) {
    t.EnrolTouchedKey(identity);
    return;
  }
  StartTouchLogin(t, identity);
}

void CloseTouchReader(TouchTerminal& t) {
  t.ui().SetTimer(TimerId::TouchPoll, false);
  TouchLibrary* lib = t.touchLibrary();
  if (lib && t.touch.TouchSession >= 1) lib->TMEndSession(t.touch.TouchSession);
  t.touch.TouchSession = -1;
  t.touch.Open = false;
}

}  // namespace quorim
