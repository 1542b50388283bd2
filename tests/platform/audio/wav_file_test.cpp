/*
 * Checks WAV writing and reading by exact bytes, by an independent reader, by round trips, with
 * damaged input and when files are replaced. Small helpers read, patch and assemble little-endian
 * fields, so a test can take a good file and change one thing in it. The fixed offsets rest on the
 * writer's layout: fmt chunk at 12, data chunk at 36, samples from 44. If that layout changes, the
 * offsets in the tests have to change with it. A failed decode shows as a null clip and a logged
 * reason.
 */
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/log.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

// Builds the value from the highest byte down, so the bytes A4 AF 02 00 give 0x0002AFA4, or
// 176036. The cast to uint8_t keeps a char of 0x80 or more from being sign-extended over the other
// bits. There is no range check: at + 3 must lie inside the string.
uint32_t U32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}
// Both bytes are made unsigned before they are joined; a negative low byte would otherwise set all
// the bits of the high one.
uint16_t U16At(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
// Overwrites four bytes in place, lowest first, and never grows the string, so the field must
// already exist.
void SetU32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void SetU16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

// Writes a placeholder size and patches it at offset 4, which needs an id of exactly four
// characters. An odd payload gets a pad byte that the size does not count: "abc" stores 3 but
// takes 12 bytes in all.
std::string Chunk(const std::string& id, const std::string& payload) {
  std::string b = id + "0000" + payload;
  SetU32(b, 4, static_cast<uint32_t>(payload.size()));
  if (payload.size() % 2 == 1) b.push_back('\0');
  return b;
}
// The stored size leaves out the first 8 bytes, the RIFF id and the size itself, but counts
// "WAVE".
std::string Riff(const std::string& body) {
  std::string b = "RIFF0000WAVE" + body;
  SetU32(b, 4, static_cast<uint32_t>(b.size() - 8));
  return b;
}

// Three stereo frames make 12 data bytes and a file of 56. The last frame holds both extremes of a
// 16-bit sample.
std::string SmallStereoFile() {
  auto clip = AudioClip::FromInt16("s", 8000, 2, {1, -1, 300, -300, 32767, -32768});
  return WavFile::Encode(*clip);
}

// The card recorder's file: two seconds of mono capture at 44000 Hz.
TEST(WavFileTest, RecordingHasTheExactLayout) {
  std::vector<float> capture(88000);
  capture[0] = 1.0f;
  capture[1] = -1.0f;
  capture[2] = 0.5f;
  capture[87999] = -0.25f;
  auto clip = AudioClip::FromFloat("rec", 44000, 1, capture);
  std::string b = WavFile::Encode(*clip);

  ASSERT_EQ(b.size(), 176044u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  // The whole file less its first 8 bytes: 176044 - 8.
  EXPECT_EQ(U32At(b, 4), 176036u);
  EXPECT_EQ(b.substr(8, 4), "WAVE");
  EXPECT_EQ(b.substr(12, 4), "fmt ");
  EXPECT_EQ(U32At(b, 16), 16u);
  EXPECT_EQ(U16At(b, 20), 1u);
  EXPECT_EQ(U16At(b, 22), 1u);
  EXPECT_EQ(U32At(b, 24), 44000u);
  // Bytes per second, 44000 x 1 channel x 2 bytes; it equals the frame count only because the
  // capture lasts two seconds.
  EXPECT_EQ(U32At(b, 28), 88000u);
  EXPECT_EQ(U16At(b, 32), 2u);
  EXPECT_EQ(U16At(b, 34), 16u);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(U32At(b, 40), 176000u);
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 44)), 32767);
  // Floats are scaled by 32767 on both sides of zero, so -1.0 does not become -32768.
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 46)), -32767);
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 48)), 16384);  // 16383.5, tie to even
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 44 + 2 * 87999)), -8192);  // -8191.75
  // The fourth sample, which was never set, right after the three that were.
  EXPECT_EQ(static_cast<int16_t>(U16At(b, 50)), 0);
}

// Runs python3 with its standard wave module on `path` and gives what it printed; nothing when
// python3 cannot be started (the caller skips). Test code only: the game starts no process.
std::optional<std::string> ReadWithPythonWave(const std::string& path) {
  // Prints the sizes stored in the raw header beside what the wave module works out, so a wrong
  // field shows even if the module tolerates it. Offset 40 is the data size only under the 44-byte
  // header.
  static const char* kScript =
      "import sys, wave, struct\n"
      "raw = open(sys.argv[1], 'rb').read()\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "frames = w.readframes(w.getnframes())\n"
      "first = struct.unpack('<' + 'h' * w.getnchannels(), frames[:2 * w.getnchannels()])\n"
      "print(len(raw), struct.unpack('<I', raw[4:8])[0], struct.unpack('<I', raw[40:44])[0],\n"
      "      w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), len(frames),\n"
      "      ' '.join(str(v) for v in first))\n";
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the write end of the pipe; its error output is not
  // captured.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {"python3", "-c", kScript, path};
  // These pointers go into the strings of args, so args must not change or go away before the
  // spawn. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the read loop; while it stays open, read
  // never reports the end and the loop would hang.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  char buffer[256];
  // Reads to the end before waiting for the child. Waiting first could block both sides once the
  // output filled the pipe.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Exit status 127 is how a child can report that the program could not be executed after the
  // spawn itself succeeded. A child ended by a signal is treated the same way.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return std::nullopt;
  // Python ran but the script failed: this text matches no expected line, so the test fails and is
  // not skipped.
  if (WEXITSTATUS(status) != 0) return "python3 failed: " + text;
  return text;
}

// The recorder's two seconds at 44000 Hz as another program reads them: the data size counts
// every channel (2 x frames x channels bytes), so a stereo file is not read as half its length.
TEST(WavFileTest, TwoSecondCaptureReadsBackInAnIndependentReader) {
  struct Case {
    int channels;
    const char* expected;  // size, RIFF size, data size, channels, width, rate, frames, bytes, first frame
  };
  // For stereo, 88000 frames x 2 channels x 2 bytes are 352000 data bytes, and the header brings
  // the file to 352044. The first frame shows 0.5 as 16384 and -1.0 as -32767.
  const std::vector<Case> cases = {
      {1, "176044 176036 176000 1 2 44000 88000 176000 16384\n"},
      {2, "352044 352036 352000 2 2 44000 88000 352000 16384 -32767\n"},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channel(s)");
    std::vector<float> capture(static_cast<size_t>(88000 * c.channels), 0.0f);
    capture[0] = 0.5f;
    if (c.channels == 2) capture[1] = -1.0f;
    const std::string path = (dir.Path() / ("rec" + std::to_string(c.channels) + ".wav")).string();
    ASSERT_TRUE(WavFile::Write(path, *AudioClip::FromFloat("rec", 44000, c.channels, capture)));
    std::optional<std::string> read = ReadWithPythonWave(path);
    // The skip returns from the whole test, so the remaining cases are not tried either.
    if (!read) GTEST_SKIP() << "python3 cannot be started here";
    EXPECT_EQ(*read, c.expected);
  }
}

TEST(WavFileTest, SilentCaptureStillWritesTheWholeFile) {
  auto clip = AudioClip::Silent("quiet", 44000, 1, 88000);
  std::string b = WavFile::Encode(*clip);
  ASSERT_EQ(b.size(), 176044u);
  // No byte other than zero may follow the header; the size check above makes sure the silence was
  // written and not left out.
  EXPECT_EQ(b.find_first_not_of('\0', 44), std::string::npos);
}

TEST(WavFileTest, RoundTripKeepsRateChannelsAndSamples) {
  struct Case {
    int rate;
    int channels;
    std::vector<int16_t> samples;
  };
  // Besides ordinary audio the table has a clip with no frames at all and one with a single frame
  // at 7 Hz.
  const std::vector<Case> cases = {
      {44000, 1, {0, 1, -1, 32767, -32768, 1234}},
      {22050, 2, {10, -10, 20, -20, 30, -30}},
      {96000, 2, {}},
      {7, 1, {5}},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz x" + std::to_string(c.channels));
    auto clip = AudioClip::FromInt16("voice", c.rate, c.channels, c.samples);
    // The folder "sub" does not exist for the first case, so Write has to create it. Later cases
    // replace the file of the one before.
    std::string path = (dir.Path() / "sub" / "voice.wav").string();
    ASSERT_TRUE(WavFile::Write(path, *clip));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto back = WavFile::Read(path);
    ASSERT_NE(back, nullptr);
    // Read is given only a path, so the name comes from the file name without its extension.
    EXPECT_EQ(back->Name(), "voice");
    EXPECT_EQ(back->SampleRate(), c.rate);
    EXPECT_EQ(back->Channels(), c.channels);
    EXPECT_EQ(back->FrameCount(), static_cast<int64_t>(c.samples.size()) / c.channels);
    EXPECT_EQ(std::vector<int16_t>(back->Int16Samples().begin(), back->Int16Samples().end()),
              c.samples);
  }
}

TEST(WavFileTest, FloatClipReadsBackWithinOneStep) {
  std::vector<float> wave;
  for (int i = 0; i < 200; ++i) wave.push_back(static_cast<float>(i - 100) / 100.0f);
  auto clip = AudioClip::FromFloat("ramp", 16000, 1, wave);
  auto back = WavFile::Decode(WavFile::Encode(*clip), "ramp", "memory");
  ASSERT_NE(back, nullptr);
  // Half a step is the most that rounding to the nearest value can lose, so reading must divide by
  // the same 32767 as writing multiplies by. Dividing by 32768 would bring -1.0 back a whole step
  // off.
  for (int i = 0; i < 200; ++i) EXPECT_NEAR(back->Sample(i, 0), wave[static_cast<size_t>(i)], 0.5f / 32767);
}

TEST(WavFileTest, WriteReplacesAnOlderFile) {
  testsupport::TempDir dir;
  std::string path = (dir.Path() / "a.wav").string();
  ASSERT_TRUE(WavFile::Write(path, *AudioClip::Silent("a", 8000, 1, 1000)));
  ASSERT_TRUE(WavFile::Write(path, *AudioClip::Silent("a", 8000, 1, 10)));
  // Ten samples of 2 bytes after the header; anything left of the longer first file would make it
  // bigger.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 20u);
}

TEST(WavFileTest, FailedWriteLogsAndLeavesNoTemporaryFile) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "taken.wav");  // a folder where the file goes
  LogCapture log;
  EXPECT_FALSE(WavFile::Write((dir.Path() / "taken.wav").string(), *AudioClip::Silent("a", 8000, 1, 8)));
  EXPECT_TRUE(log.Contains("WavFile: cannot write " + (dir.Path() / "taken.wav").string()));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "taken.wav.tmp"));
}

TEST(WavFileTest, MissingFileIsLoggedAndGivesNothing) {
  testsupport::TempDir dir;
  LogCapture log;
  EXPECT_EQ(WavFile::Read((dir.Path() / "none.wav").string()), nullptr);
  EXPECT_TRUE(log.Contains("none.wav: cannot be read"));
}

TEST(WavFileTest, MalformedFilesAreRejectedWithAReason) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    const char* reason;
  };
  // Each entry spoils a fresh copy of the 56-byte stereo file, whose RIFF size is 48 and data size
  // 12, and names part of the reason to be logged. Where two fields depend on each other both are
  // changed, as with three channels and a block align of 6, so that the intended check is the one
  // that answers.
  const std::vector<Case> cases = {
      {"empty", [](std::string& b) { b.clear(); }, "too short"},
      {"not RIFF", [](std::string& b) { b.replace(0, 4, "RIFX"); }, "not a RIFF/WAVE"},
      {"not WAVE", [](std::string& b) { b.replace(8, 4, "AVI "); }, "not a RIFF/WAVE"},
      {"RIFF size past the end", [](std::string& b) { SetU32(b, 4, U32At(b, 4) + 2); }, "truncated"},
      {"RIFF size tiny", [](std::string& b) { SetU32(b, 4, 2); }, "RIFF size too small"},
      {"data size past the end", [](std::string& b) { SetU32(b, 40, 1000); }, "runs past the end"},
      {"huge data size", [](std::string& b) { SetU32(b, 40, 0xFFFFFFFFu); }, "runs past the end"},
      {"no fmt", [](std::string& b) { b.replace(12, 4, "junk"); }, "no fmt chunk"},
      {"no data", [](std::string& b) { b.replace(36, 4, "junk"); }, "no data chunk"},
      {"fmt too short", [](std::string& b) {
         // Cuts the fmt payload from 16 bytes to 14, which drops the bits-per-sample field, and
         // rebuilds the sizes around it so that nothing else is wrong.
         b = Riff(Chunk("fmt ", b.substr(20, 14)) + b.substr(36));
       }, "fmt chunk too short"},
      {"8-bit", [](std::string& b) { SetU16(b, 34, 8); }, "8-bit samples"},
      {"float format", [](std::string& b) { SetU16(b, 20, 3); }, "not PCM"},
      {"three channels", [](std::string& b) { SetU16(b, 22, 3); SetU16(b, 32, 6); }, "3 channels"},
      {"no channels", [](std::string& b) { SetU16(b, 22, 0); }, "0 channels"},
      {"rate 0", [](std::string& b) { SetU32(b, 24, 0); }, "sample rate 0"},
      {"block align wrong", [](std::string& b) { SetU16(b, 32, 2); }, "block align 2"},
      {"half a frame", [](std::string& b) {
         // Both stored sizes shrink along with the bytes. The file stays consistent but holds 10
         // data bytes, two and a half frames of 4.
         SetU32(b, 40, U32At(b, 40) - 2);
         SetU32(b, 4, U32At(b, 4) - 2);
         b.resize(b.size() - 2);
       }, "not a whole number of frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string b = SmallStereoFile();
    c.spoil(b);
    LogCapture log;
    EXPECT_EQ(WavFile::Decode(b, "x", "bad.wav"), nullptr);
    // A bad file is reported exactly once, under the source name passed to Decode.
    EXPECT_EQ(log.Count("WavFile: bad.wav:"), 1);
    EXPECT_TRUE(log.Contains(c.reason));
  }
}

TEST(WavFileTest, EveryTruncationIsRejectedWithoutReadingPastTheEnd) {
  const std::string whole = SmallStereoFile();
  // Tries every prefix from 0 to 55 bytes; the full 56 are valid and stay out.
  for (size_t n = 0; n < whole.size(); ++n) {
    // A copy of exactly n bytes, so a sanitizer build catches any read beyond it.
    std::unique_ptr<char[]> copy(new char[n + 1]);
    std::memcpy(copy.get(), whole.data(), n);
    LogCapture log;
    EXPECT_EQ(WavFile::Decode(std::string_view(copy.get(), n), "x", "cut"), nullptr) << n << " bytes";
  }
}

TEST(WavFileTest, ToleratesOtherChunksOrderAndExtensibleFormat) {
  const std::string base = SmallStereoFile();
  // The 8-byte chunk header and its 16-byte payload; the data chunk, header included, starts right
  // behind it at 36.
  const std::string fmt = base.substr(12, 24);
  const std::string data = base.substr(36);
  // Stretches the 16-byte payload to the 40 bytes of the extensible form: the format tag at 0, the
  // extension length at 16 and the sub-format at 24.
  std::string extensible = base.substr(20, 16) + std::string(24, '\0');
  SetU16(extensible, 0, 0xFFFE);
  SetU16(extensible, 16, 22);
  SetU16(extensible, 24, 1);  // sub-format: PCM

  struct Case {
    const char* what;
    std::string bytes;
  };
  // The LIST entry only decodes if the pad byte after "abc" is skipped. In the last entry the RIFF
  // size is unchanged, so the 8 added bytes lie outside it.
  const std::vector<Case> cases = {
      {"odd-sized LIST chunk first", Riff(Chunk("LIST", "abc") + fmt + data)},
      {"data before fmt", Riff(data + fmt)},
      {"extensible PCM", Riff(Chunk("fmt ", extensible) + data)},
      {"bytes after the RIFF", base + "trailing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = WavFile::Decode(c.bytes, "x", "ok.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->FrameCount(), 3);
    // The very last sample, which is right only if the data chunk was found at its true start.
    EXPECT_EQ(clip->Int16Samples()[5], -32768);
  }
}

TEST(WavFileTest, AWriteNeverFollowsALinkLeftAtTheTemporaryName) {
  testsupport::TempDir dir;
  const std::filesystem::path outside = dir.Path() / "elsewhere.wav";
  testsupport::WriteFile(outside, "not ours");
  const std::string path = (dir.Path() / "dino_trex_sfxuser.wav").string();
  std::filesystem::create_symlink(outside, path + ".tmp");
  ASSERT_TRUE(WavFile::Write(path, *AudioClip::Silent("a", 8000, 1, 10)));
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 20u);
  EXPECT_EQ(testsupport::ReadFile(outside), "not ours");
  // symlink_status looks at the link itself. A plain exists would follow it and judge the target
  // instead.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".tmp")));
}

}  // namespace
}  // namespace plat
