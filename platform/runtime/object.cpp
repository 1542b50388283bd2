/*
 * Maintains the object tree and turns changes in it into component activation. An object hangs
 * either in its parent's child list or, as a root, in its scene's root list, and the methods that
 * move it update both sides of that link. SetActive and SetParent compare the effective active
 * state before and after the change and call PropagateActivation only when it differs. Creation,
 * destruction and the component hooks go through the Runtime.
 */
#include "platform/runtime/object.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"

namespace plat {

Object::Object(Runtime& runtime, std::string name, uint64_t id)
    : _runtime(runtime), _name(std::move(name)), _id(id) {}

// The life token is shared with the refs handed out by GetRef and can outlive the object, so the
// flag stays readable after the object is gone.
Object::~Object() { _life->alive = false; }

Object* Object::Create(const std::string& name, Object* parent) {
  return Runtime::Current().CreateObject(name, parent);
}

void Object::Destroy(Object* object) {
  if (object) object->_runtime.Destroy(object);
}

void Object::Destroy(Component* component) {
  if (component) Runtime::Current().Destroy(component);
}

Object* Object::Find(const std::string& name) {
  for (Object* o : Runtime::Current().ObjectsInOrder(false))
    if (o->_name == name) return o;
  return nullptr;
}

Object* Object::FindWithTag(const std::string& tag) {
  for (Object* o : Runtime::Current().ObjectsInOrder(false))
    if (o->_tag == tag) return o;
  return nullptr;
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  // The effective state also depends on the ancestors: under an inactive parent both values are
  // false, so only the flag changes and no component is touched.
  bool was = ActiveInHierarchy();
  _activeSelf = active;
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

void Object::PropagateActivation(bool becameActive) {
  // Components of this object first, then the children that are themselves active.
  std::vector<Component*> comps;
  // Iterates over a copy, since a component added during the calls below could reallocate
  // _components and invalidate the loop.
  for (auto& c : _components) comps.push_back(c.get());
  for (Component* c : comps) {
    if (becameActive) {
      _runtime.AwakeAndEnable(c);
    } else {
      _runtime.CallDisable(c);
      _runtime.StopAllRoutines(c);
    }
  }
  std::vector<Object*> children = _children;
  // A child switched off by its own flag was inactive before and stays so, hence its whole subtree
  // is skipped.
  for (Object* child : children)
    if (child->_activeSelf) child->PropagateActivation(becameActive);
}

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Object* Object::FindChild(const std::string& path) const {
  const Object* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    // Each pass resolves one name: for "a/b", slash is 1 and part is "a", then start becomes 2 and
    // part is "b". Among children with equal names the first wins, without backtracking if the
    // rest of the path fails there.
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    for (Object* c : current->_children)
      if (c->_name == part) {
        next = c;
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(current == this ? nullptr : current);
}

int Object::SiblingIndex() const {
  const std::vector<Object*>* list = nullptr;
  if (_parent)
    list = &_parent->_children;
  else if (_scene)
    list = &_scene->_roots;
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Object::SetSiblingIndex(int index) {
  std::vector<Object*>* list = nullptr;
  if (_parent)
    list = &_parent->_children;
  else if (_scene)
    list = &_scene->_roots;
  if (!list) return;
  // Removal comes first, so the index counts positions among the other siblings. With three
  // siblings, the huge index from SetAsLastSibling is clamped to 2, which is the end.
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  int clamped = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + clamped, this);
}

Scene* Object::GetScene() const {
  // Only roots store a scene, so the walk goes to the top of the tree.
  const Object* root = this;
  while (root->_parent) root = root->_parent;
  return root->_scene;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walking up from the new parent catches both the object itself and its descendants; either
  // would close a loop and make the upward walks endless.
  for (Object* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("Object::SetParent: an object cannot become a child of its own descendant: " + _name);
      return;
    }
  // World placement, active state and scene must be read before unlinking, because they depend on
  // the old ancestors.
  Vector3 worldPos = _transform.Position();
  float worldRot = _transform.Rotation();
  bool was = ActiveInHierarchy();
  Scene* scene = GetScene();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (_scene) {
    _scene->RemoveRoot(this);
    _scene = nullptr;
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
  } else {
    // A child that becomes a root stays in the scene of its former root; the runtime chooses one
    // only if there was none.
    _scene = scene ? scene : _runtime.Scenes().SceneForNewObjects();
    _scene->AddRoot(this);
  }
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
  }
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActivation(now);
}

void Object::DontDestroyOnLoad() {
  if (_parent) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + _name);
    return;
  }
  Scene* persistent = _runtime.Scenes().PersistentScene();
  if (_scene == persistent) return;
  if (_scene) _scene->RemoveRoot(this);
  _scene = persistent;
  persistent->AddRoot(this);
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set before registration and waking, so the component can already reach its
  // object. On an inactive object the waking is left to PropagateActivation.
  c->_object = this;
  _components.push_back(std::move(component));
  _runtime.RegisterComponent(c);
  if (ActiveInHierarchy()) _runtime.AwakeAndEnable(c);
  return c;
}

void Object::CollectHierarchy(std::vector<Object*>& out, bool includeInactive) const {
  // An inactive object ends the descent for its whole subtree; starting below an inactive ancestor
  // yields nothing.
  if (!includeInactive && !ActiveInHierarchy()) return;
  out.push_back(const_cast<Object*>(this));
  for (Object* c : _children) c->CollectHierarchy(out, includeInactive);
}

void Scene::RemoveRoot(Object* o) { _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end()); }

}  // namespace plat
