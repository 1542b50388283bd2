// The music, ambiences, effects and animals' calls: every key the game plays for them is a clip
// made at build time (tools/audio_gen, content/audio/sounds.json, content/animals/animals.json),
// found in place of the manifest; none is a pure tone or silent; each is at its mixer group's
// loudness, as the spoken lines are at the voice's; loops close without a click; the calls of a
// world differ from one another; the animal table agrees with the fact sheets; and making them
// again after no change makes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/loudness_meter.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/file_util.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"


namespace {

namespace fs = std::filesystem;

// Both roots come from compile definitions. kContent holds the authored sources (recipes, worlds,
// animals, facts) and kGenerated the built clips, so a test that compares the two needs the audio
// build to have run first.
const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kGenerated = SAFARI_GENERATED_DIR;

// The third argument turns exceptions off: text that does not parse gives a discarded json value
// instead of a throw, so a broken file shows up at the first use of the result.
nlohmann::json ReadJson(const fs::path& path) {
  return nlohmann::json::parse(plat::ReadWholeFile(path.string()).value_or(""), nullptr, false);
}

// Parsed once, on the first call, and shared by reference between the tests. It is const, so
// indexing with [] needs a key that exists; where a key may be absent, use contains() or value().
const nlohmann::json& Recipes() {
  static const nlohmann::json recipes = ReadJson(kContent / "audio" / "sounds.json");
  return recipes;
}

// The effects the scene builders hand to their components, the menu music, the world music of
// every zone of every template, and the carousel cards' sounds.
std::set<std::string> KeysTheGamePlays() {
  // A set, because the zones and cards below can name the same key several times.
  std::set<std::string> keys = {"sfx_touch", "sfx_zoom",  "sfx_shutter", "sfx_page",  "sfx_drop",     "sfx_final",
                                "sfx_bad",   "sfx_light", "sfx_puzzle",  "sfx_piece", "sfx_applause", "sfx_klaxon", "musique_menu"};
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "worlds")) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json world = ReadJson(entry.path()).value("worldController", nlohmann::json::object());
    const std::string id = world.value("gameWorldID", std::string());
    // A json file without a world controller or a world id contributes no music key.
    if (id.empty()) continue;
    for (const char* zone : {"musicZoneGauche", "musicZoneCentre", "musicZoneDroite"}) {
      const std::string music = world.value(zone, std::string());
      // A zone without its own music uses the world's common key. For a world "dino", an empty
      // zone gives "dino_sound" and a zone "lac" gives "dino_sound_lac"; three empty zones end up
      // as one key.
      keys.insert(music.empty() ? id + "_sound" : id + "_sound_" + music);
    }
  }
  for (const auto& entry : fs::directory_iterator(kContent / "catalogue")) {
    if (entry.path().extension() != ".json") continue;
    for (const auto& card : ReadJson(entry.path()).value("worldMenus", nlohmann::json::array()))
      if (card.is_object() && !card.value("strSound", std::string()).empty()) keys.insert(card["strSound"].get<std::string>());
  }
  return keys;
}

// Takes channel 0 alone, not a mix of the channels, so the measurements made on the result ignore
// the others.
std::vector<float> Mono(const plat::AudioClip& clip) {
  std::vector<float> mono(static_cast<size_t>(clip.FrameCount()));
  for (int64_t i = 0; i < clip.FrameCount(); ++i) mono[static_cast<size_t>(i)] = clip.Sample(i, 0);
  return mono;
}

// In-place radix-2 transform: the values are first put in bit-reversed order, then merged in
// blocks of doubling length. The size must be a power of two; both callers pass fixed frames of
// 4096 or 2048.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // j follows i with its bits reversed, by adding one from the top bit downwards. With n = 8, i =
  // 1, 2, 3 gives j = 4, 2, 6.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j exchanges a pair once; without the test the second visit would undo
    // the first.
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each pass joins two half-length spectra into one of length len. wn steps through the roots of
  // unity by repeated multiplication, starting again at 1 for each block.
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1;
      for (size_t k = 0; k < len / 2; ++k, wn *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The share of the clip's energy (averaged power spectrum of Hann-windowed 4096-sample frames)
// that lies within 3 % of its strongest frequency: near 1 for a pure tone, far below for
// notes with overtones, noise or sweeps.
double StrongestPeakShare(const std::vector<float>& samples, int rate) {
  constexpr size_t kFrame = 4096;
  std::vector<double> power(kFrame / 2, 0.0);
  // Frames overlap by half. A clip shorter than one frame still gets one, padded with zeros; in a
  // longer clip a tail that does not fill a frame is left out. For 10000 samples the frames start
  // at 0, 2048 and 4096, and the samples from 8192 on are not measured.
  for (size_t at = 0; at + kFrame <= samples.size() || (at == 0 && !samples.empty()); at += kFrame / 2) {
    std::vector<std::complex<double>> frame(kFrame);
    for (size_t i = 0; i < kFrame; ++i) {
      // The window fades both ends of the frame to zero, so a tone that falls between two bins
      // stays in a narrow peak instead of spreading over the spectrum and lowering its share.
      const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
      frame[i] = at + i < samples.size() ? samples[at + i] * window : 0.0;
    }
    Fft(frame);
    // Bin 0 is skipped, so a constant offset in the samples counts neither as the peak nor in the
    // total.
    for (size_t k = 1; k < kFrame / 2; ++k) power[k] += std::norm(frame[k]);
    if (at + kFrame >= samples.size()) break;
  }
  const size_t peak = static_cast<size_t>(std::max_element(power.begin(), power.end()) - power.begin());
  double total = 0, near = 0;
  const double peakHz = static_cast<double>(peak) * rate / kFrame;
  for (size_t k = 1; k < power.size(); ++k) {
    total += power[k];
    // Two bins are added to the 3 % because the windowed peak is that wide on each side, which
    // matters at low pitches. At 32000 Hz a bin is 7.8 Hz, so a 440 Hz peak collects 13.2 + 15.6 =
    // 28.8 Hz either way.
    if (std::abs(static_cast<double>(k) * rate / kFrame - peakHz) <= peakHz * 0.03 + static_cast<double>(rate) / kFrame * 2)
      near += power[k];
  }
  // An empty or silent clip has no energy to divide by; it returns 1.0 and so fails the pure tone
  // check as well.
  return total > 0 ? near / total : 1.0;
}

// Clips must stay below this share. The test of the check itself keeps a sine above it and a note
// and noise below, so a new value has to hold there too.
constexpr double kPureToneShare = 0.9;

TEST(SoundsContent, EveryMusicAmbienceAndEffectKeyIsAMadeClipFoundBeforeTheManifest) {
  plat::AudioClipProvider sounds(plat::AudioClipProvider::DefaultFolder(), plat::AudioClipProvider::DefaultGeneratedFolders());
  const std::set<std::string> keys = KeysTheGamePlays();
  // Thirteen keys are written out in KeysTheGamePlays, so passing 20 proves that the scan of the
  // worlds and the catalogue found some as well.
  ASSERT_GT(keys.size(), 20u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Recipes()["clips"].contains(key)) << "no recipe in content/audio/sounds.json";
    const fs::path file = kGenerated / "sounds" / (key + ".wav");
    const plat::AudioClipPtr made = plat::WavFile::Read(file.string(), key);
    ASSERT_TRUE(made) << file << " was not made";
    const plat::AudioClipPtr found = sounds.Get(key);
    ASSERT_TRUE(found);
    // The frame count stands for the clip's identity: a lookup that fell through to another source
    // would normally return a clip of another length.
    EXPECT_EQ(found->FrameCount(), made->FrameCount()) << "the lookup found another clip than the made one";
    EXPECT_NE(found->Format(), plat::SampleFormat::Silent);
  }
}

TEST(SoundsContent, ThePureToneCheckTellsAToneFromRealSounds) {
  // A fixed sine, what the manifest's placeholders are, against a clarinet-like note and noise.
  constexpr int kRate = 32000;
  std::vector<float> sine(kRate), note(kRate), noise(kRate);
  uint32_t seed = 1;
  for (int i = 0; i < kRate; ++i) {
    const double t = static_cast<double>(i) / kRate;
    sine[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * t));
    // The partials have amplitudes 1, 0.7 and 0.5, hence energies 1, 0.49 and 0.25: the strongest
    // holds about 1 / 1.74 = 0.57 of the total, well under the limit.
    note[i] = static_cast<float>(0.3 * (std::sin(2 * std::numbers::pi * 220 * t) + 0.7 * std::sin(2 * std::numbers::pi * 660 * t) +
                                        0.5 * std::sin(2 * std::numbers::pi * 1100 * t)));
    // A fixed seed and 32-bit wrap-around give the same noise on every run; dividing by 2^32 and
    // subtracting 0.5 puts it between -0.5 and 0.5.
    seed = seed * 1664525u + 1013904223u;
    noise[i] = static_cast<float>(static_cast<double>(seed) / 4294967296.0 - 0.5);
  }
  EXPECT_GT(StrongestPeakShare(sine, kRate), kPureToneShare);
  EXPECT_LT(StrongestPeakShare(note, kRate), kPureToneShare);
  EXPECT_LT(StrongestPeakShare(noise, kRate), kPureToneShare);
}

TEST(SoundsContent, NoClipIsAPureToneSilentOrOffItsGroupsLoudness) {
  const nlohmann::json& groups = Recipes()["groups"];
  for (const auto& [key, recipe] : Recipes()["clips"].items()) {
    SCOPED_TRACE(key);
    const plat::AudioClipPtr clip = plat::WavFile::Read((kGenerated / "sounds" / (key + ".wav")).string(), key);
    ASSERT_TRUE(clip);
    const std::vector<float> samples = Mono(*clip);
    EXPECT_LT(StrongestPeakShare(samples, clip->SampleRate()), kPureToneShare) << "a pure tone";
    // The recipe's group sets both the target level and the allowed deviation, so a recipe must
    // name a group that exists in the same file.
    const nlohmann::json& group = groups[recipe.value("group", std::string())];
    const double lufs = plat::LoudnessMeter::IntegratedLufs(samples, clip->SampleRate());
    EXPECT_NEAR(lufs, group["lufs"].get<double>(), group["tolerance"].get<double>()) << "integrated loudness";
    // Music and ambience never drop out: every second of a loop sounds.
    if (recipe.contains("score") || recipe.value("loop", false)) {
      const std::vector<double> blocks = plat::LoudnessMeter::BlockLoudness(samples, clip->SampleRate(), 1.0);
      EXPECT_GT(*std::min_element(blocks.begin(), blocks.end()), -50.0) << "a silent second in a loop";
    }
  }
}

TEST(SoundsContent, LoopsCloseWithoutAClick) {
  for (const auto& [key, recipe] : Recipes()["clips"].items()) {
    if (!recipe.contains("score") && !recipe.value("loop", false)) continue;
    SCOPED_TRACE(key);
    const plat::AudioClipPtr clip = plat::WavFile::Read((kGenerated / "sounds" / (key + ".wav")).string(), key);
    ASSERT_TRUE(clip);
    const std::vector<float> s = Mono(*clip);
    ASSERT_GT(s.size(), 1000u);
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
    // Finds the 99.9th percentile of the steps between neighbouring samples without a full sort.
    // With 32000 steps the index is 31968, leaving 31 larger ones above it. Taking the maximum
    // instead would let one sharp attack inside the clip excuse a click at the seam.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
    const float ordinary = steps[steps.size() * 999 / 1000];
    // When the clip repeats, its first sample follows its last, so that jump must be no larger
    // than an ordinary step.
    EXPECT_LE(std::fabs(s.front() - s.back()), ordinary) << "the step from the end back to the start is a click";
  }
}

TEST(SoundsContent, SpokenLinesAreAtTheVoiceLoudness) {
  const nlohmann::json& voice = Recipes()["groups"]["Voice"];
  size_t measured = 0;
  for (const auto& entry : fs::directory_iterator(kGenerated / "voices")) {
    const std::string name = entry.path().filename().string();
    // One language is enough to hold the group's level; every line of it is measured.
    if (entry.path().extension() != ".wav" || !name.ends_with("_en.wav")) continue;
    const plat::AudioClipPtr clip = plat::WavFile::Read(entry.path().string());
    ASSERT_TRUE(clip) << name;
    EXPECT_NEAR(plat::LoudnessMeter::IntegratedLufs(*clip), voice["lufs"].get<double>(), voice["tolerance"].get<double>())
        << name;
    ++measured;
  }
  // Without a minimum count, a folder with no matching files would pass with nothing measured.
  EXPECT_GT(measured, 100u);
}

// ---- the animals' calls -------------------------------------------------------------------

// The shape of a sound's spectrum: the energy of 24 bands, a third of an octave apart from
// 63 Hz, in dB relative to the loudest band, and the clip's length; two calls that differ in
// pitch, colour or length are far apart.
struct CallPrint {
  // Levels in dB below the loudest band, from 0 down to -60, lowest band first.
  std::vector<double> bands;
  double seconds = 0;
};

// Unlike StrongestPeakShare, this pads the last frames with zeros and so covers the whole clip,
// including the end of a short call.
CallPrint PrintOf(const plat::AudioClip& clip) {
  const std::vector<float> samples = Mono(clip);
  const int rate = clip.SampleRate();
  constexpr size_t kFrame = 2048;
  std::vector<double> power(kFrame / 2, 0.0);
  for (size_t at = 0; at < samples.size(); at += kFrame / 2) {
    std::vector<std::complex<double>> frame(kFrame);
    for (size_t i = 0; i < kFrame; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
      frame[i] = at + i < samples.size() ? samples[at + i] * window : 0.0;
    }
    Fft(frame);
    for (size_t k = 1; k < kFrame / 2; ++k) power[k] += std::norm(frame[k]);
  }
  CallPrint print;
  print.seconds = clip.Length();
  for (int band = 0; band < 24; ++band) {
    // Each band starts where the previous one ends: band 0 runs from 63 to about 79 Hz, band 3
    // starts at 126 Hz, and band 23 ends at 63 * 2^8 = 16128 Hz.
    const double lo = 63.0 * std::pow(2.0, band / 3.0), hi = lo * std::pow(2.0, 1.0 / 3.0);
    // The tiny start value keeps the logarithm finite for a band that receives no energy.
    double sum = 1e-12;
    for (size_t k = 1; k < power.size(); ++k) {
      const double hz = static_cast<double>(k) * rate / kFrame;
      if (hz >= lo && hz < hi) sum += power[k];
    }
    print.bands.push_back(10 * std::log10(sum));
  }
  const double top = *std::max_element(print.bands.begin(), print.bands.end());
  // Measuring from the loudest band removes the overall volume, so the same call played louder
  // gives the same print. The floor at -60 dB keeps differences between practically silent bands
  // from counting.
  for (double& b : print.bands) b = std::max(b - top, -60.0);
  return print;
}

// RMS difference of the band levels (dB), plus 10 dB for each doubling of the length.
double CallDistance(const CallPrint& a, const CallPrint& b) {
  // Both prints need the same number of bands and a length above zero. With equal spectra, 1 s
  // against 2 s gives 10, but 1 s against 1.5 s gives only 5.8, which is below kMinCallDistance.
  double sum = 0;
  for (size_t i = 0; i < a.bands.size(); ++i) sum += (a.bands[i] - b.bands[i]) * (a.bands[i] - b.bands[i]);
  return std::sqrt(sum / static_cast<double>(a.bands.size())) + 10.0 * std::fabs(std::log2(a.seconds / b.seconds));
}

constexpr double kMinCallDistance = 6.0;

TEST(SoundsContent, EveryAnimalWithASoundHasItsOwnCallAndTheCallsOfAWorldDiffer) {
  const nlohmann::json table = ReadJson(kContent / "animals" / "animals.json");
  for (const auto& entry : fs::directory_iterator(kContent / "targets")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Collected anew for each targets file, so calls are compared within one file and not across
    // files.
    std::vector<std::pair<std::string, CallPrint>> prints;
    const nlohmann::json database = ReadJson(entry.path());
    for (const auto& target : database["dataAsArray"]) {
      const std::string id = target["id"].get<std::string>();
      const std::string world = target["gameWorldID"].get<std::string>();
      // An id is the world, an underscore and the animal's name; cutting world.size() + 1
      // characters leaves the name the table is keyed by. This runs before the hasSound test, so
      // silent animals need a record too.
      EXPECT_TRUE(table["worlds"][world].contains(id.substr(world.size() + 1))) << id << " is not in the animal table";
      if (!target.value("hasSound", false)) continue;
      const plat::AudioClipPtr clip = plat::WavFile::Read((kGenerated / "sounds" / (id + "1.wav")).string());
      ASSERT_TRUE(clip) << id << " has no call";
      EXPECT_LT(StrongestPeakShare(Mono(*clip), clip->SampleRate()), kPureToneShare) << id << ": a pure tone";
      prints.emplace_back(id, PrintOf(*clip));
    }
    ASSERT_GT(prints.size(), 10u);
    // j starts after i, so a pair is compared once and no call with itself.
    for (size_t i = 0; i < prints.size(); ++i)
      for (size_t j = i + 1; j < prints.size(); ++j)
        EXPECT_GE(CallDistance(prints[i].second, prints[j].second), kMinCallDistance)
            << prints[i].first << " and " << prints[j].first << " sound alike";
  }
}

TEST(SoundsContent, TheAnimalTableAgreesWithTheFactSheets) {
  // The fact sheets of content/facts, read as the build reads them (a temporary table that the
  // shipped database does not keep), against the sizes of the animal table.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kContent / "facts"))
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  // Directory order is unspecified; sorting runs the scripts in name order on every machine, which
  // matters when one uses a table that another creates.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files)
    ASSERT_EQ(sqlite3_exec(db, plat::ReadWholeFile(file.string()).value_or("").c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << file << ": " << sqlite3_errmsg(db);
  const nlohmann::json table = ReadJson(kContent / "animals" / "animals.json");
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT m.name, f.name, f.length_m FROM fiche f JOIN module m ON m.id = f.module_id", -1,
                               &rows, nullptr),
            SQLITE_OK);
  size_t sheets = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    // Copied into a string at once, because SQLite's text pointer is valid only until the next
    // step on the statement.
    const std::string world = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    SCOPED_TRACE(world + "_" + name);
    ++sheets;
    ASSERT_TRUE(table["worlds"][world].contains(name)) << "a fact sheet without a record in the animal table";
    // A sheet may leave its length empty; then only the presence of the animal's record is
    // checked.
    if (sqlite3_column_type(rows, 2) != SQLITE_NULL) {
      EXPECT_DOUBLE_EQ(table["worlds"][world][name]["length_m"].get<double>(), sqlite3_column_double(rows, 2));
    }
  }
  // The statement has to be finalized first, since sqlite3_close refuses to close a connection
  // that still has one open.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  // The exact count also catches a sheet that the join drops because its module is absent. It has
  // to be updated when sheets are added or removed.
  EXPECT_EQ(sheets, 120u);
}

// ---- the cache ----------------------------------------------------------------------------

std::string RunAudioGen(const fs::path& generated, const fs::path& sources, int* exitCode) {
  return testsupport::RunProgram({SAFARI_AUDIO_GEN, generated.string(), sources.string()}, exitCode);
}

TEST(SoundsContent, ARunWithoutChangesMakesNothingAndAChangedRecipeAloneIsMadeAgain) {
  testsupport::TempDir dir;
  const fs::path sources = dir.Path() / "audio";
  const fs::path generated = dir.Path() / "generated";
  fs::create_directories(sources);
  // pop is pasted in as raw JSON, so it can be a number or an array. The hiss recipe stays the
  // same in every step, which makes it the clip that must be kept.
  auto write = [&](const std::string& pop) {
    testsupport::WriteFile(sources / "sounds.json", R"({"rate": 16000, "soundfont": )" + Recipes()["soundfont"].dump() + R"(, "groups": {"Other": {"lufs": -20, "tolerance": 4}},
      "clips": {"pop": {"group": "Other", "length": 0.2, "layers": [{"kind": "tone", "hz": )" + pop +
                                                        R"(, "env": {"decay": 0.05}}]},
                "hiss": {"group": "Other", "length": 0.3, "layers": [{"kind": "noise", "color": "pink"}]}}})");
  };
  struct Step {
    std::string pop;
    const char* printed;  // the start of audio_gen's summary
  };
  // The steps share one output folder and depend on their order: the first fills it, the second
  // repeats the same recipes and keeps both clips, and the third changes pop alone, so one is made
  // and one kept.
  const std::vector<Step> steps = {{"600", "audio_gen: 2 clips made, 0 kept, 0 failed"},
                                   {"600", "audio_gen: 0 clips made, 2 kept, 0 failed"},
                                   {"[0, 700, 1, 300]", "audio_gen: 1 clips made, 1 kept, 0 failed"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pop);
    write(step.pop);
    // Starts at a value that is not success, so a run that never sets it fails the check.
    int exitCode = -1;
    const std::string printed = RunAudioGen(generated, sources, &exitCode);
    EXPECT_EQ(exitCode, 0) << printed;
    // rfind with position 0 tests for a prefix, so whatever the tool prints after the counts is
    // free to vary.
    EXPECT_EQ(printed.rfind(step.printed, 0), 0u) << printed;
    EXPECT_TRUE(fs::is_regular_file(generated / "sounds" / "pop.wav"));
  }
}

}  // namespace
