#pragma once
// Everything the terminal holds for the whole run, created once by the program
// and fresh by every test. Routines take it as their first argument.
#include <memory>
#include <string>

#include "admin/admin_state.h"
#include "board/board_state.h"
#include "board/sound_player.h"
#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/file_ops.h"
#include "core/member_record.h"
#include "core/settings.h"
#include "core/software_clock.h"
#include "core/ui_host.h"
#include "link/link_client.h"
#include "reservation/session_state.h"
#include "touch/touch_state.h"

namespace quorim {

class TouchLibrary;
class SocketControl;

// The outside world as the logic sees it. Unset services fall back to safe
// defaults (no screens, no sound, no server, no touch probe, no sockets).
struct Services {
  ComputerClock* computerClock = nullptr;
  UiHost* ui = nullptr;
  SoundPlayer* sound = nullptr;
  LinkClient* link = nullptr;
  TouchLibrary* touch = nullptr;
  SocketControl* sockets = nullptr;  // the board screen's WS set (local mode)
  FileOps* files = nullptr;          // the data files and the backup folder
};

struct Terminal {
  explicit Terminal(Services services = {});
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Settings settings;
  ClockState clock;
  MemberTable Members;
  DayBoard Day;
  LinkState linkState;
  BoardState board;
  DialogState dialogs;
  SessionState session;
  TouchState touch;
  AdminState admin;

  ComputerClock& computerClock() const { return *services_.computerClock; }
  UiHost& ui() const { return *services_.ui; }
  SoundPlayer& sound() const { return *services_.sound; }
  LinkClient& link() const { return *services_.link; }
  TouchLibrary* touchLibrary() const { return services_.touch; }
  SocketControl* sockets() const { return services_.sockets; }
  FileOps& files() const { return *services_.files; }

  // A file that could not be read or written: standard error and the screens.
  void ReportProblem(const std::string& text);

 private:
  Services services_;
  // Defaults for services the caller left unset.
  std::unique_ptr<ComputerClock> ownClock_;
  std::unique_ptr<UiHost> ownUi_;
  std::unique_ptr<SoundPlayer> ownSound_;
  std::unique_ptr<LinkClient> ownLink_;
};

}  // namespace quorim
