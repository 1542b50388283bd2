/*
 * Ties a source owned by the AudioSystem to a component through a raw pointer, which is used only
 * while the weak reference to that system is alive. If the system has gone, Source() drops the
 * stale pointer and creates a new source in the current one.
 */
#include "platform/audio/audio_source_component.h"

#include "platform/audio/audio.h"
#include "platform/runtime/object.h"

namespace plat {

AudioSourceComponent::~AudioSourceComponent() { Free(); }

AudioSource* AudioSourceComponent::Source() {
  if (_source && !_system.expired()) return _source;
  _source = nullptr;
  std::shared_ptr<AudioSystem> system = Audio::SharedSystem();
  if (!system) return nullptr;
  _system = system;
  _source = &system->CreateSource();
  return _source;
}

AudioMixer* AudioSourceComponent::Mixer() {
  if (!Source()) return nullptr;
  return &_system.lock()->Mixer();
}

void AudioSourceComponent::LateUpdate() {
  if (_source && !_system.expired()) _source->SetPosition(GetTransform().Position());
}

void AudioSourceComponent::OnDisable() {
  if (_source && !_system.expired()) _source->Stop();
}

void AudioSourceComponent::OnDestroy() { Free(); }

void AudioSourceComponent::Free() {
  // Runs from both OnDestroy and the destructor; the second call finds the reference empty and
  // does nothing.
  if (auto system = _system.lock(); system && _source) system->DestroySource(_source);
  _source = nullptr;
  _system.reset();
}

}  // namespace plat
