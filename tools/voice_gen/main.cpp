// voice_gen: speaks every line of the voice texts (content/voices/<language>.json) with
// espeak-ng into "<generated folder>/voices/<key>.wav", at one loudness (loudness.h), where the
// sound lookup finds them before the placeholder clips of the audio manifest.
//
// Usage: voice_gen <generated folder> <voice texts folder> [--jobs N]
//
// A voice text file: { "voice": { "espeak": "fr", "pitch": 62, "rate": 135 },
//                      "lines": { "cherche1_fr": "Trouve", ... } }.
// Cache: "voices/index.json" keeps, per key, the SHA-256 of what made its clip (the text, the
// voice settings and the gain step); a key whose digest is unchanged and whose file is there is
// not spoken again, so a rebuild without changes speaks nothing. Clips of keys gone from the
// texts are removed. A line that fails is logged, left out of the index (so the next run tries
// again) and makes the run exit with 1; the others are still written.
//
// Sections: reading the texts; the cache; speaking (one espeak-ng per thread, several threads); the index.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/sha256.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/file_util.h"
#include "tools/clip_index/clip_index.h"
#include "tools/voice_gen/espeak_process.h"
#include "tools/voice_gen/loudness.h"

namespace fs = std::filesystem;
using voicegen::EspeakProcess;
using voicegen::Loudness;
using voicegen::VoiceSettings;

namespace {

// Raised whenever the way a clip is made changes, so every clip is spoken again.
constexpr const char* kFormat = "voice_gen 2";

struct Line {
  std::string key;
  std::string text;
  VoiceSettings settings;
  std::string digest;
};

// ---- reading the texts ---------------------------------------------------------------------

bool ReadTexts(const fs::path& folder, std::vector<Line>& lines) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec || files.empty()) {
    std::fprintf(stderr, "voice_gen: no voice texts in %s\n", folder.string().c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const fs::path& file : files) {
    const auto text = plat::ReadWholeFile(file.string());
    const nlohmann::json root = nlohmann::json::parse(text.value_or(""), nullptr, false);
    const auto voice = root.is_object() ? root.find("voice") : root.end();
    const auto entries = root.is_object() ? root.find("lines") : root.end();
    if (!root.is_object() || voice == root.end() || !voice->is_object() || entries == root.end() ||
        !entries->is_object()) {
      std::fprintf(stderr, "voice_gen: %s is not a voice text file (\"voice\" and \"lines\")\n", file.string().c_str());
      ok = false;
      continue;
    }
    VoiceSettings settings;
    settings.voice = voice->value("espeak", std::string());
    settings.pitch = std::clamp(voice->value("pitch", 50), 0, 99);
    settings.rate = std::clamp(voice->value("rate", 150), 80, 450);
    if (settings.voice.empty()) {
      std::fprintf(stderr, "voice_gen: %s names no espeak voice\n", file.string().c_str());
      ok = false;
      continue;
    }
    for (const auto& [key, value] : entries->items()) {
      if (!value.is_string() || value.get<std::string>().empty() || !plat::AudioClipProvider::IsSafeKey(key) || key.find('/') != std::string::npos) {
        std::fprintf(stderr, "voice_gen: %s: line \"%s\" skipped (empty text or bad key)\n", file.string().c_str(),
                     key.c_str());
        ok = false;
        continue;
      }
      lines.push_back({key, value.get<std::string>(), settings, {}});
    }
  }
  return ok;
}

// ---- the cache -----------------------------------------------------------------------------

std::string DigestOf(const Line& line) {
  plat::Sha256 sha;
  const std::string made = std::string(kFormat) + "\n" + line.settings.voice + "\n" + std::to_string(line.settings.pitch) +
                           "\n" + std::to_string(line.settings.rate) + "\n" + std::to_string(Loudness::kTargetRms) +
                           "\n" + std::to_string(Loudness::kPeakCeiling) + "\n" + line.text;
  sha.Update(made.data(), made.size());
  return sha.FinishHex();
}

// ---- speaking ------------------------------------------------------------------------------

// The samples without the silence espeak-ng leaves around the speech, keeping a short lead-in
// and a longer tail so that chained lines still breathe. `perSecond` is the rate times channels.
std::vector<int16_t> TrimSilence(std::span<const int16_t> samples, int perSecond) {
  constexpr int kThreshold = 160;  // -46 dBFS
  size_t first = 0;
  while (first < samples.size() && std::abs(samples[first]) <= kThreshold) ++first;
  size_t last = samples.size();
  while (last > first && std::abs(samples[last - 1]) <= kThreshold) --last;
  if (first >= last) return {samples.begin(), samples.end()};
  const size_t lead = static_cast<size_t>(perSecond) / 25;   // 40 ms
  const size_t tail = static_cast<size_t>(perSecond) / 8;    // 125 ms
  const size_t begin = first > lead ? first - lead : 0;
  const size_t end = std::min(samples.size(), last + tail);
  return {samples.begin() + static_cast<std::ptrdiff_t>(begin), samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

// The espeak-ng file read back, brought to one loudness and written as the key's clip.
bool Finish(const Line& line, const fs::path& spoken, const fs::path& target) {
  plat::AudioClipPtr clip = plat::WavFile::Read(spoken.string(), line.key);
  if (!clip || clip->Int16Samples().empty()) {
    std::fprintf(stderr, "voice_gen: %s: espeak-ng wrote no speech\n", line.key.c_str());
    return false;
  }
  std::vector<int16_t> samples = TrimSilence(clip->Int16Samples(), clip->SampleRate() * clip->Channels());
  Loudness::Normalise(samples);
  plat::AudioClipPtr loud = plat::AudioClip::FromInt16(line.key, clip->SampleRate(), clip->Channels(), std::move(samples));
  return loud && plat::WavFile::Write(target.string(), *loud);
}

// One line: its text handed over in a file, espeak-ng run and waited for, its clip finished.
bool SpeakOne(const Line& line, const fs::path& work, size_t serial, const fs::path& out) {
  const fs::path textFile = work / (std::to_string(serial) + ".txt");
  const fs::path spokenFile = work / (std::to_string(serial) + ".wav");
  {
    std::ofstream text(textFile, std::ios::binary | std::ios::trunc);
    text << line.text;
    if (!text) {
      std::fprintf(stderr, "voice_gen: %s: cannot write its text\n", line.key.c_str());
      return false;
    }
  }
  EspeakProcess process;
  std::string error;
  bool ok = process.Start(line.settings, textFile.string(), spokenFile.string(), &error);
  if (!ok) std::fprintf(stderr, "voice_gen: %s: %s\n", line.key.c_str(), error.c_str());
  if (ok) {
    process.Wait();
    ok = process.Succeeded() && Finish(line, spokenFile, out / (line.key + ".wav"));
    if (!ok) std::fprintf(stderr, "voice_gen: %s: not spoken\n", line.key.c_str());
  }
  std::error_code ec;
  fs::remove(textFile, ec);
  fs::remove(spokenFile, ec);
  return ok;
}

// Speaks the lines on `jobs` threads, each running one espeak-ng at a time; the keys spoken
// well go to `done`. Returns the number of failures.
int Speak(const std::vector<const Line*>& todo, const fs::path& out, int jobs, std::map<std::string, std::string>& done) {
  if (todo.empty()) return 0;
  const fs::path work = out / "spoken.tmp";
  std::error_code ec;
  fs::create_directories(work, ec);
  std::vector<char> spoken(todo.size(), 0);
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs; ++t) {
    threads.emplace_back([&] {
      for (size_t i = next++; i < todo.size(); i = next++) spoken[i] = SpeakOne(*todo[i], work, i, out) ? 1 : 0;
    });
  }
  for (std::thread& thread : threads) thread.join();
  fs::remove_all(work, ec);
  int failures = 0;
  for (size_t i = 0; i < todo.size(); ++i) {
    if (spoken[i])
      done[todo[i]->key] = todo[i]->digest;
    else
      ++failures;
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: voice_gen <generated folder> <voice texts folder> [--jobs N]\n");
    return 2;
  }
  const fs::path out = fs::path(argv[1]) / "voices";
  const fs::path texts = argv[2];
  int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  for (int i = 3; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--jobs") jobs = std::clamp(std::atoi(argv[i + 1]), 1, 64);

  const auto start = std::chrono::steady_clock::now();
  std::vector<Line> lines;
  bool ok = ReadTexts(texts, lines);
  for (Line& line : lines) line.digest = DigestOf(line);

  std::error_code ec;
  const ClipIndex cache(out, kFormat);
  std::map<std::string, std::string> done;
  std::vector<const Line*> todo;
  for (const Line& line : lines) {
    if (cache.IsCurrent(line.key, line.digest))
      done[line.key] = line.digest;
    else
      todo.push_back(&line);
  }
  const size_t kept = done.size();
  int failures = 0;
  if (!todo.empty() && !EspeakProcess::IsInstalled()) {
    // Nothing could be spoken: say so once (the Debian package is espeak-ng).
    std::fprintf(stderr, "voice_gen: %s is not installed (Debian package espeak-ng); %zu lines not spoken\n",
                 EspeakProcess::kProgram, todo.size());
    failures = static_cast<int>(todo.size());
  } else {
    failures = Speak(todo, out, jobs, done);
  }

  // Clips of keys no longer in the texts.
  size_t removed = 0;
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string key = entry.path().stem().string();
    if (std::none_of(lines.begin(), lines.end(), [&](const Line& l) { return l.key == key; })) {
      fs::remove(entry.path(), ec);
      ++removed;
    }
  }

  if (!cache.Write(done, true)) {
    std::fprintf(stderr, "voice_gen: cannot write %s\n", cache.Path().string().c_str());
    ok = false;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("voice_gen: %zu spoken, %zu kept, %zu removed, %d failed in %.2f s (%d at once)\n",
              done.size() - kept, kept, removed, failures, seconds, jobs);
  return ok && failures == 0 ? 0 : 1;
}
