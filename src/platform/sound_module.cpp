// The entry point of the sound module: the player over Qt Multimedia.
#include "platform/module_entries.h"
#include "platform/qt_sound_player.h"

extern "C" __attribute__((visibility("default"))) quorim::SoundPlayer* quorim_make_sound_player() {
  return new quorim::QtSoundPlayer();
}
