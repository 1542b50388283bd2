#pragma once
// AudioManager: every sound of the game: a pool of reusable sources under the manager, plays
// from a loaded clip or by addressable key, each as a routine that ends with its sound, and
// stops, fades and tests by name. Depends on the platform audio (sources, the game's mixer),
// the addressable-content loads, the event channels (subtitles) and GameUtils (voice keys).
//
// Sections: authored fields; play operations; stop and query operations; pool and lifecycle.
//
// A sound is known by its name: the clip's name, the address, or the reference's key. Each pool
// object ("Sound Effect" until first used, then the sound's name) carries the source, a
// follower, a fader and the holder of a cached load. A source is free while its object is
// inactive, busy while active and playing, cached while active, stopped and holding its clip.
// Cached sources are freed, and their loads released, when the open scenes are replaced (an
// overlay scene unloaded from above another leaves every sound as it is), except for the
// main-menu music, which survives scene changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/audio/audio_manager_mixer_group.h"
#include "frame/audio/audio_properties.h"
#include "frame/audio/audio_source_fade.h"
#include "frame/audio/audio_source_follow_target.h"
#include "frame/audio/audio_source_handle.h"
#include "frame/core/game_event.h"
#include "platform/assets/asset_operation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source_component.h"
#include "platform/runtime/asset_reference.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"

class AudioManager : public plat::Component {
 public:
  // The registered manager (empty when none).
  static inline plat::Ref<AudioManager> instance;
  static AudioManager* Instance() { return instance.Get(); }

  // ---- authored fields ----
  bool muteSound = false;      // every play request does nothing
  int objectPoolLength = 20;   // sources made at creation
  float soundDistance = 7.0f;  // minimum distance of each source's 3D attenuation
  bool logSounds = false;      // log every play
  // The four output groups; left at kNoMixerGroup they are the game mixer's groups of the same
  // names ("Other", "Voice", "Ambiance", "AmbianceMenu").
  plat::MixerGroupId _audioMixerGroupForOther = plat::kNoMixerGroup;
  plat::MixerGroupId _audioMixerGroupForVoice = plat::kNoMixerGroup;
  plat::MixerGroupId _audioMixerGroupForAmbiance = plat::kNoMixerGroup;
  plat::MixerGroupId _audioMixerGroupForAmbianceMenu = plat::kNoMixerGroup;

  // Play followed sounds without 3D placement.
  static inline bool _isForce2D = false;

  // ---- play operations: each returns the routine playing the sound (empty without a manager);
  // a looped sound's routine ends only when the sound is stopped ----
  static plat::RoutineHandle PlaySound(plat::AudioClipPtr clip, plat::Transform* transformToFollow = nullptr,
                                       std::optional<AudioProperties> audioProperties = std::nullopt,
                                       bool isLooped = false,
                                       AudioManagerMixerGroup audioManagerMixerGroup = AudioManagerMixerGroup::Other);
  static plat::RoutineHandle PlayAddressableSoundFromString(
      const std::string& soundAddress, plat::Transform* transformToFollow = nullptr,
      std::optional<AudioProperties> audioProperties = std::nullopt, bool isLooped = false,
      bool keepAndPlayInCache = false, AudioManagerMixerGroup audioManagerMixerGroup = AudioManagerMixerGroup::Other);
  // The reference's load is reused when it has one; its key names the sound.
  static plat::RoutineHandle PlayAddressableSoundFromRef(
      plat::AssetReference& assetReference, plat::Transform* transformToFollow = nullptr,
      std::optional<AudioProperties> audioProperties = std::nullopt, bool isLooped = false,
      bool keepAndPlayInCache = false, AudioManagerMixerGroup audioManagerMixerGroup = AudioManagerMixerGroup::Other);
  // With isNeedLanguageCode the address gets "_" and the instruction language code.
  static plat::RoutineHandle PlayAddressableVoiceFromString(
      const std::string& soundAddress, bool isNeedLanguageCode, plat::Transform* transformToFollow = nullptr,
      std::optional<AudioProperties> audioProperties = std::nullopt, bool isLooped = false,
      bool keepAndPlayInCache = false, AudioManagerMixerGroup audioManagerMixerGroup = AudioManagerMixerGroup::Voice);

  // ---- stop and query operations ----
  // Stops (or fades out) the first playing sound of that name; a name still loading is
  // cancelled instead. False when neither was found.
  static bool StopAddressableSoundFromString(const std::string& strSound, bool isFadeOut = false,
                                             float speedFadeOut = 3.0f);
  static bool StopAddressableVoiceFromString(const std::string& strSound, bool isNeedLanguageCode,
                                             bool isFadeOut = false);
  // Every playing sound (but the main-menu music when isKeepSonAmbianceMenu) and every load.
  static void StopAllSounds(bool isFadeOut, bool isKeepSonAmbianceMenu);
  // Every playing sound of the group, and every pending load of any group.
  static void StopAllSoundsByMixer(AudioManagerMixerGroup audioManagerMixerGroup, bool isFadeOut);
  static bool IsSoundPlayingByName(const std::string& strSound);
  static bool IsVoicePlaying();
  // On the first playing source of that name.
  static void ChangeVolumeAndSpeechByName(const std::string& strSound, bool changeVolume, float volume,
                                          bool changePitch, float pitch);
  static void Force2d(bool is2D) { _isForce2D = is2D; }
  // The mixer owning the Ambiance group (nullptr without a manager).
  static plat::AudioMixer* GetAudioMixer();

  // ---- pool and lifecycle ----
  struct PooledSource {
    plat::ObjectRef object;
    plat::AudioSourceComponent* audioSource = nullptr;
    AudioSourceFollowTarget* follow = nullptr;
    AudioSourceFade* fade = nullptr;
    AudioSourceHandle* handle = nullptr;

    plat::AudioSource* Source() const { return object.IsAlive() ? audioSource->Source() : nullptr; }
    bool IsActive() const { return object.IsAlive() && object->ActiveSelf(); }
    bool IsPlaying() const;
    const std::string& Name() const { return object->Name(); }
  };
  // The sources in creation order; the pool grows when every source is busy or cached.
  const std::vector<PooledSource>& Pool() const { return pool; }
  // Names of the sounds whose clip is still loading (a name may be there more than once).
  const std::vector<std::string>& LoadingSounds() const { return _listLoadingSounds; }
  // Frees every source not routed to the main-menu music, cached ones included.
  void ReleaseAudio();
  // The mixer group a manager group is routed to.
  plat::MixerGroupId OutputFor(AudioManagerMixerGroup group) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreatePoolObject();
  size_t TakeFreeSource();
  // Sets the source up for the sound and starts it; returns the use number it plays under.
  uint64_t StartOnSource(size_t index, plat::AudioClipPtr clip, bool isLooped, const plat::ObjectRef& follow,
                         const std::string& name, const AudioProperties& properties, AudioManagerMixerGroup group);
  // Whether the source still plays the sound started under that use number.
  bool IsPlayingUse(size_t index, uint64_t use) const;
  bool IsUse(size_t index, uint64_t use) const { return pool[index].handle->useNumber == use; }
  // Deactivates the source and clears its clip and follower.
  void FreeSource(size_t index);
  // Removes one occurrence; false when the name was not pending.
  bool RemovePending(const std::string& name);
  void StopSource(const PooledSource& entry, bool isFadeOut, float speed);
  void OnSceneUnloaded(const std::string& sceneName);

  plat::Routine PlayClipRoutine(plat::AudioClipPtr clip, plat::ObjectRef follow, AudioProperties properties,
                                bool isLooped, AudioManagerMixerGroup group);
  // `reference` is read only before the routine's first wait (the call starts it at once).
  plat::Routine PlayAddressableRoutine(std::string soundAddress, plat::AssetReference* reference,
                                       plat::ObjectRef follow, std::optional<AudioProperties> properties,
                                       bool isLooped, bool keepAndPlayInCache, AudioManagerMixerGroup group,
                                       std::string subtitleKey);

  std::vector<PooledSource> pool;
  std::vector<std::string> _listLoadingSounds;
  std::shared_ptr<StringGameEvent> _OnSubtitleStart;
  std::shared_ptr<VoidGameEvent> _OnSubtitleStop;
  bool _isVoicePlaying = false;
  bool _isRegistered = false;  // this one is `instance`
  int _sceneListener = 0;
};
