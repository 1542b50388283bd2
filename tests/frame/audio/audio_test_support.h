#pragma once
// Shared set-up of the sound tests: a runtime, a sound folder with a small manifest of known
// clip lengths, and a probe component that waits on a play routine and notes when it resumed.
// Depends on the runtime, the addressable-content system and the audio manager.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/audio/audio_manager.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "tests/support/temp_dir.h"

namespace audiotest {

constexpr double kFrame = 1.0 / 60.0;

// The manifest of the test sound folder: "short" 0.1 s, "long" 1 s, "music" 0.5 s (looped by
// the tests), "voice_*" 0.2 s for any voice key.
inline const char* kManifest = R"({"clips": {"short": 0.1, "long": 1.0, "music": 0.5, "voice_*": 0.2}})";

// Waits on a routine handle and records the frame and the clock when it resumed.
class Waiter : public plat::Component {
 public:
  bool resumed = false;
  uint64_t resumedFrame = 0;
  void Wait(plat::RoutineHandle handle) { StartRoutine(WaitOn(handle)); }

 private:
  plat::Routine WaitOn(plat::RoutineHandle handle) {
    co_await handle;
    resumed = true;
    resumedFrame = plat::Time::FrameCount();
  }
};

class AudioFixture : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::unique_ptr<plat::Runtime> rt;
  AudioManager* manager = nullptr;

  void SetUp() override {
    testsupport::WriteFile(dir.Path() / "manifest.json", kManifest);
    plat::Assets::Reset();
    plat::Assets::SetAudioFolder(dir.Str());
    AudioManager::_isForce2D = false;
    rt = std::make_unique<plat::Runtime>();
    manager = MakeManager();
  }
  void TearDown() override {
    rt.reset();
    plat::Assets::Reset();
  }

  // A manager on a persistent object, as the start-up bundle carries it.
  AudioManager* MakeManager(int poolLength = 20) {
    plat::Object* object = plat::Object::Create("AudioManager");
    object->DontDestroyOnLoad();
    return object->AddComponentWith<AudioManager>([&](AudioManager& m) { m.objectPoolLength = poolLength; });
  }
  Waiter* MakeWaiter() {
    plat::Object* object = plat::Object::Create("Waiter");
    object->DontDestroyOnLoad();
    return object->AddComponent<Waiter>();
  }
  plat::AudioSystem& System() { return *plat::Audio::System(); }
  void Step(int frames = 1) { rt->StepFrames(frames, kFrame); }
  // How many pool sources are active (busy or cached).
  int ActiveSources() const {
    int n = 0;
    for (const auto& entry : manager->Pool()) n += entry.IsActive() ? 1 : 0;
    return n;
  }
  const AudioManager::PooledSource* FindByName(const std::string& name) const {
    for (const auto& entry : manager->Pool())
      if (entry.IsActive() && entry.Name() == name) return &entry;
    return nullptr;
  }
  int JournalCount(const std::string& clip) const {
    int n = 0;
    for (const auto& record : plat::Audio::System()->Journal()) n += record.clipName == clip ? 1 : 0;
    return n;
  }
};

}  // namespace audiotest
