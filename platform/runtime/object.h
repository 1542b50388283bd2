#pragma once
// Object: a named scene object with an active flag, a tag, a parent, ordered children, a
// transform and components. Depends on component.h and runtime.h (which owns every object).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/transform.h"

namespace plat {

class Scene;
class Runtime;
class Object;

// Authoring-tool visibility flags of an object (kept for the developer tools).
enum class HideFlags : int {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
};
using ObjectRef = Ref<Object>;

class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Creates a root object in the scene being built, else the active scene.
  static Object* Create(const std::string& name, Object* parent = nullptr);
  // Marks the object (with its children) or a single component for destruction at the end of
  // the frame. Until then it stays alive and reachable.
  static void Destroy(Object* object);
  static void Destroy(Component* component);
  // The first active object with that name in the open scenes, or nullptr.
  static Object* Find(const std::string& name);
  static Object* FindWithTag(const std::string& tag);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }

  HideFlags GetHideFlags() const { return _hideFlags; }
  void SetHideFlags(HideFlags flags) { _hideFlags = flags; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Object* Parent() const { return _parent; }
  void SetParent(Object* parent, bool worldPositionStays = false);
  const std::vector<Object*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Object* Child(int index) const;
  // First descendant at a path "a/b/c" of child names.
  Object* FindChild(const std::string& path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene* GetScene() const;
  // Keeps the object (a root) across scene loads.
  void DontDestroyOnLoad();

  bool IsPendingDestroy() const { return _pendingDestroy; }
  ObjectRef GetRef() { return ObjectRef(this, _life); }
  uint64_t Id() const { return _id; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // Adds a component whose authored fields are set by init before its creation hook runs.
  template <class T, class Init>
  T* AddComponentWith(Init&& init);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object then its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Component;
  Object(Runtime& runtime, std::string name, uint64_t id);

  Component* AttachComponent(std::unique_ptr<Component> component);
  void CollectHierarchy(std::vector<Object*>& out, bool includeInactive) const;
  void PropagateActivation(bool becameActive);

  Runtime& _runtime;
  std::string _name;
  std::string _tag = "Untagged";
  HideFlags _hideFlags = HideFlags::None;
  uint64_t _id;
  bool _activeSelf = true;
  bool _pendingDestroy = false;
  Object* _parent = nullptr;
  Scene* _scene = nullptr;  // roots only; children ask their root
  std::vector<Object*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Transform _transform{*this};
  std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T, class Init>
T* Object::AddComponentWith(Init&& init) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>();
  init(*component);
  return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : _components)
    if (!c->IsPendingDestroy())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : _components)
    if (!c->IsPendingDestroy())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<Object*> all;
  CollectHierarchy(all, includeInactive);
  for (Object* o : all)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Object*> all;
  CollectHierarchy(all, includeInactive);
  std::vector<T*> out;
  for (Object* o : all)
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->_parent)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace plat
