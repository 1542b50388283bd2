/*
 * Keeps a tree of volume groups and works out the gain a sound gets from its group and all the
 * group's ancestors. Group ids are indexes into _groups, with the master group first, and a parent
 * must exist before its child is added. Exposed parameters are names that lead to a group's
 * volume. UpdateDucking moves a separate duckDb value over time, and EffectiveGain combines it
 * with the set volume, so ducking never overwrites what SetGroupVolumeDb stored.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/log.h"

namespace plat {

AudioMixer::AudioMixer() { _groups.push_back(Group{std::string(kMaster), kNoMixerGroup, 0.0f}); }

// Groups are created from the top down because AddGroup needs the parent's id. The in-game volume
// therefore also scales the other, voice and ambiance groups, while the menu ambiance hangs
// directly under the master.
AudioMixer AudioMixer::CreateGameMixer() {
  AudioMixer mixer;
  MixerGroupId inGame = mixer.AddGroup(std::string(kInGame), mixer.Master());
  mixer.AddGroup(std::string(kOther), inGame);
  MixerGroupId voice = mixer.AddGroup(std::string(kVoice), inGame);
  MixerGroupId ambiance = mixer.AddGroup(std::string(kAmbiance), inGame);
  MixerGroupId menu = mixer.AddGroup(std::string(kAmbianceMenu), mixer.Master());
  mixer.ExposeParameter(std::string(kInGameVolume), inGame);
  mixer.ExposeParameter(std::string(kAmbianceVolume), ambiance);
  mixer.ExposeParameter(std::string(kAmbianceMenuVolume), menu);
  // While the voice group sounds, the ambiance drops by 9 dB over 0.15 s, then recovers over 0.6 s
  // once it stops.
  mixer.SetDucking(ambiance, voice, -9.0f, 0.15f, 0.6f);
  mixer.SetDucking(menu, voice, -6.0f, 0.15f, 0.6f);
  return mixer;
}

MixerGroupId AudioMixer::AddGroup(std::string name, MixerGroupId parent) {
  // Requiring an existing parent gives each child a higher index than its parent, so the tree
  // cannot contain a cycle and the walks up to the root end.
  if (!IsGroup(parent)) {
    Log::Warning("AudioMixer: group \"" + name + "\" has an unknown parent");
    return kNoMixerGroup;
  }
  // Names must be unique because FindGroup returns the first match.
  if (name.empty() || FindGroup(name) != kNoMixerGroup) {
    Log::Warning("AudioMixer: group name \"" + name + "\" is empty or already used");
    return kNoMixerGroup;
  }
  _groups.push_back(Group{std::move(name), parent, 0.0f});
  return GroupCount() - 1;
}

MixerGroupId AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < _groups.size(); ++i)
    if (_groups[i].name == name) return static_cast<MixerGroupId>(i);
  return kNoMixerGroup;
}

const std::string& AudioMixer::GroupName(MixerGroupId id) const {
  // The function returns a reference, so an unknown id needs a string that outlives the call.
  static const std::string kEmpty;
  return IsGroup(id) ? _groups[static_cast<size_t>(id)].name : kEmpty;
}

MixerGroupId AudioMixer::Parent(MixerGroupId id) const {
  return IsGroup(id) ? _groups[static_cast<size_t>(id)].parent : kNoMixerGroup;
}

bool AudioMixer::SetGroupVolumeDb(MixerGroupId id, float db) {
  if (!IsGroup(id)) {
    Log::Warning("AudioMixer: volume set on an unknown group");
    return false;
  }
  // std::clamp does not remove NaN, which would then spread into every gain computed through this
  // group.
  if (std::isnan(db)) {
    Log::Warning("AudioMixer: NaN volume refused for group \"" + GroupName(id) + "\"");
    return false;
  }
  _groups[static_cast<size_t>(id)].volumeDb = std::clamp(db, kSilenceDb, kMaxDb);
  return true;
}

float AudioMixer::GroupVolumeDb(MixerGroupId id) const {
  return IsGroup(id) ? _groups[static_cast<size_t>(id)].volumeDb : 0.0f;
}

bool AudioMixer::ExposeParameter(std::string name, MixerGroupId group) {
  if (!IsGroup(group) || name.empty() || FindParameter(name) != nullptr) {
    Log::Warning("AudioMixer: cannot expose parameter \"" + name + "\"");
    return false;
  }
  _parameters.push_back(Parameter{std::move(name), group});
  return true;
}

// The pointer refers into _parameters, so a later ExposeParameter may invalidate it; use it at
// once.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& p : _parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  const Parameter* p = FindParameter(parameter);
  if (p == nullptr) {
    Log::Warning("AudioMixer: unknown exposed parameter \"" + std::string(parameter) + "\"");
    return false;
  }
  // The clamping and the NaN refusal of SetGroupVolumeDb apply here too, so GetFloat may return a
  // different value from the one passed in.
  return SetGroupVolumeDb(p->group, db);
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  const Parameter* p = FindParameter(parameter);
  if (p == nullptr) {
    Log::Warning("AudioMixer: unknown exposed parameter \"" + std::string(parameter) + "\"");
    return std::nullopt;
  }
  return GroupVolumeDb(p->group);
}

std::vector<std::string> AudioMixer::ParameterNames() const {
  std::vector<std::string> names;
  for (const Parameter& p : _parameters) names.push_back(p.name);
  return names;
}

float AudioMixer::EffectiveGain(MixerGroupId id) const {
  // A sound routed to no group plays at full gain, whereas an id that names no group is muted.
  if (id == kNoMixerGroup) return 1.0f;
  if (!IsGroup(id)) return 0.0f;
  float gain = 1.0f;
  // Parents always precede their children, so the walk ends at Master.
  for (MixerGroupId g = id; g != kNoMixerGroup; g = _groups[static_cast<size_t>(g)].parent) {
    const Group& group = _groups[static_cast<size_t>(g)];
    // Multiplying linear gains equals adding decibels: a group at -20 dB under a parent at -20 dB
    // gives 0.1 * 0.1 = 0.01. One silent ancestor brings the whole product to 0.
    gain *= DbToLinear(group.volumeDb);
    if (group.duckDb < 0.0f) gain *= DbToLinear(group.duckDb);
  }
  return gain;
}

// A group counts as being within itself, so UpdateDucking reacts to sounds in the keying group as
// well as in its descendants.
bool AudioMixer::IsWithin(MixerGroupId id, MixerGroupId ancestor) const {
  for (MixerGroupId g = id; IsGroup(g); g = _groups[static_cast<size_t>(g)].parent)
    if (g == ancestor) return true;
  return false;
}

bool AudioMixer::SetDucking(MixerGroupId group, MixerGroupId by, float depthDb, float attackSeconds,
                            float releaseSeconds) {
  // The comparisons are written as negated ranges so that NaN fails them and is refused.
  if (!IsGroup(group) || !IsGroup(by) || group == by || !(depthDb <= 0.0f && depthDb >= kSilenceDb) ||
      !(attackSeconds >= 0.0f) || !(releaseSeconds >= 0.0f)) {
    Log::Warning("AudioMixer: ducking of group " + std::to_string(group) + " refused");
    return false;
  }
  Group& g = _groups[static_cast<size_t>(group)];
  g.duckedBy = by;
  g.duckDepthDb = depthDb;
  g.duckAttack = attackSeconds;
  g.duckRelease = releaseSeconds;
  return true;
}

// sounding is indexed by group id and seconds is the time since the last update. Each ducked group
// moves toward its target at a constant rate in decibels.
void AudioMixer::UpdateDucking(const std::vector<bool>& sounding, double seconds) {
  for (Group& group : _groups) {
    if (group.duckedBy == kNoMixerGroup) continue;
    bool keyed = false;
    for (size_t g = 0; g < sounding.size() && !keyed; ++g)
      keyed = sounding[g] && IsWithin(static_cast<MixerGroupId>(g), group.duckedBy);
    const float target = keyed ? group.duckDepthDb : 0.0f;
    const float time = keyed ? group.duckAttack : group.duckRelease;
    // With depth -9 dB, 0.05 s of a 0.15 s attack moves 3 dB, and the same 0.05 s of a 0.6 s
    // release moves 0.75 dB. A time of zero takes a step as large as the deepest depth allowed, so
    // the target is reached at once.
    const float step = time > 0.0f ? static_cast<float>(-group.duckDepthDb * seconds / time) : -kSilenceDb;
    // max and min stop the move exactly at the target, so a long frame cannot overshoot it.
    if (group.duckDb > target)
      group.duckDb = std::max(target, group.duckDb - step);
    else
      group.duckDb = std::min(target, group.duckDb + step);
  }
}

float AudioMixer::DuckingDb(MixerGroupId id) const {
  return IsGroup(id) ? _groups[static_cast<size_t>(id)].duckDb : 0.0f;
}

float AudioMixer::DbToLinear(float db) {
  // The floor maps to exactly 0 rather than a tiny gain, which is what makes a group at kSilenceDb
  // fully mute.
  if (std::isnan(db) || db <= kSilenceDb) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

float AudioMixer::LinearToDb(float linear) {
  // The logarithm has no finite value at or below zero, so such input gives the floor. Otherwise
  // 0.1 gives -20 dB, and results are held to the same range as group volumes.
  if (std::isnan(linear) || linear <= 0.0f) return kSilenceDb;
  return std::clamp(static_cast<float>(20.0 * std::log10(static_cast<double>(linear))), kSilenceDb,
                    kMaxDb);
}

}  // namespace plat
