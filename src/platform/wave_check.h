#pragma once
// Whether a file is a wave file the sound effect can play: RIFF/WAVE with an
// uncompressed PCM "fmt " chunk (8, 16 or 32 bits) and a non-empty "data" chunk.
#include <string>

namespace quorim {

bool IsPlayablePcmWave(const std::string& path);
// The same test on the first bytes of a file.
bool IsPlayablePcmWaveHeader(const std::string& bytes);

}  // namespace quorim
