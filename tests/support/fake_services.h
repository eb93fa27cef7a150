#pragma once
// A sound player and a board socket set for logic tests: they do nothing but
// record, so a test sees what the terminal asked of them.
#include <string>
#include <vector>

#include "core/socket_control.h"
#include "core/sound_player.h"

namespace quorim::testing {

// Records every command; each one works.
class RecordingSound : public SilentSoundPlayer {
 public:
  std::vector<std::string> commands;
  bool Command(const std::string& command) override {
    commands.push_back(command);
    return true;
  }
};

// Only WS 0, closed, and every call answered with nothing; a test's fake
// overrides the calls it watches.
class IdleSockets : public SocketControl {
 public:
  void SetLinkKey(const std::string&) override {}
  void SetPeerFilter(PeerFilter) override {}
  void SetEvents(SocketEvents*) override {}
  int Load() override { return 1; }
  void Unload(int) override {}
  bool Exists(int index) const override { return index == 0; }
  void SetRemoteHost(int, const std::string&) override {}
  std::string RemoteHost(int) const override { return {}; }
  void SetRemotePort(int, int32) override {}
  int32 RemotePort(int) const override { return 0; }
  void SetLocalPort(int, int32) override {}
  int32 LocalPort(int) const override { return 0; }
  int16 State(int) const override { return kSocketClosed; }
  bool Connect(int) override { return false; }
  bool Listen(int) override { return false; }
  bool Accept(int, int32) override { return false; }
  bool SendData(int, const std::string&) override { return false; }
  std::string GetData(int) override { return {}; }
  void Close(int) override {}
};

}  // namespace quorim::testing
