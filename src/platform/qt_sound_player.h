#pragma once
// The touch sound over Qt Multimedia. "Open" decides at once: it fails when the
// file is missing or no playable PCM wave, or when the machine has no audio
// output; the terminal then goes on without sound.
//
// Mode: 524 no device open, 525 open and stopped, 526 playing.
// Commands never block: Wait is kept but playing always runs in the background.
#include <functional>
#include <memory>
#include <string>

#include "core/sound_player.h"

class QSoundEffect;

namespace quorim {

class QtSoundPlayer : public SoundPlayer {
 public:
  static constexpr int32 kModeStopped = 525;
  static constexpr int32 kModePlaying = 526;

  // Whether an audio output exists; the default asks Qt's list of outputs.
  using OutputCheck = std::function<bool()>;
  static bool AnyAudioOutput();

  explicit QtSoundPlayer(OutputCheck hasOutput = &QtSoundPlayer::AnyAudioOutput);
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  void SetWait(bool wait) override { wait_ = wait; }
  bool Wait() const { return wait_; }
  int32 Mode() const override;
  void SetFileName(const std::string& path) override { fileName_ = path; }
  const std::string& FileName() const { return fileName_; }
  // "Open", "Close", "Prev", "Play" as written; anything else fails.
  bool Command(const std::string& command) override;

 private:
  bool Open();
  void Close();

  OutputCheck hasOutput_;
  bool wait_ = true;
  std::string fileName_;
  std::unique_ptr<QSoundEffect> effect_;  // set while a device is open
};

}  // namespace quorim
