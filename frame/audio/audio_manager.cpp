/*
 * Plays sounds through a pool of reusable sources, with one coroutine for each play. The static
 * play operations find the registered manager and start a routine, which takes an inactive source,
 * starts it under a fresh use number, waits until that use stops playing, then frees the source or
 * keeps it cached. Plays by address or reference first wait for a load, and until it ends only
 * their name in the loading list stands for them, so a stop cancels them by removing it. Stops
 * touch only sources and that list; the waiting routines notice and clean up after themselves.
 */
#include "frame/audio/audio_manager.h"

#include <algorithm>

#include "frame/audio/game_utils.h"
#include "frame/core/frame_preferences.h"
#include "frame/core/so_manager.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace {

// Volume units per second: a source at volume 1 fades to silence in about a third of a second, one
// at 0.5 in about a sixth.
constexpr float kStopFadeSpeed = 3.0f;
const char* const kNoManager = "No Audio Manager found in the scene.";
// The scene whose unload never frees the pool (the album keeps its sounds across its pages).
const char* const kSceneKeepingSounds = "Album";

// The voice name of an address: with the language code appended when asked.
std::string VoiceName(const std::string& soundAddress, bool isNeedLanguageCode) {
  // The bare address is then also the sound's name, so a stop has to pass the same flag as the
  // play did to arrive at the same name.
  if (!isNeedLanguageCode) return soundAddress;
  return GameUtils::GetFileNameForVoice(soundAddress, FramePreferences::GetLanguageForInstruction(0),
                                        VoiceType::Instruction, 1);
}

plat::ObjectRef FollowOf(plat::Transform* transformToFollow) {
  // An empty reference makes StartOnSource play the sound without a position. A reference is
  // handed to the routine instead of the raw pointer because the followed object may be destroyed
  // during a load.
  if (!transformToFollow) return {};
  return transformToFollow->GetObject().GetRef();
}

// The loads of clips by key: through the addressable-content system.
std::shared_ptr<plat::AssetOperation<plat::AudioClip>> LoadClip(const std::string& address,
                                                                plat::AssetReference* reference) {
  // The reference wins when there is one; the address is then not read.
  if (reference) return plat::Assets::LoadAssetAsync<plat::AudioClip>(*reference);
  return plat::Assets::LoadAssetAsync<plat::AudioClip>(address);
}

// Overlapping plays of one reference share its load: the first to end has released it.
void ReleaseLoad(const std::shared_ptr<plat::AssetOperation<plat::AudioClip>>& load) {
  if (load && !load->IsReleased()) plat::Assets::Release(load);
}

}  // namespace

// ---- pool entries --------------------------------------------------------------------------

bool AudioManager::PooledSource::IsPlaying() const {
  // An entry whose object was destroyed has no source and so counts as not playing.
  plat::AudioSource* source = Source();
  return source && source->IsPlaying();
}

// ---- lifecycle -----------------------------------------------------------------------------

void AudioManager::Awake() {
  // The second manager returns before _isRegistered is set, so it makes no pool and its own Start
  // and OnDestroy do nothing.
  if (instance.IsAlive() && instance.Get() != this) {
    plat::Log::Warning("AudioManager: another manager is registered; this one is destroyed");
    plat::Object::Destroy(&GetObject());
    return;
  }
  instance = RefAs<AudioManager>();
  _isRegistered = true;

  // The groups have to be settled before the pool is made, because CreatePoolObject routes every
  // new source to the Other group.
  if (plat::AudioSystem* system = plat::Audio::System()) {
    const plat::AudioMixer& mixer = system->Mixer();
    auto pick = [&](plat::MixerGroupId& field, std::string_view name) {
      if (field == plat::kNoMixerGroup) field = mixer.FindGroup(name);
    };
    pick(_audioMixerGroupForOther, plat::AudioMixer::kOther);
    pick(_audioMixerGroupForVoice, plat::AudioMixer::kVoice);
    pick(_audioMixerGroupForAmbiance, plat::AudioMixer::kAmbiance);
    pick(_audioMixerGroupForAmbianceMenu, plat::AudioMixer::kAmbianceMenu);
  }
  // A length of zero or less makes no sources here; TakeFreeSource then creates them as sounds
  // need them.
  for (int i = 0; i < objectPoolLength; ++i) CreatePoolObject();
  _OnSubtitleStart = SOManager::Channel<StringGameEvent>("OnSubtitleStart");
  _OnSubtitleStop = SOManager::Channel<VoidGameEvent>("OnSubtitleStop");
}

void AudioManager::Start() {
  if (!_isRegistered) return;
  // The listener captures this manager, so OnDestroy must remove it before the manager goes away.
  _sceneListener = plat::Runtime::Current().Scenes().AddSceneUnloadedListener(
      [this](const std::string& name) { OnSceneUnloaded(name); });
}

void AudioManager::OnDestroy() {
  if (!_isRegistered) return;  // a second manager leaves the registered one as it is
  // Zero stands for no listener, as when the manager is destroyed before its Start has run.
  if (_sceneListener != 0) plat::Runtime::Current().Scenes().RemoveListener(_sceneListener);
  _sceneListener = 0;
  ReleaseAudio();
  instance.Reset();
  _isRegistered = false;
}

void AudioManager::OnSceneUnloaded(const std::string& sceneName) {
  if (sceneName == kSceneKeepingSounds) return;
  // An overlay unloaded from above a scene that stays open: that scene's sounds go on.
  if (plat::Runtime::Current().Scenes().SceneCount() > 0) return;
  ReleaseAudio();
}

void AudioManager::ReleaseAudio() {
  plat::MixerGroupId menu = OutputFor(AudioManagerMixerGroup::AmbianceMenu);
  for (size_t i = 0; i < pool.size(); ++i) {
    const PooledSource& entry = pool[i];
    plat::AudioSource* source = entry.Source();
    // The menu group must be a real one to protect a source: if it were kNoMixerGroup, each source
    // without a group would match it and be kept.
    if (!source || (source->OutputGroup() == menu && menu != plat::kNoMixerGroup)) continue;
    if (entry.handle->handle) {
      if (!entry.handle->handle->IsReleased()) plat::Assets::Release(entry.handle->handle);
      // The holder is emptied so that the next sound on this source does not inherit a load that
      // is already released.
      entry.handle->handle.reset();
    }
    // This also ends sounds that are still playing. Their routines see IsPlayingUse turn false,
    // find the source inactive, and release their own load instead of caching it.
    source->Stop();
    FreeSource(i);
  }
}

plat::MixerGroupId AudioManager::OutputFor(AudioManagerMixerGroup group) const {
  switch (group) {
    case AudioManagerMixerGroup::Voice:
      return _audioMixerGroupForVoice;
    case AudioManagerMixerGroup::AmbianceMenu:
      return _audioMixerGroupForAmbianceMenu;
    case AudioManagerMixerGroup::Ambiance:
      return _audioMixerGroupForAmbiance;
    case AudioManagerMixerGroup::Other:
      // Other leaves the switch so that it shares the final return with any value outside the
      // enum.
      break;
  }
  return _audioMixerGroupForOther;
}

// ---- pool ----------------------------------------------------------------------------------

void AudioManager::CreatePoolObject() {
  plat::Object* object = plat::Object::Create("Sound Effect", &GetObject());
  // Inactive is the mark of a free source, the one TakeFreeSource looks for.
  object->SetActive(false);
  PooledSource entry;
  entry.object = object->GetRef();
  entry.audioSource = object->AddComponent<plat::AudioSourceComponent>();
  entry.follow = object->AddComponent<AudioSourceFollowTarget>();
  entry.fade = object->AddComponent<AudioSourceFade>();
  // Without this pointer the fader's Update returns at once, and a fade-out would never stop the
  // sound.
  entry.fade->_audioSource = entry.audioSource;
  entry.handle = object->AddComponent<AudioSourceHandle>();
  if (plat::AudioSource* source = entry.audioSource->Source()) {
    source->SetMinDistance(soundDistance);
    source->SetSpatialBlend(0.0f);
    source->SetOutputGroup(_audioMixerGroupForOther);
  }
  // Growing the vector may move its entries, so a routine must go by index, not by reference,
  // after a wait. Entries are never removed, which keeps an index valid.
  pool.push_back(entry);
}

size_t AudioManager::TakeFreeSource() {
  // Cached sources are active and therefore passed over. With 20 entries all active, a new one is
  // added and index 20 returned. The source is not reserved until StartOnSource activates it, so
  // no wait may come between the two calls.
  for (size_t i = 0; i < pool.size(); ++i)
    if (pool[i].object.IsAlive() && !pool[i].object->ActiveSelf()) return i;
  CreatePoolObject();
  return pool.size() - 1;
}

uint64_t AudioManager::StartOnSource(size_t index, plat::AudioClipPtr clip, bool isLooped,
                                     const plat::ObjectRef& follow, const std::string& name,
                                     const AudioProperties& properties, AudioManagerMixerGroup group) {
  PooledSource& entry = pool[index];
  // The new number retires any earlier routine on this source: one waiting on use 4 sees 5 here,
  // ends its wait and leaves the source alone.
  uint64_t use = ++entry.handle->useNumber;
  plat::AudioSource* source = entry.audioSource->Source();
  // Even without a source the number is returned: IsPlayingUse is false for it, so the caller's
  // wait ends and its cleanup runs.
  if (!source) return use;
  source->SetClip(std::move(clip));
  source->SetLoop(isLooped);
  if (follow.IsAlive()) {
    source->SetSpatialBlend(_isForce2D ? 0.0f : 1.0f);
    entry.follow->target = follow;
    // The follower moves the source only in its own Update, so without this step the sound would
    // start from wherever the object last was.
    entry.object->GetTransform().SetPosition(follow->GetTransform().Position());
  } else {
    // This branch also takes a sound whose target was destroyed while its clip was loading.
    source->SetSpatialBlend(0.0f);
    entry.follow->target = {};
  }
  // Stops, queries and the cache search all compare this name, so it has to change with each new
  // sound.
  entry.object->SetName(name);
  source->SetVolume(properties.volume);
  source->SetPitch(properties.pitch);
  source->SetPanStereo(properties.panStereo);
  source->SetOutputGroup(OutputFor(group));
  // From here on the entry counts as taken. Activation and Play come last so that nothing is heard
  // with the previous sound's volume, pitch or routing.
  entry.object->SetActive(true);
  source->Play();
  return use;
}

bool AudioManager::IsPlayingUse(size_t index, uint64_t use) const {
  // The number is compared as well because the source may be playing a later sound, which must
  // count as the end of the earlier one.
  return IsUse(index, use) && pool[index].IsPlaying();
}

void AudioManager::FreeSource(size_t index) {
  PooledSource& entry = pool[index];
  if (!entry.object.IsAlive()) return;
  // Deactivating also cancels a fade in progress, through AudioSourceFade::OnDisable.
  entry.object->SetActive(false);
  entry.follow->target = {};
  if (plat::AudioSource* source = entry.audioSource->Source()) source->SetClip(nullptr);
}

bool AudioManager::RemovePending(const std::string& name) {
  // Two loads of one name hold two entries. If a single stop removes one, the load that finishes
  // first takes the other and plays, and the second finds none and stays silent.
  auto it = std::find(_listLoadingSounds.begin(), _listLoadingSounds.end(), name);
  if (it == _listLoadingSounds.end()) return false;
  _listLoadingSounds.erase(it);
  return true;
}

void AudioManager::StopSource(const PooledSource& entry, bool isFadeOut, float speed) {
  // A fade only arms the fader: the source goes on playing, and queries still report it, until its
  // volume reaches 0. In both cases the source is not freed here but by the routine waiting on it.
  if (isFadeOut)
    entry.fade->FadeOut(speed, false);
  else if (plat::AudioSource* source = entry.Source())
    source->Stop();
}

// ---- play routines -------------------------------------------------------------------------

plat::Routine AudioManager::PlayClipRoutine(plat::AudioClipPtr clip, plat::ObjectRef follow,
                                            AudioProperties properties, bool isLooped,
                                            AudioManagerMixerGroup group) {
  // Tested only as a play begins, so setting muteSound later does not silence a sound already
  // under way.
  if (muteSound) co_return;
  if (!clip) {
    plat::Log::Error("Clip is null");
    co_return;
  }
  if (logSounds) plat::Log::Info("Playing Audio: " + clip->Name());
  size_t index = TakeFreeSource();
  std::string name = clip->Name();
  uint64_t use = StartOnSource(index, clip, isLooped, follow, name, properties, group);
  // Captures the index and use number, not the entry, since the pool can grow and the source can
  // change hands during the wait.
  auto stillPlaying = [this, index, use] { return IsPlayingUse(index, use); };
  plat::WaitWhile untilEnded(stillPlaying);
  co_await untilEnded;
  // The source may belong to another sound by now, for instance when ReleaseAudio freed it and a
  // new play took it.
  if (IsUse(index, use)) FreeSource(index);
}

plat::Routine AudioManager::PlayAddressableRoutine(std::string soundAddress, plat::AssetReference* reference,
                                                   plat::ObjectRef follow,
                                                   std::optional<AudioProperties> properties, bool isLooped,
                                                   bool keepAndPlayInCache, AudioManagerMixerGroup group,
                                                   std::string subtitleKey) {
  if (muteSound) co_return;
  // Copied now because the name is still needed after the load, when the reference may no longer
  // be read.
  std::string referenceKey = reference ? reference->Key() : std::string();
  if (soundAddress.empty() && referenceKey.empty()) {
    plat::Log::Error("adresse du son est vide");
    co_return;
  }
  if (logSounds) {
    if (!soundAddress.empty()) plat::Log::Info("Playing Audio soundAddress: " + soundAddress);
    if (!referenceKey.empty()) plat::Log::Info("Playing Audio assetReference: " + referenceKey);
  }
  if (!subtitleKey.empty() && _OnSubtitleStart) _OnSubtitleStart->Raise(subtitleKey);
  const bool isVoice = group == AudioManagerMixerGroup::Voice;
  _isVoicePlaying = isVoice;
  // The key takes precedence over the address, matching the choice LoadClip makes.
  const std::string name = referenceKey.empty() ? soundAddress : referenceKey;
  const AudioProperties applied = properties.value_or(AudioProperties());

  if (keepAndPlayInCache) {
    for (size_t i = 0; i < pool.size(); ++i) {
      const PooledSource& entry = pool[i];
      // Only a stopped source is replayed. While the same sound is still playing, the request goes
      // on to load and take another source, so the two plays overlap.
      if (!entry.IsActive() || entry.IsPlaying() || entry.Name() != name) continue;
      plat::AudioSource* source = entry.Source();
      if (!source || !source->Clip()) continue;
      uint64_t use = ++entry.handle->useNumber;
      // Volume, pitch and pan come from this request; the clip, loop, group and follow target stay
      // as the source already has them.
      source->SetVolume(applied.volume);
      source->SetPitch(applied.pitch);
      source->SetPanStereo(applied.panStereo);
      source->Play();
      auto stillPlaying = [this, i, use] { return IsPlayingUse(i, use); };
      plat::WaitWhile untilEnded(stillPlaying);
      co_await untilEnded;
      co_return;  // the source stays cached
    }
  }

  // Listed before the load starts, so that a stop can find the name at any moment of the wait. Its
  // absence afterwards is the cancel signal.
  _listLoadingSounds.push_back(name);
  std::shared_ptr<plat::AssetOperation<plat::AudioClip>> load = LoadClip(soundAddress, reference);
  reference = nullptr;  // not to be read past this point: its owner may be gone
  co_await load;

  if (!load->Succeeded()) {
    plat::Log::Error("not succed");
    // A failed load has to take its name off as well: a leftover entry would make a later stop
    // return true for nothing, or let a cancelled load of the same name play.
    RemovePending(name);
    if (isVoice) _isVoicePlaying = false;
    co_return;
  }
  if (!RemovePending(name)) {
    // Stopped while loading: nothing plays.
    ReleaseLoad(load);
    if (isVoice) _isVoicePlaying = false;
    co_return;
  }

  // Taken only once the clip is ready, so a slow load ties up no source and a cancelled one never
  // needs any.
  size_t index = TakeFreeSource();
  uint64_t use = StartOnSource(index, load->Result(), isLooped, follow, name, applied, group);
  auto stillPlaying = [this, index, use] { return IsPlayingUse(index, use); };
  plat::WaitWhile untilEnded(stillPlaying);
  co_await untilEnded;

  // A source freed while it played (the scenes were replaced) keeps nothing: its load goes now.
  if (keepAndPlayInCache && IsUse(index, use) && pool[index].IsActive()) {
    // The holder now keeps the load, which is why this path skips ReleaseLoad. The object stays
    // active with its name and clip, just what the cache search looks for.
    pool[index].handle->handle = load;  // cached until the scenes are replaced
    co_return;
  }
  // Freeing comes first so that the clip is off the source before its load is released.
  if (IsUse(index, use)) FreeSource(index);
  ReleaseLoad(load);
  if (!subtitleKey.empty() && _OnSubtitleStop) _OnSubtitleStop->Raise();
  if (isVoice) _isVoicePlaying = false;
}

// ---- static operations ---------------------------------------------------------------------

plat::RoutineHandle AudioManager::PlaySound(plat::AudioClipPtr clip, plat::Transform* transformToFollow,
                                            std::optional<AudioProperties> audioProperties, bool isLooped,
                                            AudioManagerMixerGroup audioManagerMixerGroup) {
  AudioManager* manager = Instance();
  if (!manager) {
    plat::Log::Error(kNoManager);
    return {};
  }
  // A null clip is let through: unless sounds are muted, PlayClipRoutine logs it and ends without
  // taking a source.
  return manager->StartRoutine(manager->PlayClipRoutine(std::move(clip), FollowOf(transformToFollow),
                                                        audioProperties.value_or(AudioProperties()), isLooped,
                                                        audioManagerMixerGroup));
}

plat::RoutineHandle AudioManager::PlayAddressableSoundFromString(const std::string& soundAddress,
                                                                 plat::Transform* transformToFollow,
                                                                 std::optional<AudioProperties> audioProperties,
                                                                 bool isLooped, bool keepAndPlayInCache,
                                                                 AudioManagerMixerGroup audioManagerMixerGroup) {
  AudioManager* manager = Instance();
  if (!manager) {
    plat::Log::Error(kNoManager);
    return {};
  }
  // Without a reference the address is both the load key and the name that stops and queries look
  // for.
  return manager->StartRoutine(manager->PlayAddressableRoutine(soundAddress, nullptr, FollowOf(transformToFollow),
                                                               audioProperties, isLooped, keepAndPlayInCache,
                                                               audioManagerMixerGroup, ""));
}

plat::RoutineHandle AudioManager::PlayAddressableSoundFromRef(plat::AssetReference& assetReference,
                                                              plat::Transform* transformToFollow,
                                                              std::optional<AudioProperties> audioProperties,
                                                              bool isLooped, bool keepAndPlayInCache,
                                                              AudioManagerMixerGroup audioManagerMixerGroup) {
  AudioManager* manager = Instance();
  if (!manager) {
    plat::Log::Error(kNoManager);
    return {};
  }
  // The empty address leaves the reference's key as the only name, and an empty key is logged as
  // an error by the routine.
  return manager->StartRoutine(manager->PlayAddressableRoutine("", &assetReference, FollowOf(transformToFollow),
                                                               audioProperties, isLooped, keepAndPlayInCache,
                                                               audioManagerMixerGroup, ""));
}

plat::RoutineHandle AudioManager::PlayAddressableVoiceFromString(const std::string& soundAddress,
                                                                 bool isNeedLanguageCode,
                                                                 plat::Transform* transformToFollow,
                                                                 std::optional<AudioProperties> audioProperties,
                                                                 bool isLooped, bool keepAndPlayInCache,
                                                                 AudioManagerMixerGroup audioManagerMixerGroup) {
  // An empty address stays empty, so the play reports it rather than playing "_en".
  std::string address = soundAddress.empty() ? soundAddress : VoiceName(soundAddress, isNeedLanguageCode);
  return PlayAddressableSoundFromString(address, transformToFollow, audioProperties, isLooped, keepAndPlayInCache,
                                        audioManagerMixerGroup);
}

bool AudioManager::StopAddressableSoundFromString(const std::string& strSound, bool isFadeOut, float speedFadeOut) {
  AudioManager* manager = Instance();
  if (!manager) return false;
  for (const PooledSource& entry : manager->pool) {
    // With a fade the source still counts as playing until it is silent, so a repeated call in
    // that time finds the same source and only updates the fade speed.
    if (entry.IsActive() && entry.IsPlaying() && entry.Name() == strSound) {
      manager->StopSource(entry, isFadeOut, speedFadeOut);
      return true;
    }
  }
  // Removing the name is the whole cancellation: the load runs to its end, and its routine then
  // releases the clip unheard.
  return manager->RemovePending(strSound);
}

bool AudioManager::StopAddressableVoiceFromString(const std::string& strSound, bool isNeedLanguageCode,
                                                  bool isFadeOut) {
  // The name is built anew from the current instruction language, so it matches a voice started
  // under that same language.
  return StopAddressableSoundFromString(VoiceName(strSound, isNeedLanguageCode), isFadeOut, kStopFadeSpeed);
}

void AudioManager::StopAllSounds(bool isFadeOut, bool isKeepSonAmbianceMenu) {
  AudioManager* manager = Instance();
  if (!manager) return;
  plat::MixerGroupId menu = manager->OutputFor(AudioManagerMixerGroup::AmbianceMenu);
  for (const PooledSource& entry : manager->pool) {
    // A playing entry is sure to have a source, which lets the code below use Source() without a
    // null test.
    if (!entry.IsActive() || !entry.IsPlaying()) continue;
    if (isKeepSonAmbianceMenu && entry.Source()->OutputGroup() == menu) continue;
    manager->StopSource(entry, isFadeOut, kStopFadeSpeed);
  }
  // Emptying the list cancels the loads under way, since each routine finds its name gone when its
  // clip arrives.
  manager->_listLoadingSounds.clear();
}

void AudioManager::StopAllSoundsByMixer(AudioManagerMixerGroup audioManagerMixerGroup, bool isFadeOut) {
  AudioManager* manager = Instance();
  if (!manager) return;
  plat::MixerGroupId group = manager->OutputFor(audioManagerMixerGroup);
  for (const PooledSource& entry : manager->pool) {
    if (!entry.IsActive() || !entry.IsPlaying()) continue;
    // Mixer ids are compared, not manager groups, so two manager groups routed to one id are
    // stopped together.
    if (entry.Source()->OutputGroup() != group) continue;
    manager->StopSource(entry, isFadeOut, kStopFadeSpeed);
  }
  // The list holds names without their groups, so it cannot be narrowed to one group.
  manager->_listLoadingSounds.clear();
}

bool AudioManager::IsSoundPlayingByName(const std::string& strSound) {
  AudioManager* manager = Instance();
  if (!manager) return false;
  // A sound still loading, or cached and stopped, gives false; one that is fading out gives true.
  return std::any_of(manager->pool.begin(), manager->pool.end(), [&](const PooledSource& entry) {
    return entry.IsActive() && entry.IsPlaying() && entry.Name() == strSound;
  });
}

bool AudioManager::IsVoicePlaying() {
  AudioManager* manager = Instance();
  return manager && manager->_isVoicePlaying;
}

void AudioManager::ChangeVolumeAndSpeechByName(const std::string& strSound, bool changeVolume, float volume,
                                               bool changePitch, float pitch) {
  AudioManager* manager = Instance();
  if (!manager) return;
  for (const PooledSource& entry : manager->pool) {
    if (!entry.IsActive() || !entry.IsPlaying() || entry.Name() != strSound) continue;
    plat::AudioSource* source = entry.Source();
    // The change lasts for this play only, because a new start or a cache replay sets volume and
    // pitch again. A fade in progress continues down from the new volume.
    if (changeVolume) source->SetVolume(volume);
    if (changePitch) source->SetPitch(pitch);
    return;
  }
}

plat::AudioMixer* AudioManager::GetAudioMixer() {
  if (!Instance()) return nullptr;
  plat::AudioSystem* system = plat::Audio::System();
  // Null here means there is no audio system, so callers have to test the result even when a
  // manager exists.
  return system ? &system->Mixer() : nullptr;
}
