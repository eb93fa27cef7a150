/*
 * Hand-built RIFF/WAVE byte strings feed two subjects: the header check, which takes the bytes
 * directly, and QtSoundPlayer, which takes a path. Small builders nest into one another, so a test
 * can spoil one field or chunk and keep the others well formed. The fixture stores such strings in
 * a temporary directory; player tests then send command words and look at the return value and the
 * mode.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/qt_sound_player.h"
#include "platform/wave_check.h"

namespace quorim {
namespace {

// Low byte first, as RIFF stores its numbers: 8000 is 0x1F40, so width 4 gives 40 1F 00 00. Bits
// above the width are dropped.
void PutLe(std::string& out, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  out += body;
  // The size field counts the body without this padding byte: "abc" gets size 3 but takes four
  // bytes, so the next chunk starts at an even offset.
  if (body.size() % 2) out += '\0';
  return out;
}

std::string Format(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
  std::string f;
  PutLe(f, tag, 2);
  PutLe(f, channels, 2);
  PutLe(f, rate, 4);
  // Byte rate and frame size follow from the other fields: 8000 Hz, mono, 16 bits gives 16000 and
  // 2.
  PutLe(f, rate * channels * bits / 8, 4);
  PutLe(f, channels * bits / 8, 2);
  PutLe(f, bits, 2);
  return f;
}

std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The 4 counts the WAVE tag; the RIFF tag and this size field itself are left out.
  PutLe(out, static_cast<std::uint32_t>(4 + chunks.size()), 4);
  return out + "WAVE" + chunks;
}

// A tenth of a second of a quiet square wave, 16-bit mono.
std::string Samples() {
  std::string s;
  // The level flips after 20 samples, between 0xFC00 (-1024) and 0x0400 (1024) as signed 16-bit
  // values.
  for (int i = 0; i < 800; ++i) PutLe(s, (i / 20) % 2 ? 0x0400 : 0xFC00, 2);
  return s;
}

std::string GoodWave() { return Riff(Chunk("fmt ", Format(1, 1, 8000, 16)) + Chunk("data", Samples())); }

class SoundPlayerTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.path().toStdString() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return path;
  }
  std::string Missing() const { return dir_.path().toStdString() + "/TRAIN2.WAV"; }

  QTemporaryDir dir_;
};

TEST_F(SoundPlayerTest, HeaderCheckTellsPlayablePcmWavesApart) {
  const std::string fmt = Chunk("fmt ", Format(1, 1, 8000, 16));
  const std::string data = Chunk("data", Samples());
  // In the case cut at 30 bytes, 12 go to the RIFF header and 8 to the chunk header, which leaves
  // 10 of the 16 format bytes.
  struct Case {
    const char* what;
    std::string bytes;
    bool playable;
  } cases[] = {
      {"plain pcm", GoodWave(), true},
      {"8-bit stereo", Riff(Chunk("fmt ", Format(1, 2, 22050, 8)) + data), true},
      {"a list chunk before the format, odd length padded", Riff(Chunk("LIST", "abc") + fmt + data), true},
      {"empty", "", false},
      {"text", "this is no sound at all", false},
      {"riff but not wave", "RIFF\x04\x00\x00\x00AVI " + fmt + data, false},
      {"float samples", Riff(Chunk("fmt ", Format(3, 1, 8000, 32)) + data), false},
      {"24-bit", Riff(Chunk("fmt ", Format(1, 1, 8000, 24)) + data), false},
      {"no channels", Riff(Chunk("fmt ", Format(1, 0, 8000, 16)) + data), false},
      {"no data chunk", Riff(fmt), false},
      {"data before format", Riff(data + fmt), false},
      {"empty data", Riff(fmt + Chunk("data", "")), false},
      {"short format chunk", Riff(Chunk("fmt ", Format(1, 1, 8000, 16).substr(0, 10)) + data), false},
      {"header cut in the format", GoodWave().substr(0, 30), false},
      {"chunk size beyond the file", Riff("LIST\xff\xff\xff\x7f") + fmt + data, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlayablePcmWaveHeader(c.bytes), c.playable) << c.what;
}

TEST_F(SoundPlayerTest, OpenFailsAtOnceWithoutAPlayableFile) {
  const std::string bad[] = {Missing(), Write("GARBAGE.WAV", "not a wave file, just some text"),
                             Write("FLOAT.WAV", Riff(Chunk("fmt ", Format(3, 1, 8000, 32)) + Chunk("data", Samples()))),
                             dir_.path().toStdString()};
  for (const std::string& path : bad) {
    // The stub reports an audio output, so a refusal must come from the path: absent, plain text,
    // float samples or a directory.
    QtSoundPlayer player([] { return true; });
    player.SetFileName(path);
    EXPECT_FALSE(player.Command("Open")) << path;
    EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen) << path;
    EXPECT_FALSE(player.Command("Play")) << path;
  }
}

TEST_F(SoundPlayerTest, OpenFailsWithoutAudioOutput) {
  QtSoundPlayer player([] { return false; });
  player.SetFileName(Write("TRAIN2.WAV", GoodWave()));
  EXPECT_FALSE(player.Command("Open"));
  EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen);
}

TEST_F(SoundPlayerTest, DefaultOutputCheckDecidesOpen) {
  // Without a stub the player uses its own check, so the expected result is asked of the machine
  // and holds with or without a sound device.
  QtSoundPlayer player;
  player.SetFileName(Write("TRAIN2.WAV", GoodWave()));
  EXPECT_EQ(player.Command("Open"), QtSoundPlayer::AnyAudioOutput());
}

TEST_F(SoundPlayerTest, CloseWhenNothingIsOpen) {
  QtSoundPlayer player([] { return true; });
  EXPECT_TRUE(player.Command("Close"));
  // Closing with nothing open succeeds, also when repeated, while Prev needs an open device.
  EXPECT_TRUE(player.Command("Close"));
  EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen);
  EXPECT_FALSE(player.Command("Prev"));
}

TEST_F(SoundPlayerTest, OpenRewindPlayAndClose) {
  QtSoundPlayer player([] { return true; });
  player.SetWait(false);
  player.SetFileName(Write("TRAIN2.WAV", GoodWave()));
  ASSERT_TRUE(player.Command("Open"));
  EXPECT_EQ(player.Mode(), QtSoundPlayer::kModeStopped);
  EXPECT_TRUE(player.Command("Prev"));
  EXPECT_TRUE(player.Command("Play"));
  EXPECT_NE(player.Mode(), SoundPlayer::kModeNotOpen);
  // Open again replaces the device; a touch during play restarts it.
  EXPECT_TRUE(player.Command("Open"));
  EXPECT_TRUE(player.Command("Play"));
  EXPECT_TRUE(player.Command("Prev"));
  EXPECT_TRUE(player.Command("Play"));
  EXPECT_TRUE(player.Command("Close"));
  EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen);
  EXPECT_FALSE(player.Command("Play"));
}

TEST_F(SoundPlayerTest, CommandsAreExactWords) {
  QtSoundPlayer player([] { return true; });
  player.SetFileName(Write("TRAIN2.WAV", GoodWave()));
  for (const char* wrong : {"open", "OPEN", " Open", "Open ", "Stop", "Seek", ""}) {
    EXPECT_FALSE(player.Command(wrong)) << wrong;
    EXPECT_EQ(player.Mode(), SoundPlayer::kModeNotOpen) << wrong;
  }
  // Opened first, so that the lower-case words fail for their spelling and not for want of a
  // device.
  ASSERT_TRUE(player.Command("Open"));
  EXPECT_FALSE(player.Command("play"));
  EXPECT_FALSE(player.Command("close"));
  EXPECT_NE(player.Mode(), SoundPlayer::kModeNotOpen);
}

}  // namespace
}  // namespace quorim
