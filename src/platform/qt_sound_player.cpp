#include "platform/qt_sound_player.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/wave_check.h"

namespace quorim {

bool QtSoundPlayer::AnyAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

QtSoundPlayer::QtSoundPlayer(OutputCheck hasOutput) : hasOutput_(std::move(hasOutput)) {}

QtSoundPlayer::~QtSoundPlayer() = default;

int32 QtSoundPlayer::Mode() const {
  if (!effect_) return kModeNotOpen;
  return effect_->isPlaying() ? kModePlaying : kModeStopped;
}

bool QtSoundPlayer::Command(const std::string& command) {
  if (command == "Open") return Open();
  if (command == "Close") {
    Close();
    return true;
  }
  if (command == "Prev") {
    if (!effect_) return false;
    // The effect always starts from the beginning once stopped.
    effect_->stop();
    return true;
  }
  if (command == "Play") {
    if (!effect_) return false;
    effect_->play();
    return true;
  }
  return false;
}

bool QtSoundPlayer::Open() {
  Close();
  if (!IsPlayablePcmWave(fileName_)) return false;
  // Qt's effect reports itself ready and playing even without a device.
  if (!hasOutput_ || !hasOutput_()) return false;
  effect_ = std::make_unique<QSoundEffect>();
  // File names are the bytes the file system holds, as for every other file.
  const QByteArray bytes(fileName_.data(), static_cast<qsizetype>(fileName_.size()));
  effect_->setSource(QUrl::fromLocalFile(QFile::decodeName(bytes)));
  return true;
}

void QtSoundPlayer::Close() {
  if (!effect_) return;
  effect_->stop();
  effect_.reset();
}

}  // namespace quorim
