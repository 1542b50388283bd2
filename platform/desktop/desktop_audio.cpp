#include "platform/desktop/desktop_audio.h"

#include <span>

#include "platform/audio/audio_system.h"
#include "platform/runtime/log.h"

namespace plat {

// One capture device, shared with the microphone's hooks. `alive` goes false when the sound
// part of SDL closes: a capture asked for after that is refused.
struct DesktopAudio::Capture {
  std::string name;      // SDL's name of the device
  bool isDefault = false;  // SDL could not list the devices: the system's default one
  SDL_AudioDeviceID device = 0;
  bool alive = true;
  std::vector<float> block;
  size_t next = 0;

  bool Start(int sampleRate) {
    Stop();
    if (!alive) return false;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the device does to what the capture asks.
    device = SDL_OpenAudioDevice(isDefault ? nullptr : name.c_str(), 1, &want, &have, 0);
    if (device == 0) {
      Log::Warning("Microphone : \"" + name + "\" ne s'ouvre pas : " + SDL_GetError());
      return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  void Stop() {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    block.clear();
    next = 0;
  }

  // The next sample heard since the capture began; silence while none has arrived yet.
  float NextSample() {
    if (next >= block.size()) {
      block.assign(1024, 0.0f);
      const Uint32 got = device != 0 ? SDL_DequeueAudio(device, block.data(), static_cast<Uint32>(block.size() * sizeof(float))) : 0;
      block.resize(got / sizeof(float));
      next = 0;
      if (block.empty()) return 0.0f;
    }
    return block[next++];
  }
};

DesktopAudio::DesktopAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Son : aucun périphérique audio (") + SDL_GetError() + "), le jeu reste muet et sans microphone");
    return;
  }
  _audioStarted = true;
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  _output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_output == 0) {
    Log::Warning(std::string("Son : pas de sortie audio (") + SDL_GetError() + "), le jeu reste muet");
  } else {
    _rate = have.freq;
    SDL_PauseAudioDevice(_output, 0);
  }
  const int count = SDL_GetNumAudioDevices(1);
  if (count < 0) {
    // The system cannot list them: its default device stands for all.
    auto capture = std::make_shared<Capture>();
    capture->name = "Microphone";
    capture->isDefault = true;
    _captures.push_back(capture);
  }
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 1);
    if (!name) continue;
    auto capture = std::make_shared<Capture>();
    capture->name = name;
    _captures.push_back(capture);
  }
  for (const auto& capture : _captures) _captureNames.push_back(capture->name);
  if (_captures.empty()) Log::Info("Son : aucun microphone");
}

DesktopAudio::~DesktopAudio() {
  for (const auto& capture : _captures) {
    capture->Stop();
    capture->alive = false;
  }
  if (_output != 0) SDL_CloseAudioDevice(_output);
  if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::Attach(AudioSystem& system) {
  if (_output != 0) system.EnableMix(_rate, 0.5);
  if (_captures.empty()) {
    // Nothing to record from: the machine answers as a phone whose user refused the microphone.
    system.Mic().Permission().Set(PermissionState::Refused);
    system.Mic().Permission().SetAnswer(PermissionState::Refused);
    return;
  }
  for (const auto& capture : _captures) {
    std::shared_ptr<Capture> shared = capture;
    Microphone::CaptureControl control;
    control.start = [shared](int sampleRate) { return shared->Start(sampleRate); };
    control.stop = [shared] { shared->Stop(); };
    system.Mic().AddDevice(capture->name, [shared](double) { return shared->NextSample(); }, std::move(control));
  }
}

void DesktopAudio::Feed(AudioSystem& system) {
  if (!system.IsMixEnabled()) return;
  const size_t frames = system.MixFramesAvailable();
  if (frames == 0) return;
  _scratch.resize(frames * 2);
  const size_t read = system.ReadMix(std::span<float>(_scratch));
  if (_output == 0 || _paused || read == 0) return;
  const size_t bytes = read * 2 * sizeof(float);
  const auto maxBytes = static_cast<size_t>(kMaxLatencySeconds * _rate) * 2 * sizeof(float);
  if (SDL_GetQueuedAudioSize(_output) + bytes > maxBytes) return;
  if (SDL_QueueAudio(_output, _scratch.data(), static_cast<Uint32>(bytes)) != 0)
    Log::Warning(std::string("Son : file audio refusée : ") + SDL_GetError());
}

void DesktopAudio::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (_output == 0) return;
  SDL_PauseAudioDevice(_output, paused ? 1 : 0);
  if (paused) SDL_ClearQueuedAudio(_output);
}

}  // namespace plat
