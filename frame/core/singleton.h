#pragma once
// Singleton<T>: the single-instance base of the long-lived managers (lookup under a per-type
// lock, persistence across scene loads, the quit rule). Depends on the scene runtime, where
// managers live as components of scene objects.

#include <mutex>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

template <class T = void>
class Singleton;

// The non-generic base: holds the flag raised once the application has begun to quit.
template <>
class Singleton<void> : public plat::Component {
 public:
  static inline bool Quitting = false;

  void OnApplicationQuit() override { Quitting = true; }

  // The readable name of a type ("GameStateManager").
  static std::string TypeName(const std::type_info& type);
};

namespace singleton_detail {

// The lock of one manager type. Re-entrant: a manager created by the lookup may look itself
// (or its pair) up again from its creation hook, and then finds the object being created.
using LookupLock = std::recursive_mutex;

// The lookup shared by Singleton<T> and the application classes of base/application pairs:
// M is the class searched for, created and cached; lock is the lock of the pair's base.
template <class M>
M* Lookup(LookupLock& lock, plat::Ref<M>& cache) {
  const std::string typeName = Singleton<>::TypeName(typeid(M));
  if (Singleton<>::Quitting) {
    plat::Log::Warning("[Singleton<" + typeName +
                       ">] Instance will not be returned because the application is quitting.");
    return nullptr;
  }
  std::lock_guard guard(lock);
  if (cache.IsAlive()) return cache.Get();
  if (!plat::Runtime::HasCurrent()) return nullptr;
  auto found = plat::Runtime::Current().FindObjectsOfType<M>();
  if (found.empty()) {
    plat::Object* object = plat::Object::Create("(Singleton)" + typeName);
    M* created = object->AddComponent<M>();
    cache = created->template RefAs<M>();
    return created;
  }
  if (found.size() > 1) {
    plat::Log::Warning("[Singleton<" + typeName + ">] There should never be more than one Singleton of type " +
                       typeName + " in the scene, but " + std::to_string(found.size()) +
                       " were found. The first instance found will be used, and all others will be destroyed.");
    for (size_t i = 1; i < found.size(); ++i) plat::Object::Destroy(static_cast<plat::Component*>(found[i]));
  }
  cache = found.front()->template RefAs<M>();
  return found.front();
}

template <class M>
bool Exists(const plat::Ref<M>& cache) {
  if (cache.IsAlive()) return true;
  return plat::Runtime::HasCurrent() && !plat::Runtime::Current().FindObjectsOfType<M>().empty();
}

}  // namespace singleton_detail

template <class T>
class Singleton : public Singleton<void> {
 public:
  static T* Instance() { return singleton_detail::Lookup<T>(Lock(), _instance); }
  // True when the cached instance is alive or an active T is present; creates nothing.
  static bool IsInstanceExist() { return singleton_detail::Exists<T>(_instance); }
  // True when the cached instance is set and not destroyed; searches nothing.
  static bool IsInstanceLive() { return _instance.IsAlive(); }
  static singleton_detail::LookupLock& Lock() {
    static singleton_detail::LookupLock lock;
    return lock;
  }

 protected:
  // The creation hook: keep the object across scene loads when asked, then OnAwake.
  void Awake() override {
    if (_persistent) GetObject().DontDestroyOnLoad();
    OnAwake();
  }
  virtual void OnAwake() {}

  bool _persistent = false;

 private:
  static inline plat::Ref<T> _instance;
};

// Declares the typed accessors of an application class M whose framework base is Base.
#define SAFARI_APPLICATION_SINGLETON(M, Base)                                                    \
 public:                                                                                         \
  static M* Instance() { return singleton_detail::Lookup<M>(Singleton<Base>::Lock(), _instance); } \
  static bool IsInstanceExist() { return singleton_detail::Exists<M>(_instance); }               \
  static bool IsInstanceLive() { return _instance.IsAlive(); }                                   \
                                                                                                 \
 private:                                                                                        \
  static inline plat::Ref<M> _instance;
