// The sound player and the socket set the program hands out: nothing of Qt
// Multimedia or Qt Network is made before a sound is played or a socket is
// really used, and then the real one takes over with what was set before.
// The modules themselves load and work.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/chime_wave.h"
#include "platform/deferred_socket_control.h"
#include "platform/deferred_sound_player.h"
#include "support/fake_socket_set.h"

namespace quorim {
namespace {

// A player that records what it was told; "Open" answers `opens`.
class RecordingPlayer : public SoundPlayer {
 public:
  // The log belongs to the test and is held by reference, so it can still be read after the player
  // itself has been handed to its deferred owner.
  explicit RecordingPlayer(std::vector<std::string>& log, bool opens) : log_(log), opens_(opens) {}
  void SetWait(bool wait) override { log_.push_back(std::string("wait ") + (wait ? "on" : "off")); }
  int32 Mode() const override { return open_ ? 526 : kModeNotOpen; }
  void SetFileName(const std::string& path) override { log_.push_back("file " + path); }
  bool Command(const std::string& command) override {
    log_.push_back(command);
    if (command == "Open") open_ = opens_;
    if (command == "Close") open_ = false;
    // "Close" succeeds even when nothing is open; another command succeeds only while the player
    // is open. With opens_ false, "Open" leaves open_ false, so it fails and so does a "Play"
    // after it.
    return command == "Close" || open_;
  }

 private:
  std::vector<std::string>& log_;
  bool opens_;
  bool open_ = false;
};

struct Sound : ::testing::Test {
  QTemporaryDir dir;
  std::vector<std::string> log;
  int made = 0;
  // Writes the bytes unchanged (binary mode) to one fixed name in the scratch directory; a second
  // call in the same test would replace the file.
  std::string Wave(const std::string& bytes) {
    const std::string path = dir.path().toStdString() + "/TRAIN2.WAV";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  // The count goes up when the maker is called, not when it is handed over, so made == 0 proves
  // that the deferred player has not yet asked for a real one.
  DeferredSoundPlayer::Maker Maker(bool opens) {
    return [this, opens]() -> std::unique_ptr<SoundPlayer> {
      ++made;
      return std::make_unique<RecordingPlayer>(log, opens);
    };
  }
};

TEST_F(Sound, OpenOnlyChecksTheFileAndTheFirstSoundMakesThePlayer) {
  DeferredSoundPlayer player(Maker(true));
  player.SetWait(false);
  const std::string wave = Wave(ChimeWaveBytes());
  player.SetFileName(wave);
  EXPECT_TRUE(player.Command("Open"));
  // Reported as stopped although no player exists: the deferred player answers for itself after
  // checking the file.
  EXPECT_EQ(player.Mode(), DeferredSoundPlayer::kModeStopped);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(player.Command("Prev"));
  EXPECT_TRUE(player.Command("Play"));
  EXPECT_EQ(made, 1);
  // "Prev" is the first command that needs a real player. The wait setting, the file name and the
  // "Open" given earlier are replayed to it in that order before "Prev" itself is passed on.
  EXPECT_EQ(log, (std::vector<std::string>{"wait off", "file " + wave, "Open", "Prev", "Play"}));
  EXPECT_EQ(player.Mode(), 526);  // the real player's own mode from now on
}

TEST_F(Sound, AFileThatCannotBePlayedFailsAtOnceAndNothingIsMade) {
  DeferredSoundPlayer player(Maker(true));
  player.SetFileName(Wave("not a wave file"));
  EXPECT_FALSE(player.Command("Open"));
  EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen);
  EXPECT_FALSE(player.Command("Play"));
  EXPECT_EQ(made, 0);
}

// With module false the maker yields no player, so output has no effect; with module true, output
// decides whether the made player's "Open" succeeds.
struct MissingCase {
  const char* name;
  bool module;  // the module loads
  bool output;  // the machine has an audio output
};

class SoundMissingAtTheFirstPlay : public Sound, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SoundMissingAtTheFirstPlay, PlaysNothingAsAfterAFailedOpen) {
  const MissingCase& c = GetParam();
  DeferredSoundPlayer::Maker make = Maker(c.output);
  // Both ways of failing count one call of a maker: this one returns null, the other returns a
  // player that refuses "Open".
  DeferredSoundPlayer player(c.module ? make : [this]() -> std::unique_ptr<SoundPlayer> {
    ++made;
    return nullptr;
  });
  player.SetFileName(Wave(ChimeWaveBytes()));
  // Succeeds in both cases, since the wave file is good; the missing part shows up only at the
  // first "Play".
  ASSERT_TRUE(player.Command("Open"));
  EXPECT_FALSE(player.Command("Play")) << c.name;
  EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen) << c.name;
  EXPECT_FALSE(player.Command("Play")) << c.name;
  EXPECT_EQ(made, 1) << c.name;  // tried once
  EXPECT_TRUE(player.Command("Close"));
}

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, SoundMissingAtTheFirstPlay,
                         ::testing::Values(MissingCase{"NoModule", false, false},
                                           MissingCase{"NoAudioOutput", true, false}));

TEST_F(Sound, CloseBeforeTheFirstSoundMakesNothingAndOpenAfterItAsksTheRealPlayer) {
  DeferredSoundPlayer player(Maker(true));
  player.SetFileName(Wave(ChimeWaveBytes()));
  ASSERT_TRUE(player.Command("Open"));
  EXPECT_TRUE(player.Command("Close"));
  // The "Close" undid the earlier "Open", so "Play" is refused without making a player, even
  // though the file name is still set.
  EXPECT_FALSE(player.Command("Play"));
  EXPECT_EQ(made, 0);
  ASSERT_TRUE(player.Command("Open"));
  ASSERT_TRUE(player.Command("Play"));
  // Drops the entries of the replay and the first "Play", leaving just what the second "Open"
  // causes.
  log.clear();
  EXPECT_TRUE(player.Command("Open"));
  // An "Open" while the real player is already open reaches it as a "Close" followed by a fresh
  // "Open".
  EXPECT_EQ(log, (std::vector<std::string>{"Close", "Open"}));
}

// ---------------------------------------------------------------- sockets

struct Events : SocketEvents {
  std::vector<std::string> seen;
  void OnError(int index) override { seen.push_back("error " + std::to_string(index)); }
  void OnConnectionRequest(int index, int32) override { seen.push_back("request " + std::to_string(index)); }
};

// Makes twenty passes without waiting, so that queued events, and those they queue in turn, get
// delivered.
void Pump() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

TEST(DeferredSockets, ElementZeroIsSetUntilASocketIsUsedThenTheRealSetTakesItAll) {
  // Stays null until the maker runs; after that it only observes, as the deferred control owns the
  // set.
  testing::FakeSocketSet* real = nullptr;
  Events events;
  DeferredSocketControl ws([&]() -> std::unique_ptr<SocketControl> {
    auto set = std::make_unique<testing::FakeSocketSet>();
    real = set.get();
    return set;
  });
  ws.SetEvents(&events);
  ws.SetRemoteHost(0, "club.example");
  ws.SetRemotePort(0, 4000);
  ws.SetLocalPort(0, 4001);
  ws.SetLocalPort(3, 9);  // no such element yet
  EXPECT_EQ(ws.RemoteHost(0), "club.example");
  EXPECT_EQ(ws.RemotePort(0), 4000);
  EXPECT_EQ(ws.LocalPort(0), 4001);
  // The port 9 given to element 3 was dropped, not kept for later.
  EXPECT_EQ(ws.LocalPort(3), 0);
  EXPECT_EQ(ws.State(0), kSocketClosed);
  EXPECT_TRUE(ws.Exists(0));
  EXPECT_FALSE(ws.Exists(1));
  EXPECT_EQ(ws.GetData(0), "");
  EXPECT_FALSE(ws.SendData(0, "x"));
  ws.Close(0);
  EXPECT_FALSE(ws.Made());
  // The first real use: Listen makes the set, and local port 4001 and the event receiver must
  // reach it before it listens.
  ASSERT_TRUE(ws.Listen(0));
  ASSERT_NE(real, nullptr);
  EXPECT_TRUE(real->listening);
  EXPECT_EQ(real->elements[0].localPort, 4001);
  EXPECT_EQ(real->Arrive("127.0.0.1"), 0);  // the events go where they were sent
  EXPECT_EQ(events.seen, std::vector<std::string>{"request 0"});
  // Element 0 exists from the start, so the first loaded element gets index 1.
  EXPECT_EQ(ws.Load(), 1);
}

TEST(DeferredSockets, WithoutTheNetworkAConnectFailsAsTheNetworkWould) {
  Events events;
  DeferredSocketControl ws([]() -> std::unique_ptr<SocketControl> { return nullptr; });
  ws.SetEvents(&events);
  // Connect reports that it started, and the failure follows as an event from the event loop. The
  // state is already an error, so the second Connect is refused and adds no second event.
  EXPECT_TRUE(ws.Connect(0));
  EXPECT_TRUE(events.seen.empty());  // never from inside the operation
  EXPECT_EQ(ws.State(0), kSocketError);
  EXPECT_FALSE(ws.Connect(0));
  Pump();
  EXPECT_EQ(events.seen, std::vector<std::string>{"error 0"});
  ws.Close(0);
  EXPECT_EQ(ws.State(0), kSocketClosed);
  // Without a real set no element can be added, and 0 says so.
  EXPECT_EQ(ws.Load(), 0);
}

// ---------------------------------------------------------------- the modules

TEST(ProgramModules, TheSocketModuleServesALoopbackConnection) {
  Events events;
  DeferredSocketControl ws;  // from the module
  ws.SetEvents(&events);
  // Port 0 lets the system pick a free port; LocalPort must then give the port really bound, which
  // the peer connects to below.
  ws.SetLocalPort(0, 0);
  ASSERT_TRUE(ws.Listen(0));
  ASSERT_TRUE(ws.Made());
  ASSERT_EQ(ws.State(0), kSocketListening);
  QTcpSocket peer;
  peer.connectToHost("127.0.0.1", static_cast<quint16>(ws.LocalPort(0)));
  // Stops at the first event; otherwise 200 rounds of about 10 ms at most bound the wait to some 2
  // seconds.
  for (int i = 0; i < 200 && events.seen.empty(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(events.seen, std::vector<std::string>{"request 0"});
}

TEST(ProgramModules, TheSoundModuleMakesAPlayerThatDecidesAtTheFirstSound) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/TRAIN2.WAV";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const std::string wave = ChimeWaveBytes();
  std::fwrite(wave.data(), 1, wave.size(), f);
  std::fclose(f);
  std::unique_ptr<SoundPlayer> real = DeferredSoundPlayer::FromModule();
  ASSERT_NE(real, nullptr);
  real->SetFileName(path);
  const bool opens = real->Command("Open");  // whether this machine has an audio output
  // Closed before the second player opens the same file, so the two are not open together.
  real->Command("Close");
  DeferredSoundPlayer player;
  player.SetFileName(path);
  ASSERT_TRUE(player.Command("Open"));
  // Compared with what the direct player answered, so the test holds on machines with and without
  // audio output.
  EXPECT_EQ(player.Command("Play"), opens);
  EXPECT_TRUE(player.Made());
  player.Command("Close");
}

}  // namespace
}  // namespace quorim
