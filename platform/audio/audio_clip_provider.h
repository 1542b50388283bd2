#pragma once
// AudioClipProvider: finds the clip for a sound key: a WAV file of the content folder, else a
// clip made at build time (the sound folder's music and effects, the voice folder's spoken
// lines), else a clip declared in the folder's manifest and synthesised, else nothing.
// Depends on WavFile (the files), nlohmann_json (the manifest), Paths (the content folder), the log.
//
// For a key K, in order:
//   1. "<folder>/K.wav" when the file exists and reads as a WAV file (a broken file is logged and
//      passed over);
//   2. "<generated folder>/K.wav" for each generated folder given, in order: the music,
//      ambiences and effects made at build time (tools/audio_gen) and the guide's and the
//      animals' lines spoken at build time (tools/voice_gen), which take the place of the
//      manifest's placeholders;
//   3. the manifest "<folder>/manifest.json": an entry named K, else the pattern "<prefix>*"
//      with the longest prefix that K starts with ("*" alone matches every key);
//   4. nothing (nullptr, logged once per key).
//
// Manifest format:
//   { "clips": {
//       "menu_music": 30,                              <- key: length in seconds, silent
//       "dino_*": { "length": 1.5, "tone": 440 },     <- a soft sine tone of that frequency
//       "cherche1_{lang}": 2.0 },                      <- one entry per language code
//     "languages": ["en", "fr"] }
// A name holding "{lang}" stands for one entry per code of the top-level "languages" list
// (codes are single key segments); without the list such names are skipped with a warning.
// Lengths are in seconds, above 0 and at most kMaxManifestLength; "tone" (Hz, 20..10000) is
// optional. Other top-level members are ignored (room for notes). Bad entries are logged and
// skipped; a missing manifest means no declared clips. Synthesised clips are mono at
// kSynthRate (lengths rounded to its whole frames, exact for whole milliseconds), deterministic:
// silence holds no samples, a tone is a sine of amplitude kToneAmplitude with 10 ms ramps.
//
// Clips are kept once made, by key, until ClearCache.
// Keys name files, so a key must be a relative name of letters, digits, '_', '-', '.', ' ' and
// '/' with no empty, "." or ".." segment; any other key gives nothing, with a warning.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace plat {

class AudioClipProvider {
 public:
  static constexpr double kMaxManifestLength = 600.0;
  static constexpr int kSynthRate = 24000;  // whole frames for every millisecond
  static constexpr float kToneAmplitude = 0.1f;

  // Reads the manifest of `folder` at once. Without generated folders, only the content folder
  // and its manifest are looked in.
  explicit AudioClipProvider(std::string folder = DefaultFolder(), std::string voiceFolder = {});
  AudioClipProvider(std::string folder, std::vector<std::string> generatedFolders);
  // The folders a game looks in: DefaultFolder(), then DefaultSoundFolder() and DefaultVoiceFolder().
  static std::vector<std::string> DefaultGeneratedFolders();
  // Paths::ContentPath() + "/audio".
  static std::string DefaultFolder();
  // Paths::GeneratedPath() + "/voices".
  static std::string DefaultVoiceFolder();
  // Paths::GeneratedPath() + "/sounds".
  static std::string DefaultSoundFolder();

  // The clip for the key, named after the key; nullptr when there is none.
  AudioClipPtr Get(std::string_view key);
  // Whether Get would find something (without reading or synthesising it).
  bool Has(std::string_view key) const;

  void ClearCache() { _cache.clear(); }
  // Reads the manifest again (and drops the cache).
  void ReloadManifest();
  const std::string& Folder() const { return _folder; }

  static bool IsSafeKey(std::string_view key);

 private:
  struct Declared {
    double length = 0.0;
    float toneHz = 0.0f;  // 0: silence
  };
  const Declared* FindDeclared(std::string_view key) const;
  std::string FilePath(std::string_view key) const;
  // "<voice folder>/K.wav"; empty without a voice folder.
  // The first generated folder's file for the key, or "" when none holds it.
  std::string GeneratedPath(std::string_view key) const;
  static AudioClipPtr Synthesise(const std::string& key, const Declared& declared);

  std::string _folder;
  std::vector<std::string> _generatedFolders;
  std::map<std::string, Declared, std::less<>> _exact;
  std::vector<std::pair<std::string, Declared>> _patterns;  // longest prefix first
  std::unordered_map<std::string, AudioClipPtr> _cache;
  std::unordered_set<std::string> _reportedMissing;
};

}  // namespace plat
