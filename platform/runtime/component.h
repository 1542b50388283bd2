#pragma once
// Component: behaviour attached to a scene object, with the lifecycle hooks the runtime calls
// and the routines it owns. Depends on routine.h and ref.h.
//
// Hooks, in the order they can first run: Awake (at once when added to an active object, else
// at its first activation), OnEnable, Start (before the component's first frame update),
// FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy (at the frame's destruction point).

#include <memory>
#include <string>

#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"

namespace plat {

class Object;
class Transform;
class Runtime;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *_object; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsPendingDestroy() const { return _pendingDestroy; }

  Ref<Component> GetRef() { return Ref<Component>(this, _life); }
  template <class T>
  Ref<T> RefAs() {
    return Ref<T>(static_cast<T*>(this), _life);
  }

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Called on every component when the application quits.
  virtual void OnApplicationQuit() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Runtime;

  Object* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _pendingDestroy = false;
  bool _destroyed = false;
  uint64_t _order = 0;  // creation order, the order of per-frame calls
  std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace plat
