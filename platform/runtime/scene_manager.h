#pragma once
// SceneManager: the registry of scene builders (by path and by short name), asynchronous
// loading that replaces the open scenes or adds on top, unloading, the ordered list of open
// scenes and the scene-loaded / scene-unloaded notifications. Depends on scene.h.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/async_operation.h"
#include "platform/runtime/scene.h"

namespace plat {

class Runtime;

enum class LoadSceneMode { Single, Additive };

// Builds a scene's objects and components with their authored values.
using SceneBuilder = std::function<void(Scene&)>;

class SceneOperation : public AsyncOperation {
 public:
  enum class Kind { Load, Unload };
  SceneOperation(Kind kind, std::string target, LoadSceneMode mode)
      : _kind(kind), _target(std::move(target)), _mode(mode) {}
  Kind GetKind() const { return _kind; }
  const std::string& Target() const { return _target; }
  LoadSceneMode Mode() const { return _mode; }

 private:
  friend class SceneManager;
  Kind _kind;
  std::string _target;
  LoadSceneMode _mode;
  int _frames = 0;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  // The short name is the path's last component ("a/b/MainScene" -> "MainScene").
  void Register(const std::string& path, SceneBuilder builder);
  bool IsRegistered(const std::string& nameOrPath) const;
  std::vector<std::string> RegisteredPaths() const;

  // Frames a load takes to reach 0.9 (headless stand-in for the time to read a scene).
  void SetLoadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }

  // nullptr (and an error line) when the scene is not registered. Operations run one after
  // another in request order; a load held before activation holds those behind it.
  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once (start-up and tests).
  Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& nameOrPath);

  // Whether a load of that scene is queued and not yet activated.
  bool IsLoading(const std::string& nameOrPath) const;

  // Open scenes in load order; the persistent scene is not counted.
  int SceneCount() const { return static_cast<int>(_open.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(const std::string& nameOrPath) const;
  Scene* ActiveScene() const;
  Scene* PersistentScene() const { return _persistent.get(); }
  // Where a new root object goes: the scene being built, else the active scene.
  Scene* SceneForNewObjects();

  int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn);
  int AddSceneUnloadedListener(std::function<void(const std::string& name)> fn);
  void RemoveListener(int id);

  // Runs queued operations; called by the runtime once per frame.
  void Poll();
  // Unloads every scene, the persistent one last (runtime shutdown).
  void UnloadAll();

 private:
  struct Entry {
    std::string path;
    std::string name;
    SceneBuilder builder;
  };
  const Entry* FindEntry(const std::string& nameOrPath) const;
  Scene* Activate(const Entry& entry, LoadSceneMode mode);
  void Unload(Scene* scene);

  Runtime& _runtime;
  std::vector<Entry> _entries;
  std::vector<std::unique_ptr<Scene>> _open;
  std::unique_ptr<Scene> _persistent;
  Scene* _active = nullptr;
  Scene* _untitled = nullptr;
  Scene* _building = nullptr;
  std::deque<std::shared_ptr<SceneOperation>> _queue;
  int _loadFrames = 2;
  int _nextHandle = 1;
  int _nextListener = 1;
  std::map<int, std::function<void(Scene&, LoadSceneMode)>> _loaded;
  std::map<int, std::function<void(const std::string&)>> _unloaded;
};

}  // namespace plat
