#pragma once
// The one wave player of the board screen.
#include <string>

#include "core/types.h"

namespace quorim {

class SoundPlayer {
 public:
  static constexpr int32 kModeNotOpen = 524;
  virtual ~SoundPlayer() = default;
  virtual void SetWait(bool wait) = 0;
  virtual int32 Mode() const = 0;
  virtual void SetFileName(const std::string& path) = 0;
  // "Open", "Close", "Prev", "Play"; false when the command failed.
  virtual bool Command(const std::string& command) = 0;
};

// No sound at all: "Open" fails.
class SilentSoundPlayer : public SoundPlayer {
 public:
  void SetWait(bool) override {}
  int32 Mode() const override { return kModeNotOpen; }
  void SetFileName(const std::string&) override {}
  bool Command(const std::string& command) override { return command == "Close"; }
};

}  // namespace quorim
