#pragma once
// The board's sound player as the program hands it out: "Open" only checks
// the wave file, and the player over Qt Multimedia (the sound module) is
// made at the first "Prev" or "Play", so no audio library is loaded before
// the board is painted. When the module or the machine's audio output turns
// out to be missing then, the player is closed and plays nothing, as after a
// failed "Open".
#include <functional>
#include <memory>
#include <string>

#include "core/sound_player.h"

namespace quorim {

class DeferredSoundPlayer : public SoundPlayer {
 public:
  static constexpr int32 kModeStopped = 525;

  // Makes the real player; the default loads the sound module. Null: no sound.
  using Maker = std::function<std::unique_ptr<SoundPlayer>()>;
  static std::unique_ptr<SoundPlayer> FromModule();

  explicit DeferredSoundPlayer(Maker make = &DeferredSoundPlayer::FromModule);
  ~DeferredSoundPlayer() override;

  void SetWait(bool wait) override;
  int32 Mode() const override;
  void SetFileName(const std::string& path) override;
  bool Command(const std::string& command) override;

  // Whether the real player has been made (tests and the start-up figures).
  bool Made() const { return made_; }

 private:
  // The real player, opened as this one is; null when there is none.
  SoundPlayer* Real();

  Maker make_;
  bool made_ = false;
  std::unique_ptr<SoundPlayer> real_;
  bool wait_ = true;
  std::string fileName_;
  bool open_ = false;
};

}  // namespace quorim
