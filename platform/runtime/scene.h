#pragma once
// Scene: one open scene, its name, its path and its root objects.
// Depends on object.h; SceneManager creates, fills and unloads scenes.

#include <string>
#include <vector>

namespace plat {

class Object;

class Scene {
 public:
  Scene(std::string name, std::string path, int handle, bool persistent = false)
      : _name(std::move(name)), _path(std::move(path)), _handle(handle), _persistent(persistent) {}

  const std::string& Name() const { return _name; }
  const std::string& Path() const { return _path; }
  int Handle() const { return _handle; }
  bool IsPersistent() const { return _persistent; }
  bool IsLoaded() const { return _loaded; }
  const std::vector<Object*>& RootObjects() const { return _roots; }

 private:
  friend class Object;
  friend class Runtime;
  friend class SceneManager;
  void AddRoot(Object* o) { _roots.push_back(o); }
  void RemoveRoot(Object* o);

  std::string _name;
  std::string _path;
  int _handle;
  bool _persistent;
  bool _loaded = true;
  std::vector<Object*> _roots;
};

}  // namespace plat
