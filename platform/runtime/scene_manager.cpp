/*
 * Opens and closes scenes, either at once through LoadScene or through a queue of operations that
 * Poll works off from the front. Both ways of loading end in Activate, which opens the scene, runs
 * its builder and tells the listeners. While a builder runs, SceneForNewObjects directs new roots
 * to its scene. _open owns the scenes, and the active, building and untitled pointers only refer
 * into it.
 */
#include "platform/runtime/scene_manager.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

std::string ShortName(const std::string& path) {
  // A path without a slash is its own short name.
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime) {
  _persistent = std::make_unique<Scene>("DontDestroyOnLoad", "DontDestroyOnLoad", 0, true);
}

// Frees the Scene records only, which hold plain pointers to their roots; UnloadAll has to run
// earlier for the objects to be destroyed.
SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& path, SceneBuilder builder) {
  // Registering a known path again swaps its builder and keeps its place in the list, which
  // decides ties between short names.
  for (auto& e : _entries)
    if (e.path == path) {
      e.builder = std::move(builder);
      return;
    }
  _entries.push_back({path, ShortName(path), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& nameOrPath) const {
  // Full paths are tried before short names, so an exact path wins. With "a/Main" and "b/Main"
  // registered, "Main" finds whichever came first.
  for (auto& e : _entries)
    if (e.path == nameOrPath) return &e;
  for (auto& e : _entries)
    if (e.name == nameOrPath) return &e;
  return nullptr;
}

bool SceneManager::IsRegistered(const std::string& nameOrPath) const { return FindEntry(nameOrPath); }

std::vector<std::string> SceneManager::RegisteredPaths() const {
  std::vector<std::string> out;
  for (auto& e : _entries) out.push_back(e.path);
  return out;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath,
                                                             LoadSceneMode mode) {
  if (!FindEntry(nameOrPath)) {
    Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, nameOrPath, mode);
  _queue.push_back(op);
  return op;
}

Scene* SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
  const Entry* entry = FindEntry(nameOrPath);
  if (!entry) {
    Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  return Activate(*entry, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& nameOrPath) {
  // The scene must be open when the request is made; one whose load is still queued gives nullptr.
  if (!GetSceneByName(nameOrPath)) {
    Log::Error("Scene '" + nameOrPath + "' couldn't be unloaded because it is not open");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, nameOrPath,
                                             LoadSceneMode::Additive);
  _queue.push_back(op);
  return op;
}

void SceneManager::Poll() {
  while (!_queue.empty()) {
    auto op = _queue.front();
    // Unloads take no waiting frames, so several can finish in one poll, along with the first
    // frame of a load behind them. The name is looked up again because the scene may have closed
    // since the request; the operation completes either way.
    if (op->_kind == SceneOperation::Kind::Unload) {
      _queue.pop_front();
      if (Scene* s = GetSceneByName(op->_target)) Unload(s);
      op->Complete();
      continue;
    }
    const Entry* entry = FindEntry(op->_target);
    if (!entry) {
      _queue.pop_front();
      op->Complete();
      continue;
    }
    op->_frames++;
    // With _loadFrames at 2, the first poll gives 0.45 and returns, and the second gives 0.9 and
    // may activate. The cap holds progress at 0.9 while activation is not allowed.
    float progress = std::min(0.9f, 0.9f * static_cast<float>(op->_frames) / static_cast<float>(_loadFrames));
    op->SetProgress(progress);
    if (progress < 0.9f || !op->AllowSceneActivation()) return;  // holds the queue
    // Leaves the queue before activation, so IsLoading no longer counts this operation when the
    // builder and listeners run.
    _queue.pop_front();
    Activate(*entry, op->_mode);
    op->Complete();
    return;  // one activation per frame
  }
}

Scene* SceneManager::Activate(const Entry& entry, LoadSceneMode mode) {
  // Single closes the untitled scene too, but the persistent scene is not in _open and survives.
  if (mode == LoadSceneMode::Single) {
    while (!_open.empty()) Unload(_open.front().get());
  }
  auto scene = std::make_unique<Scene>(entry.name, entry.path, _nextHandle++);
  Scene* s = scene.get();
  _open.push_back(std::move(scene));
  if (mode == LoadSceneMode::Single || !_active) _active = s;
  // Saved and put back so that a builder which loads another scene goes on filling its own
  // afterwards.
  Scene* previousBuilding = _building;
  _building = s;
  if (entry.builder) entry.builder(*s);
  _building = previousBuilding;
  // Iterates over a copy, so a listener may add or remove listeners; one removed during the round
  // is still called in it.
  auto listeners = _loaded;
  for (auto& [id, fn] : listeners) fn(*s, mode);
  return s;
}

void SceneManager::Unload(Scene* scene) {
  auto it = std::find_if(_open.begin(), _open.end(), [scene](auto& p) { return p.get() == scene; });
  if (it == _open.end()) return;
  // Taken out of _open first, so lookups no longer find the scene, while the local owner keeps it
  // alive until the function returns.
  std::unique_ptr<Scene> owned = std::move(*it);
  _open.erase(it);
  owned->_loaded = false;
  // A copy keeps the loop valid if destroying a root changes the scene's list.
  auto roots = owned->_roots;
  for (Object* root : roots) _runtime.DestroyImmediate(root);
  // The oldest scene still open takes over as active.
  if (_active == scene) _active = _open.empty() ? nullptr : _open.front().get();
  std::string name = owned->Name();
  if (owned.get() == _untitled) {
    _untitled = nullptr;  // the implicit scene of the first objects is not announced
    return;
  }
  auto listeners = _unloaded;
  for (auto& [id, fn] : listeners) fn(name);
}

void SceneManager::UnloadAll() {
  while (!_open.empty()) Unload(_open.back().get());
  auto roots = _persistent->_roots;
  for (Object* root : roots) _runtime.DestroyImmediate(root);
}

bool SceneManager::IsLoading(const std::string& nameOrPath) const {
  // Compares entries rather than strings, so a load queued by path is found by short name too. An
  // unregistered name gives false.
  const Entry* wanted = FindEntry(nameOrPath);
  for (auto& op : _queue)
    if (op->_kind == SceneOperation::Kind::Load && FindEntry(op->_target) == wanted && wanted) return true;
  return false;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return _open[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& nameOrPath) const {
  for (auto& s : _open)
    if (s->Path() == nameOrPath || s->Name() == nameOrPath) return s.get();
  return nullptr;
}

Scene* SceneManager::ActiveScene() const { return _active; }

Scene* SceneManager::SceneForNewObjects() {
  if (_building) return _building;
  if (_active) return _active;
  // Objects made before any scene was loaded live in an untitled scene until the first load.
  auto scene = std::make_unique<Scene>("Untitled", "Untitled", _nextHandle++);
  _active = scene.get();
  // Remembered so that Unload can skip the listeners for this scene.
  _untitled = _active;
  _open.push_back(std::move(scene));
  return _active;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn) {
  // Both listener maps draw ids from one counter, so an id is in at most one of them and
  // RemoveListener can erase from both.
  int id = _nextListener++;
  _loaded.emplace(id, std::move(fn));
  return id;
}

int SceneManager::AddSceneUnloadedListener(std::function<void(const std::string&)> fn) {
  int id = _nextListener++;
  _unloaded.emplace(id, std::move(fn));
  return id;
}

void SceneManager::RemoveListener(int id) {
  _loaded.erase(id);
  _unloaded.erase(id);
}

}  // namespace plat
