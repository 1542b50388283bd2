// audio_gen: makes the game's music, ambiences and sound effects from their sources in
// content/audio (sounds.json: the recipes; music/<score>.json: note data) into
// "<generated folder>/sounds/<key>.wav", where the sound lookup finds them before the
// placeholder clips of the audio manifest.
//
// Usage: audio_gen <generated folder> <content audio folder>
//
// sounds.json:
//   "rate"       sample rate of every clip (mono, 16-bit)
//   "soundfont"  candidate paths of the General MIDI soundfont, the first one present is used
//   "groups"     per mixer group, the integrated loudness its clips are brought to ("lufs")
//                and the tolerance the content tests allow around it
//   "ambiences"  named layer lists (recipe.h) that clips lay under their music
//   "calls"      per archetype of the animal table (../animals/animals.json), the recipe of the
//                call of every animal of that kind: "ref_m", "length", "gap", "layers"
//   "clips"      key -> { "group", "length", "layers", "loop", "crossfade", "seed",
//                         "score" (a music/<name>.json), "ambience" (a name), "ambienceDb" }
//                A clip with a score lasts one pass of it and loops seamlessly; a clip with
//                "loop" and no score has its end crossfaded into its start.
// Each animal's call is made for every sound key its target database (../targets/<world>.json)
// gives it: "<id>1" when it has a sound, "<id>1_<sound>" for each sound of its animations, and
// "<id>1_sound1" for the hint of an animal whose animation plays its sound; all hold its call,
// in the effects' group.
// Cache: "sounds/index.json" keeps, per key, the SHA-256 of everything that made the clip (its
// recipe, the ambience and score it uses, the rate, the soundfont's size and this tool's
// format); an unchanged key whose file is there is not made again. Clips of keys gone from
// the recipes are removed. A clip that fails is logged, left out of the index and makes the
// run exit with 1.
//
// Sections: reading the sources; the cache; making one clip; main.

#include <chrono>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/sha256.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/loudness_meter.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/file_util.h"
#include "tools/audio_gen/dsp.h"
#include "tools/audio_gen/recipe.h"
#include "tools/audio_gen/score.h"
#include "tools/clip_index/clip_index.h"

namespace fs = std::filesystem;
using namespace audiogen;

namespace {

// Raised whenever the way a clip is made changes, so every clip is made again.
constexpr const char* kFormat = "audio_gen 1";
constexpr double kPeakCeiling = 0.89;  // -1 dBFS

// ---- reading the sources -------------------------------------------------------------------

nlohmann::json ReadJson(const fs::path& path) {
  return nlohmann::json::parse(plat::ReadWholeFile(path.string()).value_or(""), nullptr, false);
}

bool ReadScore(const fs::path& folder, const std::string& name, Score& score, std::string& text, std::string* error) {
  const fs::path path = folder / "music" / (name + ".json");
  text = plat::ReadWholeFile(path.string()).value_or("");
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("tracks") || !root["tracks"].is_array()) {
    *error = path.string() + " is not a score (\"tempo\", \"beats\", \"tracks\")";
    return false;
  }
  score.tempo = root.value("tempo", 90.0);
  score.beats = root.value("beats", 16.0);
  if (!(score.tempo >= 20 && score.tempo <= 300) || !(score.beats > 0 && score.beats <= 512)) {
    *error = path.string() + ": tempo or beats out of range";
    return false;
  }
  for (const auto& t : root["tracks"]) {
    ScoreTrack track;
    track.program = t.value("program", 0);
    track.velocity = t.value("velocity", 80);
    const auto notes = ParseNotes(t.value("notes", std::string()), error);
    if (!notes) {
      *error = path.string() + ": " + *error;
      return false;
    }
    track.notes = *notes;
    score.tracks.push_back(std::move(track));
  }
  return true;
}

struct Sources {
  fs::path folder;
  int rate = 32000;
  std::string soundfont;
  nlohmann::json root;
};

std::string DigestOf(const Sources& sources, const std::string& key, const nlohmann::json& clip) {
  std::string made = std::string(kFormat) + "\n" + key + "\n" + std::to_string(sources.rate) + "\n" + clip.dump();
  const std::string group = clip.value("group", std::string());
  made += "\n" + sources.root.value("groups", nlohmann::json::object()).value(group, nlohmann::json()).dump();
  const std::string ambience = clip.value("ambience", std::string());
  if (!ambience.empty()) made += "\n" + sources.root.value("ambiences", nlohmann::json::object()).value(ambience, nlohmann::json()).dump();
  const std::string score = clip.value("score", std::string());
  if (!score.empty()) {
    made += "\n" + plat::ReadWholeFile((sources.folder / "music" / (score + ".json")).string()).value_or("");
    std::error_code ec;
    made += "\n" + sources.soundfont + "\n" + std::to_string(fs::file_size(sources.soundfont, ec));
  }
  plat::Sha256 sha;
  sha.Update(made.data(), made.size());
  return sha.FinishHex();
}

// ---- making one clip -----------------------------------------------------------------------

bool Finish(const Sources& sources, const std::string& key, const std::string& group, Buffer& samples, const fs::path& out,
            std::string* error);

bool Make(const Sources& sources, Synth& synth, const std::string& key, const nlohmann::json& clip, const fs::path& out,
          std::string* error) {
  const int rate = sources.rate;
  RecipeRenderer renderer(synth, rate);
  const uint64_t seed = clip.value("seed", static_cast<uint64_t>(std::hash<std::string>{}(key) & 0xffffffu));
  Buffer samples;
  const std::string scoreName = clip.value("score", std::string());
  const bool loop = clip.value("loop", !scoreName.empty());
  const double crossfade = clip.value("crossfade", 1.0);
  double length = clip.value("length", 1.0);
  if (!scoreName.empty()) {
    Score score;
    std::string text;
    if (!ReadScore(sources.folder, scoreName, score, text, error)) return false;
    samples = synth.RenderLoop(score);
    length = static_cast<double>(samples.size()) / rate;
  }
  // The clip's own layers, then the ambience under them; a loop is made a crossfade longer
  // and closed on itself.
  const double made = loop && scoreName.empty() ? length + crossfade : length;
  Buffer layers;
  if (clip.contains("layers") && !renderer.Render(clip["layers"], made, seed, layers, error)) return false;
  if (loop && scoreName.empty()) layers = CloseLoop(layers, rate, crossfade);
  AddInto(samples, layers, 0, 1.0f);
  const std::string ambienceName = clip.value("ambience", std::string());
  if (!ambienceName.empty()) {
    const auto ambiences = sources.root.find("ambiences");
    if (ambiences == sources.root.end() || !ambiences->contains(ambienceName)) {
      *error = "unknown ambience \"" + ambienceName + "\"";
      return false;
    }
    Buffer ambience;
    if (!renderer.Render((*ambiences)[ambienceName]["layers"], length + crossfade, seed + 1, ambience, error)) return false;
    ambience = CloseLoop(ambience, rate, crossfade);
    // Under music, the ambience sits "ambienceDb" below the music's loudness.
    double ambienceGain = 1.0;
    const double musicLufs = plat::LoudnessMeter::IntegratedLufs(samples, rate);
    const double ambienceLufs = plat::LoudnessMeter::IntegratedLufs(ambience, rate);
    if (musicLufs > plat::LoudnessMeter::kSilence && ambienceLufs > plat::LoudnessMeter::kSilence)
      ambienceGain = std::pow(10.0, (musicLufs + clip.value("ambienceDb", -6.0) - ambienceLufs) / 20.0);
    AddInto(samples, ambience, 0, static_cast<float>(ambienceGain));
  }
  samples.resize(static_cast<size_t>(length * rate), 0.0f);
  if (!loop) FadeEnds(samples, rate, 0.003);

  return Finish(sources, key, clip.value("group", std::string()), samples, out, error);
}

// ---- the animals' calls ---------------------------------------------------------------------

struct Call {
  std::string key;
  nlohmann::json recipe;  // the archetype's
  nlohmann::json animal;  // the animal's record in the table
};

// Every call key of every target, with what makes it; false (logged) when an animal with a
// sound has no record or no recipe for its kind.
bool CollectCalls(const Sources& sources, std::vector<Call>& calls) {
  const fs::path content = sources.folder.parent_path();
  const nlohmann::json table = ReadJson(content / "animals" / "animals.json");
  const nlohmann::json recipes = sources.root.value("calls", nlohmann::json::object());
  if (!table.is_object() || !table.contains("worlds")) {
    std::fprintf(stderr, "audio_gen: %s is not the animal table\n", (content / "animals" / "animals.json").string().c_str());
    return false;
  }
  bool ok = true;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(content / "targets", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    for (const auto& target : ReadJson(file).value("dataAsArray", nlohmann::json::array())) {
      if (!target.is_object() || !target.value("hasSound", false)) continue;
      const std::string id = target.value("id", std::string());
      const std::string world = target.value("gameWorldID", std::string());
      const std::string name = id.size() > world.size() + 1 ? id.substr(world.size() + 1) : std::string();
      const nlohmann::json animal = table["worlds"].value(world, nlohmann::json::object()).value(name, nlohmann::json());
      const std::string archetype = animal.is_object() ? animal.value("archetype", std::string()) : std::string();
      if (!recipes.contains(archetype)) {
        std::fprintf(stderr, "audio_gen: %s: no record in the animal table or no call for its kind \"%s\"\n", id.c_str(),
                     archetype.c_str());
        ok = false;
        continue;
      }
      std::set<std::string> keys = {id + "1"};
      for (const auto& animation : target.value("animations", nlohmann::json::array()))
        if (animation.is_object() && !animation.value("sound", std::string()).empty())
          keys.insert(id + "1_" + animation["sound"].get<std::string>());
      if (target.value("isSoundSynchroWithAnimation", false) && !target.value("isSimultaneousSounds", false))
        keys.insert(id + "1_sound1");
      // What the call depends on: the kind, the size and the call's own tuning.
      const nlohmann::json voice = {{"archetype", archetype}, {"length_m", animal.value("length_m", nlohmann::json())},
                                    {"call", animal.value("call", nlohmann::json::object())}};
      for (const std::string& key : keys) calls.push_back({key, recipes[archetype], voice});
    }
  }
  return ok;
}

// The call: the archetype's recipe at the pitch the animal's size gives, said "syllables" times.
bool MakeCall(const Sources& sources, Synth& synth, const Call& call, Buffer& samples, std::string* error) {
  const int rate = sources.rate;
  RecipeRenderer renderer(synth, rate);
  const double refLength = call.recipe.value("ref_m", 1.0);
  const double length = call.animal.value("length_m", refLength);
  const nlohmann::json tuning = call.animal.value("call", nlohmann::json::object());
  const double pitch = tuning.value("pitch", 1.0) * std::clamp(std::pow(refLength / std::max(length, 0.05), 0.4), 0.35, 3.0);
  const int syllables = std::clamp(tuning.value("syllables", 1), 1, 6);
  const double syllable = call.recipe.value("length", 0.5);
  const double gap = call.recipe.value("gap", 0.15);
  const auto seed = static_cast<uint64_t>(std::hash<std::string>{}(call.animal.dump()) & 0xffffffu);
  samples.clear();
  for (int i = 0; i < syllables; ++i) {
    Buffer one;
    if (!renderer.Render(call.recipe["layers"], syllable, seed + static_cast<uint64_t>(i), one, error, pitch * (1.0 - 0.05 * i)))
      return false;
    AddInto(samples, one, static_cast<int64_t>(i * (syllable + gap) * rate), 1.0f);
  }
  return true;
}

// ---- writing a clip ------------------------------------------------------------------------

// Brings the samples to the group's loudness (the peak kept under the ceiling) and writes them.
bool Finish(const Sources& sources, const std::string& key, const std::string& group, Buffer& samples, const fs::path& out,
            std::string* error) {
  const int rate = sources.rate;
  const nlohmann::json target = sources.root.value("groups", nlohmann::json::object()).value(group, nlohmann::json());
  if (!target.is_object() || !target.contains("lufs")) {
    *error = "no loudness target for group \"" + group + "\"";
    return false;
  }
  const double lufs = plat::LoudnessMeter::IntegratedLufs(samples, rate);
  if (lufs <= plat::LoudnessMeter::kSilence) {
    *error = "the recipe makes silence";
    return false;
  }
  double gain = std::pow(10.0, (target["lufs"].get<double>() - lufs) / 20.0);
  const double peak = Peak(samples) * gain;
  if (peak > kPeakCeiling) gain *= kPeakCeiling / peak;
  Scale(samples, gain);
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) pcm[i] = plat::AudioClip::FloatToInt16(samples[i]);
  plat::AudioClipPtr result = plat::AudioClip::FromInt16(key, rate, 1, std::move(pcm));
  if (!result || !plat::WavFile::Write((out / (key + ".wav")).string(), *result)) {
    *error = "cannot write its file";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: audio_gen <generated folder> <content audio folder>\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const fs::path out = fs::path(argv[1]) / "sounds";
  Sources sources;
  sources.folder = argv[2];
  sources.root = ReadJson(sources.folder / "sounds.json");
  if (!sources.root.is_object() || !sources.root.contains("clips") || !sources.root["clips"].is_object() ||
      !sources.root.contains("groups")) {
    std::fprintf(stderr, "audio_gen: %s is not a sound recipe file (\"groups\", \"clips\")\n",
                 (sources.folder / "sounds.json").string().c_str());
    return 1;
  }
  sources.rate = sources.root.value("rate", 32000);
  std::error_code ec;
  for (const auto& candidate : sources.root.value("soundfont", nlohmann::json::array()))
    if (candidate.is_string() && fs::is_regular_file(candidate.get<std::string>(), ec)) {
      sources.soundfont = candidate.get<std::string>();
      break;
    }
  const ClipIndex cache(out, kFormat);

  // Every clip to have: its key, its digest and how it is made.
  struct Job {
    std::string key;
    std::string digest;
    std::function<bool(Synth&, std::string*)> make;
  };
  std::vector<Job> jobs;
  int failures = 0;
  for (const auto& [key, clip] : sources.root["clips"].items()) {
    if (!plat::AudioClipProvider::IsSafeKey(key) || key.find('/') != std::string::npos || !clip.is_object()) {
      std::fprintf(stderr, "audio_gen: clip \"%s\" skipped (bad key or recipe)\n", key.c_str());
      ++failures;
      continue;
    }
    jobs.push_back({key, DigestOf(sources, key, clip), [&sources, &out, key, clip](Synth& synth, std::string* error) {
                      return Make(sources, synth, key, clip, out, error);
                    }});
  }
  std::vector<Call> calls;
  if (sources.root.contains("calls") && !CollectCalls(sources, calls)) ++failures;
  for (const Call& call : calls) {
    plat::Sha256 sha;
    const std::string made = std::string(kFormat) + "\ncall\n" + std::to_string(sources.rate) + "\n" + call.recipe.dump() +
                             "\n" + call.animal.dump() + "\n" + sources.root["groups"].value("Other", nlohmann::json()).dump();
    sha.Update(made.data(), made.size());
    jobs.push_back({call.key, sha.FinishHex(), [&sources, &out, call](Synth& synth, std::string* error) {
                      Buffer samples;
                      return MakeCall(sources, synth, call, samples, error) &&
                             Finish(sources, call.key, "Other", samples, out, error);
                    }});
  }

  std::map<std::string, std::string> done;
  Synth synth;
  bool synthOpen = false;
  size_t made = 0;
  for (const Job& job : jobs) {
    if (cache.IsCurrent(job.key, job.digest)) {
      done[job.key] = job.digest;
      continue;
    }
    if (!synthOpen) {
      if (sources.soundfont.empty() || !synth.Open(sources.soundfont, sources.rate)) {
        std::fprintf(stderr, "audio_gen: no General MIDI soundfont found (Debian package fluid-soundfont-gm)\n");
        return 1;
      }
      synthOpen = true;
    }
    std::string error;
    if (job.make(synth, &error)) {
      done[job.key] = job.digest;
      ++made;
    } else {
      std::fprintf(stderr, "audio_gen: %s: %s\n", job.key.c_str(), error.c_str());
      ++failures;
    }
  }
  // Clips of keys no longer in the recipes go.
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".wav" && !done.contains(stem) &&
        std::none_of(jobs.begin(), jobs.end(), [&stem](const Job& job) { return job.key == stem; }))
      fs::remove(entry.path(), ec);
  }
  if (!cache.Write(done, false)) ++failures;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("audio_gen: %zu clips made, %zu kept, %d failed, %.2f s\n", made, done.size() - made, failures, seconds);
  return failures == 0 ? 0 : 1;
}
