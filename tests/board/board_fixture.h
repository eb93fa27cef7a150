#pragma once
// A test terminal for the board screen: a sound player that records what it
// was told, an optional touch library, and helpers to run the clock and ticks.
#include <string>
#include <vector>

#include "board/board_screen.h"
#include "core/member_record.h"
#include "core/sound_player.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim::testing {

class RecordingSoundPlayer : public SoundPlayer {
 public:
  std::vector<std::string> calls;
  int32 mode = kModeNotOpen;
  bool openWorks = true;
  void SetWait(bool wait) override { calls.push_back(wait ? "Wait=true" : "Wait=false"); }
  int32 Mode() const override { return mode; }
  void SetFileName(const std::string& path) override { calls.push_back("FileName=" + path); }
  bool Command(const std::string& command) override {
    calls.push_back(command);
    return command != "Open" || openWorks;
  }
};

struct BoardTerminal : TestTerminal {
  explicit BoardTerminal(const DateTimeParts& now = {2013, 4, 10, 9, 5, 0},
                         TouchLibrary* touch = nullptr, SocketControl* sockets = nullptr)
      : TestTerminal(now) {
    Services services;
    services.sound = &sound;
    services.touch = touch;
    services.sockets = sockets;
    UseServices(services);
  }

  // The software clock running, the board on today at the given first slot.
  void Today(int slot, bool halfHourRows) {
    StartClock();
    t().board.LastMinuteSeen = static_cast<int16>(clock.Now().minute);
    t().board.BoardDate = t().clock.ClockDate;
    t().board.BoardSlot = static_cast<int16>(slot);
    t().board.HalfHourRows = halfHourRows;
  }
  void InSeason() {
    t().linkState.SeasonBeginDay = 1;
    t().linkState.SeasonEndDay = 367;
    t().board.InSeason = true;
  }
  // One second of the computer's clock, then Timer1.
  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      clock.AddSeconds(1);
      OneSecondTick(t());
    }
  }
  void Name(int member, const std::string& name) {
    SetField(t().Members[member].Name, name);
    t().Members[member].Kind = kMember;
  }
  ButtonFace& Court(int i) { return t().board.face.CmdTerrein[static_cast<std::size_t>(i)]; }
  ButtonFace& Side(int i) { return t().board.face.CmdDo[static_cast<std::size_t>(i)]; }

  RecordingSoundPlayer sound;
};

}  // namespace quorim::testing
