/*
 * Builds a complete wave file in memory: two decaying tones are rendered to 16-bit samples, then a
 * 44-byte header is put in front. The samples come first because the header states their size.
 */
#include "core/chime_wave.h"

#include <cmath>
#include <cstdint>

namespace quorim {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Lowest byte first, as RIFF requires, whatever the byte order of the machine.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// One struck tone: quick attack, exponential decay.
void AppendTone(std::string& samples, double frequency, double seconds) {
  const int count = static_cast<int>(seconds * kRate);
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The volume climbs from 0 over the first 5 ms, because a sudden start would be heard as a
    // click.
    double attack = std::fmin(1.0, t / 0.005);
    double envelope = attack * std::exp(-t * 14.0);
    double v = envelope * (0.8 * std::sin(2 * kPi * frequency * t) +
                           0.2 * std::sin(4 * kPi * frequency * t));
    // The two sine weights add up to 1, so a sample stays within about 14745 and fits 16 bits.
    auto sample = static_cast<std::int16_t>(std::lround(v * 0.45 * 32767));
    Put16(samples, static_cast<std::uint16_t>(sample));
  }
}

}  // namespace

std::string ChimeWaveBytes() {
  std::string samples;
  AppendTone(samples, 1046.5, 0.15);  // C6
  AppendTone(samples, 784.0, 0.15);   // G5
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header make 36.
  Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);          // PCM
  Put16(out, 1);          // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);  // bytes per second
  Put16(out, 2);          // bytes per frame
  Put16(out, 16);         // bits per sample
  out += "data";
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  return out + samples;
}

}  // namespace quorim
