/*
 * Plays a wave file through a player made only at the first "Prev" or "Play". Until then wait_,
 * fileName_ and open_ stand for its state, and "Open" rests on IsPlayablePcmWave alone; Real then
 * makes the player, hands the settings over and opens it. Set the file name before "Open", since
 * that command checks the stored name.
 */
#include "platform/deferred_sound_player.h"

#include <iostream>

#include "platform/module_entries.h"
#include "platform/program_module.h"
#include "platform/wave_check.h"

namespace quorim {

std::unique_ptr<SoundPlayer> DeferredSoundPlayer::FromModule() {
  std::string error;
  auto make = reinterpret_cast<MakeSoundPlayer>(ProgramModuleEntry(kSoundModule, kSoundModuleEntry, error));
  if (!make) {
    std::cerr << "quorim: geen geluid: " << error << '\n';
    return nullptr;
  }
  return std::unique_ptr<SoundPlayer>(make());
}

DeferredSoundPlayer::DeferredSoundPlayer(Maker make) : make_(std::move(make)) {}

DeferredSoundPlayer::~DeferredSoundPlayer() = default;

void DeferredSoundPlayer::SetWait(bool wait) {
  wait_ = wait;
  if (real_) real_->SetWait(wait);
}

int32 DeferredSoundPlayer::Mode() const {
  if (real_ && open_) return real_->Mode();
  // Before the real player exists, an open file reads as stopped, since nothing can have played
  // yet.
  return open_ ? kModeStopped : kModeNotOpen;
}

void DeferredSoundPlayer::SetFileName(const std::string& path) {
  fileName_ = path;
  if (real_) real_->SetFileName(path);
}

SoundPlayer* DeferredSoundPlayer::Real() {
  if (!made_) {
    // Set before the attempt, so making the player is tried once.
    made_ = true;
    if (make_) real_ = make_();
    if (real_) {
      real_->SetWait(wait_);
      real_->SetFileName(fileName_);
      // The check of the audio output happens here, at the first sound.
      if (!real_->Command("Open")) open_ = false;
    } else {
      open_ = false;
    }
  }
  return open_ ? real_.get() : nullptr;
}

bool DeferredSoundPlayer::Command(const std::string& command) {
  if (command == "Open") {
    // Opening again starts from closed, so a file that fails the check leaves no earlier one open.
    Command("Close");
    open_ = IsPlayablePcmWave(fileName_);
    // Once made, the real player decides at once, as it always would.
    if (open_ && real_ && !real_->Command("Open")) open_ = false;
    return open_;
  }
  if (command == "Close") {
    if (real_) real_->Command("Close");
    open_ = false;
    return true;
  }
  if (command == "Prev" || command == "Play") {
    if (!open_) return false;
    SoundPlayer* real = Real();
    return real && real->Command(command);
  }
  return false;
}

}  // namespace quorim
