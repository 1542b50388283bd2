#pragma once
// AudioMixer: a tree of output groups with volumes in decibels and named exposed parameters.
// Depends on the log only; AudioSystem owns one and sources are routed to its groups.
//
// Every group's own volume is in dB (0 dB = unity). The effective gain of a group is the product
// of the linear gains of the group and of every ancestor up to "Master"; a volume at or below
// -80 dB is silence (gain 0). Volumes are kept within -80..+20 dB.
//
// The game's mixer (CreateGameMixer):
//   Master
//   +- InGame        exposed "InGameVolume"       (the loading screen fades all in-game sound)
//   |  +- Other      effects
//   |  +- Voice      the guide's and the animals' voices
//   |  +- Ambiance   exposed "AmbianceVolume"     (in-game ambience and music)
//   +- AmbianceMenu  exposed "AmbianceMenuVolume" (main-menu music, kept across scene changes)
// and its ducking: while a Voice source sounds, Ambiance is lowered by 9 dB and AmbianceMenu by
// 6 dB (in 0.15 s, back in 0.6 s), so the guide is always heard over the music and ambience.
//
// Ducking (a side-chain on the group's volume): SetDucking(group, by, depthDb, attack, release)
// lowers `group` by up to depthDb while any source routed to `by` (or below it) sounds; the
// attenuation moves towards its target linearly in dB over `attack` seconds going down and
// `release` seconds coming back. UpdateDucking is called once a step by the audio system; the
// attenuation is part of EffectiveGain, not of the group's volume, so fades of the exposed
// parameters and ducking never fight.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using MixerGroupId = int;
inline constexpr MixerGroupId kNoMixerGroup = -1;

class AudioMixer {
 public:
  static constexpr float kSilenceDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  // Names of the game's mixer.
  static constexpr std::string_view kMaster = "Master";
  static constexpr std::string_view kInGame = "InGame";
  static constexpr std::string_view kOther = "Other";
  static constexpr std::string_view kVoice = "Voice";
  static constexpr std::string_view kAmbiance = "Ambiance";
  static constexpr std::string_view kAmbianceMenu = "AmbianceMenu";
  static constexpr std::string_view kInGameVolume = "InGameVolume";
  static constexpr std::string_view kAmbianceVolume = "AmbianceVolume";
  static constexpr std::string_view kAmbianceMenuVolume = "AmbianceMenuVolume";

  // A mixer holding only "Master" (id 0).
  AudioMixer();
  static AudioMixer CreateGameMixer();

  MixerGroupId Master() const { return 0; }
  // A new group under `parent`; kNoMixerGroup (logged) for an unknown parent, an empty name or
  // a name already used. Groups are never removed, so ids stay valid.
  MixerGroupId AddGroup(std::string name, MixerGroupId parent);
  MixerGroupId FindGroup(std::string_view name) const;  // kNoMixerGroup when absent
  bool IsGroup(MixerGroupId id) const { return id >= 0 && id < GroupCount(); }
  int GroupCount() const { return static_cast<int>(_groups.size()); }
  // Empty for an unknown id.
  const std::string& GroupName(MixerGroupId id) const;
  MixerGroupId Parent(MixerGroupId id) const;  // kNoMixerGroup for Master or an unknown id

  // The group's own volume. Set clamps to -80..+20 dB (minus infinity gives -80); NaN or an
  // unknown id is refused with a warning.
  bool SetGroupVolumeDb(MixerGroupId id, float db);
  float GroupVolumeDb(MixerGroupId id) const;  // 0 for an unknown id

  // Names a group's volume as an exposed parameter. False (logged) for an unknown group or a
  // name already exposed.
  bool ExposeParameter(std::string name, MixerGroupId group);
  // The exposed parameters: Set and Get the driven group's volume in dB, as above. An unknown
  // name logs a warning and gives false / nothing.
  bool SetFloat(std::string_view parameter, float db);
  std::optional<float> GetFloat(std::string_view parameter) const;
  std::vector<std::string> ParameterNames() const;

  bool SetDucking(MixerGroupId group, MixerGroupId by, float depthDb, float attackSeconds, float releaseSeconds);
  // `sounding[g]` tells whether some source routed straight to group g sounds this step.
  void UpdateDucking(const std::vector<bool>& sounding, double seconds);
  // Whether `id` is `ancestor` or one of its descendants.
  bool IsWithin(MixerGroupId id, MixerGroupId ancestor) const;
  // The ducking attenuation the group has now, in dB (0 or negative).
  float DuckingDb(MixerGroupId id) const;

  // Linear gain of the group's whole chain up to Master, ducking included; 1 for kNoMixerGroup (a source with no
  // output group bypasses the mixer), 0 for an id this mixer does not know.
  float EffectiveGain(MixerGroupId id) const;

  // 10^(dB/20), 0 at or below -80 dB; and back, with 0 (or less) giving -80 dB.
  static float DbToLinear(float db);
  static float LinearToDb(float linear);

 private:
  struct Group {
    std::string name;
    MixerGroupId parent = kNoMixerGroup;
    float volumeDb = 0.0f;
    // Ducking: by which group, how deep, how fast; and the attenuation now.
    MixerGroupId duckedBy = kNoMixerGroup;
    float duckDepthDb = 0.0f;
    float duckAttack = 0.0f;
    float duckRelease = 0.0f;
    float duckDb = 0.0f;
  };
  struct Parameter {
    std::string name;
    MixerGroupId group = kNoMixerGroup;
  };
  const Parameter* FindParameter(std::string_view name) const;

  std::vector<Group> _groups;
  std::vector<Parameter> _parameters;
};

}  // namespace plat
