#pragma once
// A short two-tone chime as a wave file, the touch sound of a demo terminal.
#include <string>

namespace quorim {

// RIFF/WAVE bytes: 16-bit PCM, mono, 22050 Hz, about 0.3 s.
std::string ChimeWaveBytes();

}  // namespace quorim
