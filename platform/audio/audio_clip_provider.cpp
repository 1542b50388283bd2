/*
 * Turns a sound key into a clip by trying a content file, then a generated file, then a manifest
 * declaration that is synthesised. ReloadManifest runs at construction and fills two tables, exact
 * names and prefix patterns, which FindDeclared searches for both Get and Has. Each key passes
 * IsSafeKey before it becomes part of a path. Get stores what it makes in a cache, and reloading
 * the manifest empties that cache along with the tables.
 */
#include "platform/audio/audio_clip_provider.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace plat {
namespace {

constexpr float kMinToneHz = 20.0f;
constexpr float kMaxToneHz = 10000.0f;
// At kSynthRate this is 0.01 * 24000 = 240 frames of fade at each end of a tone.
constexpr double kRampSeconds = 0.01;
constexpr std::string_view kLanguagePlaceholder = "{lang}";

bool IsFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a failed file query return false instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

AudioClipProvider::AudioClipProvider(std::string folder, std::string voiceFolder)
    : AudioClipProvider(std::move(folder), voiceFolder.empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{std::move(voiceFolder)}) {}

AudioClipProvider::AudioClipProvider(std::string folder, std::vector<std::string> generatedFolders)
    : _folder(std::move(folder)), _generatedFolders(std::move(generatedFolders)) {
  // An empty folder name would otherwise turn into the path "/K.wav", at the root of the file
  // system.
  std::erase(_generatedFolders, std::string());
  ReloadManifest();
}

std::vector<std::string> AudioClipProvider::DefaultGeneratedFolders() {
  // Order matters: GeneratedPath takes the first folder that holds the file, so a sound wins over
  // a voice line with the same key.
  return {DefaultSoundFolder(), DefaultVoiceFolder()};
}

std::string AudioClipProvider::DefaultFolder() { return Paths::ContentPath() + "/audio"; }
std::string AudioClipProvider::DefaultVoiceFolder() { return Paths::GeneratedPath() + "/voices"; }
std::string AudioClipProvider::DefaultSoundFolder() { return Paths::GeneratedPath() + "/sounds"; }

// Walks the key one '/'-separated segment at a time. "voices/hello.1" passes, while "../x", "/x"
// and "a//b" fail on a ".." or empty segment. Backslash and colon are outside the accepted
// characters.
bool AudioClipProvider::IsSafeKey(std::string_view key) {
  if (key.empty()) return false;
  size_t start = 0;
  // The "<=" gives a key ending in '/' one more pass, with an empty segment, so "voices/" is
  // refused.
  while (start <= key.size()) {
    size_t slash = key.find('/', start);
    std::string_view segment =
        key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

void AudioClipProvider::ReloadManifest() {
  // Everything is emptied before reading, so each early return below leaves no declared clips from
  // the previous manifest. Clearing _reportedMissing lets a key that is still missing be logged
  // again.
  _exact.clear();
  _patterns.clear();
  _cache.clear();
  _reportedMissing.clear();

  std::string path = _folder + "/manifest.json";
  if (!IsFile(path)) {
    Log::Info("AudioClipProvider: no manifest at " + path);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error yields a discarded value, tested next.
  nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("AudioClipProvider: " + path + " is not a JSON object");
    return;
  }
  auto clips = root.find("clips");
  if (clips == root.end() || !clips->is_object()) {
    Log::Error("AudioClipProvider: " + path + " has no \"clips\" object");
    return;
  }

  // Names holding "{lang}" stand for one entry per code of the "languages" list.
  std::vector<std::string> languages;
  if (auto list = root.find("languages"); list != root.end()) {
    if (!list->is_array()) Log::Warning("AudioClipProvider: \"languages\" of " + path + " is not a list; ignored");
    // A "languages" value that is not a list is replaced by an empty array, so the loop does
    // nothing.
    for (const auto& code : list->is_array() ? *list : nlohmann::json::array()) {
      // IsSafeKey accepts several segments, so the '/' test is what limits a code to one.
      if (code.is_string() && IsSafeKey(code.get<std::string>()) && code.get<std::string>().find('/') == std::string::npos)
        languages.push_back(code.get<std::string>());
      else
        Log::Warning("AudioClipProvider: language " + code.dump() + " of " + path + " skipped");
    }
  }
  // The pointers refer to values inside root, which must stay alive and unchanged until the loop
  // over entries is done. Expanded names share one value.
  std::vector<std::pair<std::string, const nlohmann::json*>> entries;
  for (const auto& [name, value] : clips->items()) {
    if (name.find(kLanguagePlaceholder) == std::string::npos) {
      entries.emplace_back(name, &value);
      continue;
    }
    if (languages.empty())
      Log::Warning("AudioClipProvider: manifest entry \"" + name + "\" skipped (no \"languages\" list)");
    // With codes "en" and "fr", "cherche1_{lang}" becomes "cherche1_en" and "cherche1_fr". The
    // search resumes after the inserted code, so a name with several placeholders has each one
    // replaced.
    for (const std::string& code : languages) {
      std::string expanded = name;
      for (size_t at = expanded.find(kLanguagePlaceholder); at != std::string::npos;
           at = expanded.find(kLanguagePlaceholder, at + code.size()))
        expanded.replace(at, kLanguagePlaceholder.size(), code);
      entries.emplace_back(std::move(expanded), &value);
    }
  }

  for (const auto& [name, valuePtr] : entries) {
    const nlohmann::json& value = *valuePtr;
    Declared declared;
    bool ok = false;
    if (value.is_number()) {
      declared.length = value.get<double>();
      ok = true;
    } else if (value.is_object()) {
      auto length = value.find("length");
      auto tone = value.find("tone");
      // "length" is required in the object form; "tone" may be absent but must be a number when
      // present.
      ok = length != value.end() && length->is_number() &&
           (tone == value.end() || tone->is_number());
      if (ok) {
        declared.length = length->get<double>();
        if (tone != value.end()) declared.toneHz = tone->get<float>();
      }
    }
    ok = ok && std::isfinite(declared.length) && declared.length > 0.0 &&
         declared.length <= kMaxManifestLength;
    // An explicit tone of 0 is accepted and means silence, like an absent one.
    if (ok && declared.toneHz != 0.0f && !(declared.toneHz >= kMinToneHz && declared.toneHz <= kMaxToneHz))
      ok = false;
    size_t star = name.find('*');
    // For "dino_*" the star is at index 5 of 6 characters, so the stem is "dino_". A star anywhere
    // else fails the check below.
    bool pattern = star == name.size() - 1;
    std::string stem = pattern ? name.substr(0, star) : name;
    if (ok && star != std::string::npos && !pattern) ok = false;  // '*' only at the end
    // A pattern's prefix may end anywhere in a key ("dino_", "voices/"), so check it as one.
    if (ok && !(pattern ? stem.empty() || IsSafeKey(stem + "x") : IsSafeKey(stem))) ok = false;
    if (!ok) {
      Log::Warning("AudioClipProvider: manifest entry \"" + name + "\" skipped (bad name, length or tone)");
      continue;
    }
    if (pattern)
      _patterns.emplace_back(stem, declared);
    else
      _exact.emplace(stem, declared);
  }
  // FindDeclared stops at the first match, so this order makes the longest prefix win:
  // "dino_roar*" is tried before "dino_*", and "*" comes last. The stable sort keeps entry order
  // among equal lengths.
  std::stable_sort(_patterns.begin(), _patterns.end(), [](const auto& a, const auto& b) {
    return a.first.size() > b.first.size();
  });
}

// The returned pointer refers into the tables and is valid only until the next ReloadManifest.
const AudioClipProvider::Declared* AudioClipProvider::FindDeclared(std::string_view key) const {
  if (auto it = _exact.find(key); it != _exact.end()) return &it->second;
  for (const auto& [prefix, declared] : _patterns)
    if (key.starts_with(prefix)) return &declared;
  return nullptr;
}

std::string AudioClipProvider::FilePath(std::string_view key) const {
  return _folder + "/" + std::string(key) + ".wav";
}

std::string AudioClipProvider::GeneratedPath(std::string_view key) const {
  for (const std::string& folder : _generatedFolders) {
    std::string path = folder + "/" + std::string(key) + ".wav";
    if (IsFile(path)) return path;
  }
  return {};
}

bool AudioClipProvider::Has(std::string_view key) const {
  if (!IsSafeKey(key)) return false;
  // Looks in the same places as Get, but judges by file presence and declarations alone and leaves
  // the cache untouched.
  return IsFile(FilePath(key)) || !GeneratedPath(key).empty() || FindDeclared(key) != nullptr;
}

AudioClipPtr AudioClipProvider::Get(std::string_view key) {
  if (!IsSafeKey(key)) {
    Log::Warning("AudioClipProvider: unsafe sound key \"" + std::string(key) + "\" refused");
    return nullptr;
  }
  std::string name(key);
  // A cached clip is returned without looking at the disk, so a changed file is noticed only after
  // ClearCache or ReloadManifest.
  if (auto it = _cache.find(name); it != _cache.end()) return it->second;

  AudioClipPtr clip;
  std::string path = FilePath(key);
  if (IsFile(path)) {
    clip = WavFile::Read(path, name);
    if (!clip) Log::Warning("AudioClipProvider: " + path + " is unreadable, trying the manifest");
  }
  // Each stage runs only while clip is still null, so an unreadable file falls through to the next
  // source.
  if (!clip) {
    const std::string made = GeneratedPath(key);
    if (!made.empty()) {
      clip = WavFile::Read(made, name);
      if (!clip) Log::Warning("AudioClipProvider: " + made + " is unreadable, trying the manifest");
    }
  }
  if (!clip) {
    if (const Declared* declared = FindDeclared(key)) clip = Synthesise(name, *declared);
  }
  if (!clip) {
    // insert reports true only the first time, which limits the warning to one per key. The miss
    // itself is not cached, so a file added later is found by the next call.
    if (_reportedMissing.insert(name).second)
      Log::Warning("AudioClipProvider: no sound for key \"" + name + "\"");
    return nullptr;
  }
  _cache.emplace(name, clip);
  return clip;
}

AudioClipPtr AudioClipProvider::Synthesise(const std::string& key, const Declared& declared) {
  // A length of 1.5 s gives 36000 frames; the manifest limit of 600 s caps this at 14400000.
  auto frames = static_cast<int64_t>(std::llround(declared.length * kSynthRate));
  if (declared.toneHz == 0.0f) return AudioClip::Silent(key, kSynthRate, 1, frames);

  std::vector<int16_t> samples(static_cast<size_t>(frames));
  const double ramp = kRampSeconds * kSynthRate;
  for (int64_t i = 0; i < frames; ++i) {
    // Rises from 0 over the first 240 frames and falls back to 0 on the last one, which avoids
    // clicks at the ends. Frame 120 of a long tone has envelope 0.5; a tone too short for both
    // ramps peaks below 1.
    double envelope = std::min({1.0, static_cast<double>(i) / ramp,
                                static_cast<double>(frames - 1 - i) / ramp});
    // Computed from the frame index instead of being accumulated, so rounding errors do not build
    // up over a long tone.
    double phase = 2.0 * std::numbers::pi * declared.toneHz * static_cast<double>(i) / kSynthRate;
    samples[static_cast<size_t>(i)] =
        AudioClip::FloatToInt16(static_cast<float>(kToneAmplitude * envelope * std::sin(phase)));
  }
  return AudioClip::FromInt16(key, kSynthRate, 1, std::move(samples));
}

}  // namespace plat
