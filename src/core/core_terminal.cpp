/*
 * Wires up the services that core uses and passes write problems on to standard error, the screens
 * and the log. The constructor fills each gap in CoreServices with an object of its own, so the
 * accessors can dereference their pointers without a check.
 */
#include "core/core_terminal.h"

#include <iostream>

#include "core/event_log.h"

namespace quorim {

// Services passed in are not owned and must outlive the terminal. remote_ takes the address of
// ownRemote_ before that member is constructed, so it may only be stored here, not used.
CoreTerminal::CoreTerminal(const CoreServices& services)
    : computerClock_(services.computerClock),
      ui_(services.ui),
      sound_(services.sound),
      files_(services.files ? *services.files : PosixFiles()),
      remote_(&ownRemote_) {
  if (!computerClock_) {
    ownClock_ = std::make_unique<SystemClock>();
    computerClock_ = ownClock_.get();
  }
  if (!ui_) {
    ownUi_ = std::make_unique<UiHost>();
    ui_ = ownUi_.get();
  }
  if (!sound_) {
    ownSound_ = std::make_unique<SilentSoundPlayer>();
    sound_ = ownSound_.get();
  }
}

CoreTerminal::~CoreTerminal() = default;

void CoreTerminal::ReportProblem(const std::string& text) {
  std::cerr << "quorim: " << text << '\n';
  ui().ShowProblem(text);
}

void CoreTerminal::ReportWriteFailure(const std::string& text) {
  LastWriteError = text;
  ReportProblem(text);
  WriteLog(*this, 0, 0, ClockDateDayFirst(*this), ClockHourMinute(*this), "Schrijven mislukt", text);
}

void CoreTerminal::ReportDeferredWrite(const std::string& text) {
  std::cerr << "quorim: " << text << '\n';
  WriteLog(*this, 0, 0, ClockDateDayFirst(*this), ClockHourMinute(*this), "Schrijven uitgesteld", text);
}

}  // namespace quorim
