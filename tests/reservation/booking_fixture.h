#pragma once
// A terminal for the login, menu, rule and tap tests: temporary data directory,
// scripted UI, and a link and sound player that record what they were asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/computer_clock.h"
#include "core/member_record.h"
#include "core/socket_control.h"
#include "link/link_client.h"
#include "support/fake_services.h"
#include "support/scripted_ui.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim::testing {

class RecordingLink : public LinkClient {
 public:
  std::vector<std::string> calls;
  // Runs for RequestMember, e.g. to play the server's reply.
  std::function<void(LinkTerminal&, int16)> onRequestMember;

  void RequestMember(LinkTerminal& t, int16 member) override {
    calls.push_back("L " + std::to_string(member));
    if (onRequestMember) onRequestMember(t, member);
  }
  void RequestMemberLock(LinkTerminal&, int16 member, bool lock) override {
    calls.push_back(std::string(lock ? "K " : "U ") + std::to_string(member));
  }
  void SendReservation(LinkTerminal&, const std::string& dayFirst, int16 member, int16 slot,
                       int16 action, int16 court) override {
    calls.push_back("R " + dayFirst + " " + std::to_string(member) + " " + std::to_string(slot) +
                    " " + std::to_string(action) + " " + std::to_string(court));
  }
  void StoreMember(LinkTerminal&, int16 member) override { calls.push_back("S " + std::to_string(member)); }
  void SendEventReport(LinkTerminal&, int16 level, int16 number, const std::string&, const std::string&,
                       const std::string& message, const std::string&) override {
    calls.push_back("E " + std::to_string(level) + " " + std::to_string(number) + " " + message);
  }
};

// The board screen's WS 0 only: its state and the closes it received.
class FakeSockets : public IdleSockets {
 public:
  int16 state0 = kSocketClosed;
  int closes = 0;

  int16 State(int index) const override { return index == 0 ? state0 : kSocketClosed; }
  void Close(int index) override {
    if (index != 0) return;
    ++closes;
    state0 = kSocketClosed;
  }
};

struct BookingTerminal : TestTerminal {
  RecordingLink link;
  RecordingSound sound;
  FakeSockets sockets;

  explicit BookingTerminal(FileOps* files = nullptr) {
    Services services;
    services.link = &link;
    services.sound = &sound;
    services.sockets = &sockets;
    services.files = files;
    UseServices(services);
    terminal->settings.BackupDirectory = dir.path();
    At("04-10-2013", "09:05");  // Wednesday 10 April 2013
    Board("04-10-2013", 16, false);
  }

  // The software clock: month-first date and hh:mm.
  void At(const std::string& monthFirst, const std::string& hhmm) {
    terminal->clock.ClockDate = monthFirst;
    terminal->clock.ClockTime = hhmm + ":00";
    terminal->clock.ClockStarted = true;
  }
  void Board(const std::string& monthFirst, int slot, bool halfHourRows) {
    terminal->board.BoardDate = monthFirst;
    terminal->board.BoardSlot = static_cast<int16>(slot);
    terminal->board.HalfHourRows = halfHourRows;
  }
  // An ordinary member valid for all of 2013, code "1234", no turn card.
  MemberRecord& Member(int n, int16 kind = kMember) {
    MemberRecord& m = terminal->Members[n];
    SetField(m.Name, "Jan Peeters");
    SetField(m.TouchId, "");
    SetField(m.SecretCode, "1234");
    m.Kind = kind;
    m.TurnLimit = -1;
    m.TurnsUsed = 0;
    m.PlayDays = 127;
    SetField(m.ValidFrom, "01-01-2013");
    SetField(m.ValidUntil, "31-12-2013");
    SetField(m.ReservationDate, "");
    SetField(m.PlayDate, "");
    SetField(m.SpareText, "");
    return m;
  }
  // Logged in at the board: the state a login leaves.
  void LoggedIn(int n, int16 clickMode) {
    terminal->session.CurrentMember = static_cast<int16>(n);
    terminal->session.BoardClickMode = clickMode;
  }
};

}  // namespace quorim::testing
