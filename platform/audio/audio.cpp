#include "platform/audio/audio.h"

#include <map>

#include "platform/audio/headless_microphone_input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

std::shared_ptr<AudioSystem> Audio::SharedSystem() {
  if (!Runtime::HasCurrent()) {
    Log::Error("Audio: there is no runtime");
    return nullptr;
  }
  static std::map<Runtime*, std::weak_ptr<AudioSystem>> byRuntime;
  std::erase_if(byRuntime, [](auto& entry) { return entry.second.expired(); });
  Runtime& rt = Runtime::Current();
  if (auto found = byRuntime[&rt].lock()) return found;
  auto system = std::make_shared<AudioSystem>();
  // Headless the machine hears a quiet tone; a window backend's devices replace it.
  HeadlessMicrophoneInput::InstallDefault(system->Mic());
  byRuntime[&rt] = system;
  // The frame system holds the only owning pointer: the system goes with the runtime.
  rt.AddSystem(FramePhase::Update, [system, &rt] {
    system->SetListenerPause(rt.AudioPaused());
    system->Advance(rt.Clock().unscaledDeltaTime);
  });
  return system;
}

AudioSystem* Audio::System() { return SharedSystem().get(); }

}  // namespace plat
