#pragma once
// Runtime: owns every scene object, the clock, the scenes, the routine scheduler and the
// polled asynchronous operations, and runs one frame at a time in a fixed order of phases.
// Depends on object.h, scene_manager.h, routine.h, time.h. One Runtime is current at a time.
//
// One frame (Step):
//   1. clock advance            5. Update                 9. render systems
//   2. poll operations, scenes  6. routines               10. end-of-frame routines
//   3. Start of new components  7. late systems (tweens)  11. deferred destruction
//   4. fixed steps (FixedUpdate + fixed systems)  8. LateUpdate

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"

namespace plat {

enum class FramePhase { Input, Poll, Fixed, Update, Late, Render, EndOfFrame };

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // ---- frames ----
  void Step(double unscaledDeltaTime);
  void StepFrames(int frames, double unscaledDeltaTime = 1.0 / 60.0);
  // Steps until the condition holds; false when maxFrames passed first.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames,
                double unscaledDeltaTime = 1.0 / 60.0);
  ClockState& Clock() { return _clock; }
  const ClockState& Clock() const { return _clock; }

  // A global pause of audio sources (read by the audio layer).
  bool AudioPaused() const { return _audioPaused; }
  void SetAudioPaused(bool paused) { _audioPaused = paused; }

  // ---- systems: platform services that run at a phase of every frame ----
  int AddSystem(FramePhase phase, std::function<void()> fn);
  void RemoveSystem(int id);

  // ---- objects ----
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  void Destroy(Object* object);
  void Destroy(Component* component);
  // Destroys at once (scene unload, shutdown): OnDisable, OnDestroy, then frees.
  void DestroyImmediate(Object* object);
  // Every object of the open scenes (persistent ones last), depth first in sibling order.
  std::vector<Object*> ObjectsInOrder(bool includeInactive) const;
  // Components of type T (derived included) on active objects, in that same order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  SceneManager& Scenes() { return *_scenes; }

  // ---- asynchronous operations polled once per frame until done ----
  void Track(std::shared_ptr<AsyncOperation> operation);

  // ---- routines ----
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);
  void StopAllRoutines(Component* owner);
  size_t RunningRoutineCount() const;

  // ---- application ----
  // Calls OnApplicationQuit on every component (managers set their quitting flag).
  void Quit();
  bool IsQuitting() const { return _quitting; }

  // Used by the routine machinery.
  void MarkReady(const std::shared_ptr<RoutineState>& state);
  RoutineState* RunningState() const { return _runningState; }
  void SetRunningState(RoutineState* s) { _runningState = s; }
  std::shared_ptr<RoutineState> RegisterNested(Routine::Handle child,
                                               const std::shared_ptr<RoutineState>& parent);

 private:
  friend class Object;
  friend class Component;
  friend class SceneManager;

  void RegisterComponent(Component* c);
  void AwakeAndEnable(Component* c);
  void CallEnable(Component* c);
  void CallDisable(Component* c);
  void RunStarts();
  void RunPhase(FramePhase phase);
  void ResumeRoutines(bool endOfFrame);
  void Resume(const std::shared_ptr<RoutineState>& state);
  void ReapRoutines();
  void DestroyState(RoutineState& state);
  void FinishState(RoutineState& state);
  void ProcessDestroyQueue();
  void FreeObject(Object* object);
  std::vector<Component*> LiveComponents() const;
  static bool IsLive(const Component* c);

  static Runtime* s_current;
  Runtime* _previous = nullptr;

  ClockState _clock;
  bool _audioPaused = false;
  bool _quitting = false;
  uint64_t _nextObjectId = 1;
  uint64_t _nextComponentOrder = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Object>> _objects;
  std::map<uint64_t, Component*> _components;  // by creation order
  std::vector<Object*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  std::unique_ptr<SceneManager> _scenes;

  struct System {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<System> _systems;
  int _nextSystemId = 1;

  std::vector<std::shared_ptr<AsyncOperation>> _tracked;

  uint64_t _nextRoutineId = 1;
  std::map<uint64_t, std::shared_ptr<RoutineState>> _routines;
  std::vector<std::shared_ptr<RoutineState>> _ready;
  RoutineState* _runningState = nullptr;
  int _resumeDepth = 0;
};

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Object* o : ObjectsInOrder(includeInactive))
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace plat
