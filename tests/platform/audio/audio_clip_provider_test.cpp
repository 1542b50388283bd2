/*
 * Checks how AudioClipProvider turns a sound key into a clip: a wav in the sound folder comes
 * first, then an optional voices folder, then an entry of manifest.json, and a key found in none
 * of them gives null. The tests write their files before they build a provider, because the
 * constructor already reads the manifest; wav files are opened later, on Get. Clip lengths, frame
 * counts and sample rates are chosen to differ between the places, so one number tells where a
 * clip came from. Messages are checked through a LogCapture opened just before the calls of
 * interest.
 */
#include "platform/audio/audio_clip_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

// GoogleTest builds a new fixture object for each test, so files written by one test are not seen
// by the next. Providers are locals of the test bodies and are gone before dir is destroyed.
class AudioClipProviderTest : public ::testing::Test {
 protected:
  // Takes only the inside of the "clips" object: "a": 1 becomes {"clips": {"a": 1}}. Tests that
  // need another top level, such as a languages list, write the file themselves.
  void Manifest(const std::string& clips) {
    testsupport::WriteFile(dir.Path() / "manifest.json", "{\"clips\": {" + clips + "}}");
  }
  // Writes a silent mono file at 44100 Hz, so frames / 44100 is its length: 22050 gives 0.5 s. A
  // failed ASSERT here leaves only this helper, and the calling test runs on.
  void Wav(const std::string& key, int64_t frames) {
    // AudioClip::Silent gives null for a negative count, so frames must be zero or more for this
    // dereference.
    ASSERT_TRUE(WavFile::Write((dir.Path() / (key + ".wav")).string(),
                               *AudioClip::Silent("w", 44100, 1, frames)));
  }
  testsupport::TempDir dir;
};

TEST_F(AudioClipProviderTest, FileBeatsManifestWhichBeatsNothing) {
  Manifest(R"("both": 5, "declared": 2.5)");
  Wav("both", 44100);
  Wav("onlyfile", 22050);
  AudioClipProvider provider(dir.Str());

  // The rate backs up the length: files keep their own 44100, while declared clips are made at
  // kSynthRate.
  struct Case {
    const char* key;
    double length;
    int rate;
  };
  const std::vector<Case> cases = {
      {"both", 1.0, 44100},  // the real file wins over the declared 5 s
      {"onlyfile", 0.5, 44100},
      {"declared", 2.5, AudioClipProvider::kSynthRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(provider.Has(c.key));
    AudioClipPtr clip = provider.Get(c.key);
    // Must be fatal, since the next lines dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), c.key);
    EXPECT_DOUBLE_EQ(clip->Length(), c.length);
    EXPECT_EQ(clip->SampleRate(), c.rate);
  }

  LogCapture log;
  EXPECT_FALSE(provider.Has("nothing"));
  EXPECT_EQ(provider.Get("nothing"), nullptr);
  EXPECT_EQ(provider.Get("nothing"), nullptr);
  EXPECT_EQ(log.Count("no sound for key \"nothing\""), 1);  // once, not every frame
}

TEST_F(AudioClipProviderTest, ExactNamesBeatPatternsAndLongerPrefixesWin) {
  Manifest(R"("*": 9, "dino_*": 2, "dino_trex*": 3, "dino_trex1_fr": 4)");
  AudioClipProvider provider(dir.Str());
  struct Case {
    const char* key;
    double length;
  };
  // A trailing star also matches an empty rest, so "dino_" falls under "dino_*" and "dino_trex"
  // under "dino_trex*". "dino_trex1_de" fits three patterns and takes the longest prefix, 3 s;
  // "cherche1_fr" is left to the bare "*".
  const std::vector<Case> cases = {
      {"dino_trex1_fr", 4}, {"dino_trex1_de", 3}, {"dino_trex", 3}, {"dino_raptor1", 2},
      {"dino_", 2},         {"cherche1_fr", 9},
  };
  for (const Case& c : cases) {
    AudioClipPtr clip = provider.Get(c.key);
    ASSERT_NE(clip, nullptr) << c.key;
    EXPECT_DOUBLE_EQ(clip->Length(), c.length) << c.key;
  }
}

TEST_F(AudioClipProviderTest, UnreadableFileFallsBackToTheManifest) {
  Manifest(R"("broken": 1.5)");
  testsupport::WriteFile(dir.Path() / "broken.wav", "RIFF\x10\0\0\0WAVEjunk");
  AudioClipProvider provider(dir.Str());
  // Opened after the constructor, so both messages below must come from Get: one from the wav
  // reader, one from the provider moving on to the manifest.
  LogCapture log;
  AudioClipPtr clip = provider.Get("broken");
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
  EXPECT_TRUE(log.Contains("WavFile: "));
  EXPECT_TRUE(log.Contains("unreadable, trying the manifest"));
}

TEST_F(AudioClipProviderTest, DeclaredClipsAreDeterministicSilenceOrSoftTone) {
  // An entry has two forms: a bare number is the length of a silence, an object can add a tone.
  Manifest(R"("quiet": 0.5, "beep": {"length": 0.25, "tone": 440})");
  AudioClipProvider provider(dir.Str());
  AudioClipPtr quiet = provider.Get("quiet");
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(quiet->Format(), SampleFormat::Silent);
  EXPECT_EQ(quiet->FrameCount(), AudioClipProvider::kSynthRate / 2);

  AudioClipPtr beep = provider.Get("beep");
  ASSERT_NE(beep, nullptr);
  ASSERT_EQ(beep->Length(), 0.25);
  float peak = 0.0f;
  // The peak must pass a lower bound, to show that the tone really sounds, and stay under
  // kToneAmplitude. The 1e-4 of slack covers 16-bit rounding, where one step is about 0.00003.
  for (int64_t i = 0; i < beep->FrameCount(); ++i) peak = std::max(peak, std::abs(beep->Sample(i, 0)));
  EXPECT_GT(peak, 0.09f);
  EXPECT_LE(peak, AudioClipProvider::kToneAmplitude + 1e-4f);
  EXPECT_EQ(beep->Sample(0, 0), 0.0f);  // ramps in, no click

  AudioClipProvider other(dir.Str());
  AudioClipPtr again = other.Get("beep");
  // The four-iterator form of std::equal also fails when the lengths differ, so the second range
  // cannot be overrun.
  EXPECT_TRUE(std::equal(beep->Int16Samples().begin(), beep->Int16Samples().end(),
                         again->Int16Samples().begin(), again->Int16Samples().end()));
  EXPECT_EQ(provider.Get("beep"), beep);  // kept until ClearCache
  provider.ClearCache();
  // Compares pointers, not contents: the clip made after ClearCache has the same samples but is
  // another object.
  EXPECT_NE(provider.Get("beep"), beep);
}

TEST_F(AudioClipProviderTest, BadManifestEntriesAreSkippedAndTheRestKept) {
  // Ten entries, of which "good" and "tone0" are kept, hence the 8 skipped below. The others fail
  // on the length (negative, zero, too long, not a number, absent), on the key (a star before the
  // end, a path out of the folder) or on the tone value.
  Manifest(R"("good": 1, "negative": -1, "zero": 0, "huge": 100000, "text": "long",
              "mid*dle": 1, "../escape": 1, "noLength": {"tone": 440}, "deaf": {"length": 1, "tone": 5},
              "tone0": {"length": 1, "tone": 0})");
  // Must come before the provider, because the entries are checked while it is constructed.
  LogCapture log;
  AudioClipProvider provider(dir.Str());
  EXPECT_EQ(log.Count("skipped"), 8);
  EXPECT_TRUE(provider.Has("good"));
  EXPECT_TRUE(provider.Has("tone0"));  // tone 0 means silence
  // "midXdle" would match if the star inside "mid*dle" were taken as a pattern.
  for (const char* key : {"negative", "zero", "huge", "text", "midXdle", "noLength", "deaf"})
    EXPECT_FALSE(provider.Has(key)) << key;
}

TEST_F(AudioClipProviderTest, BrokenOrMissingManifestMeansNoDeclaredClips) {
  struct Case {
    const char* text;
    const char* log;
  };
  // "[1, 2]" is valid JSON but not an object, so it shares the message of the unparsable text. The
  // third case does hold an "a", but under a name that is not read.
  const std::vector<Case> cases = {{"{not json", "is not a JSON object"},
                                   {"[1, 2]", "is not a JSON object"},
                                   {R"({"sounds": {"a": 1}})", "has no \"clips\" object"},
                                   {nullptr, "no manifest at"}};
  for (const Case& c : cases) {
    // Clears the previous case's file, so the null case really has none. On the first pass there
    // is nothing to remove, which is not an error.
    std::filesystem::remove(dir.Path() / "manifest.json");
    if (c.text != nullptr) testsupport::WriteFile(dir.Path() / "manifest.json", c.text);
    LogCapture log;
    AudioClipProvider provider(dir.Str());
    EXPECT_TRUE(log.Contains(c.log)) << c.log;
    EXPECT_FALSE(provider.Has("a"));
  }
}

TEST_F(AudioClipProviderTest, SpokenLinesComeBetweenTheFolderFilesAndTheManifest) {
  // "both" is a file of the folder and a spoken line; "spoken" a spoken line and a declared
  // tone; "broken" an unreadable spoken line and a declared silence.
  Wav("both", 100);
  // This folder lies inside the sound folder, yet the bare key "spoken" finds its file only when
  // the folder is passed as the second argument.
  const std::filesystem::path voices = dir.Path() / "voices";
  for (const char* key : {"both", "spoken"})
    ASSERT_TRUE(WavFile::Write((voices / (std::string(key) + ".wav")).string(), *AudioClip::Silent("v", 22050, 1, 300)));
  testsupport::WriteFile(voices / "broken.wav", "not a wav");
  Manifest(R"("spoken": {"length": 2, "tone": 440}, "declared": 1, "broken": 0.5)");

  AudioClipProvider withVoices(dir.Str(), voices.string());
  AudioClipProvider without(dir.Str());
  struct Case {
    const char* key;
    int64_t framesWithVoices;
    int64_t framesWithout;
  };
  // 100 frames mean the folder file, 300 the spoken line, and counts based on kSynthRate the
  // manifest. "broken" has the same count in both columns, since its unreadable voice file is
  // passed over.
  for (const Case& c : {Case{"both", 100, 100}, Case{"spoken", 300, 2 * AudioClipProvider::kSynthRate},
                        Case{"declared", AudioClipProvider::kSynthRate, AudioClipProvider::kSynthRate},
                        Case{"broken", AudioClipProvider::kSynthRate / 2, AudioClipProvider::kSynthRate / 2}}) {
    ASSERT_NE(withVoices.Get(c.key), nullptr) << c.key;
    EXPECT_EQ(withVoices.Get(c.key)->FrameCount(), c.framesWithVoices) << c.key;
    EXPECT_EQ(without.Get(c.key)->FrameCount(), c.framesWithout) << c.key;
  }
  EXPECT_TRUE(withVoices.Has("spoken"));
}

TEST_F(AudioClipProviderTest, KeysThatLeaveTheFolderAreRefused) {
  std::filesystem::create_directories(dir.Path() / "audio" / "voices");
  // A real, readable file just above the provider's folder, so a null for "../outside" cannot be
  // explained by a missing file.
  ASSERT_TRUE(WavFile::Write((dir.Path() / "outside.wav").string(), *AudioClip::Silent("o", 8000, 1, 8)));
  ASSERT_TRUE(WavFile::Write((dir.Path() / "audio" / "voices" / "hello.wav").string(),
                             *AudioClip::Silent("h", 8000, 1, 8)));
  // The bare star would give a 1 s clip to whatever key reaches the manifest, so the refusal has
  // to come before that lookup too.
  testsupport::WriteFile(dir.Path() / "audio" / "manifest.json", R"({"clips": {"*": 1}})");
  AudioClipProvider provider((dir.Path() / "audio").string());

  EXPECT_NE(provider.Get("voices/hello"), nullptr);  // subfolders are fine
  LogCapture log;
  for (const char* key : {"../outside", "voices/../../outside", "/etc/passwd", "", "a\\b", "a//b",
                          "./x", "voices/", "a\nb"}) {
    EXPECT_EQ(provider.Get(key), nullptr) << key;
    EXPECT_FALSE(provider.Has(key)) << key;
  }
  // Nine keys, each asked through Get and Has, leave one warning per key and not two.
  EXPECT_EQ(log.Count("unsafe sound key"), 9);
}

TEST(AudioClipProviderContentTest, ShippedExampleManifestReads) {
  LogCapture log;
  // Built without a folder, so it reads the default one. Changing the length of "example_tone"
  // there breaks this test.
  AudioClipProvider provider;
  EXPECT_EQ(log.Count("skipped"), 0);
  EXPECT_EQ(log.Count("AudioClipProvider"), 0);
  AudioClipPtr tone = provider.Get("example_tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_DOUBLE_EQ(tone->Length(), 0.5);
  EXPECT_TRUE(provider.Has("example_anything"));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST(AudioClipProviderLanguagesTest, LanguagePlaceholderExpandsOverTheListedCodes) {
  testsupport::TempDir dir;
  // Each good code makes one entry: "cherche1_{lang}" becomes "cherche1_en" and "cherche1_cmn".
  // "{lang}_quiz_*" becomes one pattern per code, so "en_quiz_estce" matches "en_quiz_*". The code
  // with a slash is refused without losing the other two.
  testsupport::WriteFile(dir.Path() / "manifest.json", R"({
    "languages": ["en", "cmn", "bad/code"],
    "clips": { "cherche1_{lang}": 1.5, "{lang}_quiz_*": 0.5, "plain": 1 } })");
  LogCapture log;
  AudioClipProvider provider(dir.Str());
  EXPECT_TRUE(log.Contains("language \"bad/code\""));
  for (const char* key : {"cherche1_en", "cherche1_cmn", "en_quiz_estce", "cmn_quiz_x", "plain"})
    EXPECT_TRUE(provider.Has(key)) << key;
  // The raw "cherche1_{lang}" must not stay behind as a key of its own.
  for (const char* key : {"cherche1_fr", "cherche1_{lang}", "fr_quiz_estce", "cherche1_bad/code"})
    EXPECT_FALSE(provider.Has(key)) << key;
  ASSERT_NE(provider.Get("cherche1_cmn"), nullptr);
  EXPECT_DOUBLE_EQ(provider.Get("cherche1_cmn")->Length(), 1.5);

  // Without the list the placeholder entries are skipped, the others kept.
  testsupport::WriteFile(dir.Path() / "manifest.json", R"({"clips": {"a_{lang}": 1, "b": 1}})");
  LogCapture log2;
  provider.ReloadManifest();
  EXPECT_TRUE(log2.Contains("no \"languages\" list"));
  EXPECT_TRUE(provider.Has("b"));
  // The codes of the first manifest must not outlive the reload, or "a_en" would exist.
  EXPECT_FALSE(provider.Has("a_en"));
}

}  // namespace
}  // namespace plat
