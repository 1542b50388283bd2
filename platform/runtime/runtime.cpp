/*
 * Drives the objects, components and routines of a game frame by frame. Step advances the clock,
 * then runs input, polling, starts, fixed steps, updates, routines, late updates, rendering and
 * end-of-frame work in that order. Destruction requested through Destroy is queued and carried out
 * at the end of the step, so marked objects stay allocated until then. Routines live in a table of
 * shared states: starting or resuming one runs it to its next wait, and finished ones are reaped
 * once they are off the stack.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"

namespace plat {

Runtime* Runtime::s_current = nullptr;

// Runtimes nest: the newest becomes the current one and its destructor restores the one before, so
// they must be destroyed in reverse order of creation.
Runtime::Runtime() : _previous(s_current) {
  s_current = this;
  _scenes = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
  _scenes->UnloadAll();
  // Objects that no scene holds any more (none expected), then every routine left.
  std::vector<Object*> rest;
  // Roots are gathered first because DestroyImmediate erases from _objects. Children need no
  // entry, as they go with their root.
  for (auto& [id, o] : _objects)
    if (!o->_parent) rest.push_back(o.get());
  for (Object* o : rest) DestroyImmediate(o);
  // Iterates over a copy, since destroying a frame runs the destructors of its locals, which may
  // reach the routine table.
  auto routines = _routines;
  for (auto& [id, s] : routines) DestroyState(*s);
  _routines.clear();
  s_current = _previous;
}

// Needs a live Runtime, as the pointer is dereferenced unchecked; HasCurrent tells whether there
// is one.
Runtime& Runtime::Current() { return *s_current; }
bool Runtime::HasCurrent() { return s_current != nullptr; }

// ---- frames ---------------------------------------------------------------------------------

void Runtime::Step(double dt) {
  if (dt < 0) dt = 0;
  _clock.frameCount++;
  _clock.unscaledDeltaTime = dt;
  _clock.unscaledTime += dt;
  // The cap comes before the scale: with a maximum of 0.1 and a timeScale of 2, a dt of 0.5 gives
  // 0.2. Unscaled time still advances by the full 0.5.
  _clock.deltaTime = std::min(dt, _clock.maximumDeltaTime) * _clock.timeScale;
  _clock.time += _clock.deltaTime;

  RunPhase(FramePhase::Input);

  _scenes->Poll();
  // Copied because a Poll may lead to Track, which appends to _tracked. An operation added that
  // way is first polled in the next step.
  auto tracked = _tracked;
  for (auto& op : tracked)
    if (!op->IsDone()) op->Poll();
  std::erase_if(_tracked, [](auto& op) { return op->IsDone(); });
  RunPhase(FramePhase::Poll);

  // Comes before the fixed steps and updates, which skip components that have not started.
  RunStarts();

  _clock.fixedAccumulator += _clock.deltaTime;
  // Runs as many fixed steps as the accumulated time holds and carries the rest over: 0.05 with
  // steps of 0.02 gives two steps and leaves 0.01. The small tolerance keeps rounding from
  // delaying a step that is due. fixedDeltaTime must be above zero for the loop to end.
  while (_clock.fixedAccumulator + 1e-9 >= _clock.fixedDeltaTime) {
    _clock.fixedAccumulator -= _clock.fixedDeltaTime;
    _clock.fixedTime += _clock.fixedDeltaTime;
    _clock.inFixedStep = true;
    for (Component* c : LiveComponents())
      if (c->_started && IsLive(c)) c->FixedUpdate();
    RunPhase(FramePhase::Fixed);
    _clock.inFixedStep = false;
  }

  // IsLive is tested again right before the call, because an earlier component's Update may have
  // disabled this one or queued it for destruction.
  for (Component* c : LiveComponents())
    if (c->_started && IsLive(c)) c->Update();
  RunPhase(FramePhase::Update);

  ResumeRoutines(false);

  RunPhase(FramePhase::Late);
  for (Component* c : LiveComponents())
    if (c->_started && IsLive(c)) c->LateUpdate();

  RunPhase(FramePhase::Render);
  // Resumes only the routines waiting for the end of the frame, now that the render phase is over.
  ResumeRoutines(true);
  RunPhase(FramePhase::EndOfFrame);

  ProcessDestroyQueue();
  // Picks up routines that were stopped or ended outside the two resume passes, for example by the
  // destruction just above.
  ReapRoutines();
}

void Runtime::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

// Tests the condition before each step and once more after the last, so a condition met by the
// final step counts and maxFrames of 0 still tests it once.
bool Runtime::RunUntil(const std::function<bool()>& condition, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step(dt);
  }
  return condition();
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> fn) {
  int id = _nextSystemId++;
  _systems.push_back({id, phase, std::move(fn)});
  return id;
}

void Runtime::RemoveSystem(int id) {
  std::erase_if(_systems, [id](const System& s) { return s.id == id; });
}

void Runtime::RunPhase(FramePhase phase) {
  // Copies the functions, so a system may remove itself or others while running. The id check
  // before the call skips removed systems, and one added meanwhile waits for the next run of its
  // phase.
  std::vector<std::pair<int, std::function<void()>>> fns;
  for (auto& s : _systems)
    if (s.phase == phase) fns.emplace_back(s.id, s.fn);
  for (auto& [id, fn] : fns)
    if (std::any_of(_systems.begin(), _systems.end(), [id = id](auto& s) { return s.id == id; })) fn();
}

bool Runtime::IsLive(const Component* c) {
  if (!c->_enabledCalled || c->_pendingDestroy) return false;
  // A destroy request marks just the object it names, so the ancestors are searched too:
  // components below a marked object fall silent at once.
  for (const Object* o = c->_object; o; o = o->Parent())
    if (o->_pendingDestroy) return false;
  return true;
}

std::vector<Component*> Runtime::LiveComponents() const {
  // A snapshot of references: components destroyed at once during the phase are skipped.
  std::vector<Ref<Component>> refs;
  refs.reserve(_components.size());
  for (auto& [order, c] : _components) refs.push_back(c->GetRef());
  std::vector<Component*> out;
  out.reserve(refs.size());
  for (auto& r : refs)
    if (r.IsAlive()) out.push_back(r.RawUnchecked());
  return out;
}

void Runtime::RunStarts() {
  // Holds Refs because one Start may destroy a component further down the list. Components created
  // during this pass are not in it and start in the next step.
  std::vector<Ref<Component>> pending;
  for (auto& [order, c] : _components)
    if (!c->_started && IsLive(c)) pending.push_back(c->GetRef());
  for (auto& r : pending) {
    Component* c = r.Get();
    if (!c || c->_started || !IsLive(c)) continue;
    // Set before the call, so Start is not entered twice for the same component.
    c->_started = true;
    c->Start();
  }
}

// ---- objects --------------------------------------------------------------------------------

Object* Runtime::CreateObject(const std::string& name, Object* parent) {
  uint64_t id = _nextObjectId++;
  auto object = std::unique_ptr<Object>(new Object(*this, name, id));
  Object* o = object.get();
  // The map owns the object from here on; parents, scenes and callers hold plain pointers.
  _objects.emplace(id, std::move(object));
  if (parent) {
    o->_parent = parent;
    parent->_children.push_back(o);
  } else {
    // Only a root is given a scene here; a child is reached through its parent.
    o->_scene = _scenes->SceneForNewObjects();
    o->_scene->AddRoot(o);
  }
  return o;
}

void Runtime::RegisterComponent(Component* c) {
  c->_order = _nextComponentOrder++;
  _components.emplace(c->_order, c);
}

// Awake runs at most once, even for a disabled component or an inactive object. OnEnable also
// needs the component enabled and its object active in the hierarchy. Both flags are set before
// their callbacks, so a nested call does not repeat them.
void Runtime::AwakeAndEnable(Component* c) {
  if (c->_pendingDestroy || c->_destroyed) return;
  if (!c->_awoken) {
    c->_awoken = true;
    c->Awake();
  }
  if (c->_enabled && !c->_enabledCalled && !c->_destroyed && c->_object->ActiveInHierarchy()) {
    c->_enabledCalled = true;
    c->OnEnable();
  }
}

void Runtime::CallEnable(Component* c) { AwakeAndEnable(c); }

void Runtime::CallDisable(Component* c) {
  // Pairs OnDisable with an earlier OnEnable, so disabling a component and then destroying it
  // calls OnDisable once.
  if (!c->_enabledCalled) return;
  c->_enabledCalled = false;
  c->OnDisable();
}

void Runtime::Destroy(Object* object) {
  // A second request is ignored, which keeps the object in the queue only once.
  if (!object || object->_pendingDestroy) return;
  object->_pendingDestroy = true;
  _destroyObjects.push_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->_pendingDestroy) return;
  component->_pendingDestroy = true;
  _destroyComponents.push_back(component);
}

void Runtime::ProcessDestroyQueue() {
  // Callbacks may queue further destructions, so passes repeat until both queues are empty.
  // Working on a moved-out list leaves the member free to take new entries.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    auto comps = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (Component* c : comps) {
      if (c->_destroyed) continue;
      Object* owner = c->_object;
      CallDisable(c);
      c->_destroyed = true;
      if (c->_awoken) c->OnDestroy();
      StopAllRoutines(c);
      _components.erase(c->_order);
      // Refs must report the component gone before the erase below frees it, because the object's
      // list owns it.
      c->_life->alive = false;
      auto& list = owner->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                 list.end());
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (Object* o : objects) {
      if (!o->_life->alive) continue;
      // A child of an object destroyed earlier in this pass is already gone.
      DestroyImmediate(o);
    }
  }
}

// Takes down a whole hierarchy at once, inactive objects included. Everything is marked first,
// then all OnDisable calls run before the first OnDestroy, so no callback of the first kind meets
// a sibling already torn down. The top object is then unlinked from its parent or scene, and
// memory is released last.
void Runtime::DestroyImmediate(Object* object) {
  if (!object || !object->_life->alive) return;
  std::vector<Object*> all;
  object->CollectHierarchy(all, true);
  for (Object* o : all) o->_pendingDestroy = true;
  for (Object* o : all)
    for (auto& c : o->_components) CallDisable(c.get());
  for (Object* o : all)
    for (auto& c : o->_components) {
      if (c->_destroyed) continue;
      c->_destroyed = true;
      c->_pendingDestroy = true;
      if (c->_awoken) c->OnDestroy();
      StopAllRoutines(c.get());
    }
  if (object->_parent) {
    auto& siblings = object->_parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->_parent = nullptr;
  } else if (object->_scene) {
    object->_scene->RemoveRoot(object);
    object->_scene = nullptr;
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it) FreeObject(*it);
}

void Runtime::FreeObject(Object* o) {
  for (auto& c : o->_components) {
    _components.erase(c->_order);
    c->_life->alive = false;
  }
  o->_life->alive = false;
  // Both queues are purged so that they keep no pointer to the object or its components. Erasing
  // the map entry comes last because it frees the object.
  std::erase(_destroyObjects, o);
  std::erase_if(_destroyComponents, [o](Component* c) { return c->_object == o; });
  _objects.erase(o->_id);
}

// Walks the scenes by index and the persistent scene after them, so the result follows scene and
// hierarchy order, not creation order.
std::vector<Object*> Runtime::ObjectsInOrder(bool includeInactive) const {
  std::vector<Object*> out;
  auto walk = [&](const Scene* scene) {
    if (!scene) return;
    for (Object* root : scene->RootObjects()) root->CollectHierarchy(out, includeInactive);
  };
  for (int i = 0; i < _scenes->SceneCount(); ++i) walk(_scenes->GetSceneAt(i));
  walk(_scenes->PersistentScene());
  std::erase_if(out, [](Object* o) { return o->_pendingDestroy; });
  return out;
}

void Runtime::Track(std::shared_ptr<AsyncOperation> operation) {
  // A finished operation needs no polling, so it is not stored.
  if (!operation || operation->IsDone()) return;
  // Tracked once: an operation shared across runtimes may be handed to the same one again.
  if (std::find(_tracked.begin(), _tracked.end(), operation) != _tracked.end()) return;
  _tracked.push_back(std::move(operation));
}

void Runtime::Quit() {
  if (_quitting) return;
  // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once. Disabled
  // components get the callback too, as IsLive is not asked here.
  _quitting = true;
  for (Component* c : LiveComponents()) c->OnApplicationQuit();
}

// ---- routines -------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  if (!routine.IsValid()) return {};
  // A routine may have no owner, and then StopAllRoutines does not find it. When an owner is
  // inactive, returning destroys the routine's frame, which the parameter still owns.
  if (owner && (owner->_destroyed || !owner->_object->ActiveInHierarchy())) {
    Log::Error("Routine couldn't be started because the object '" + owner->Name() + "' is inactive");
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->id = _nextRoutineId++;
  state->handle = routine.Release();
  // Awaiters reach the state through the promise, so the link must be in place before the first
  // resume.
  state->handle.promise().state = state;
  if (owner) {
    state->owner = owner->GetRef();
    state->hasOwner = true;
  }
  _routines.emplace(state->id, state);
  // Runs the routine up to its first wait before the caller gets the handle, so a routine without
  // waits has already finished by then.
  Resume(state);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Runtime::RegisterNested(Routine::Handle child,
                                                     const std::shared_ptr<RoutineState>& parent) {
  auto state = std::make_shared<RoutineState>();
  state->id = _nextRoutineId++;
  state->handle = child;
  child.promise().state = state;
  // The parent's owner is taken over, so StopAllRoutines finds the child as well. The child is not
  // resumed here; NestedAwaiter passes control to it.
  state->owner = parent->owner;
  state->hasOwner = parent->hasOwner;
  state->nestedParent = parent;
  _routines.emplace(state->id, state);
  return state;
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->Finished() || state->stopRequested || !state->handle) return;
  state->wait = WaitKind::None;
  state->waitingOn.reset();
  state->condition = nullptr;
  state->operation.reset();
  // Saved because a running routine may start another, which re-enters Resume; the outer one is
  // current again afterwards.
  RoutineState* previous = _runningState;
  _runningState = state.get();
  state->running = true;
  ++_resumeDepth;
  state->handle.resume();
  --_resumeDepth;
  _runningState = previous;
  // Reaping waits for the outermost resume to return, so a nested one does not destroy frames in
  // the middle of its caller's work.
  if (_resumeDepth == 0) ReapRoutines();
}

// Only queues the state. ResumeRoutines drains the queue, so a routine that stops another does not
// run the waiters inside its own call.
void Runtime::MarkReady(const std::shared_ptr<RoutineState>& state) { _ready.push_back(state); }

void Runtime::FinishState(RoutineState& state) {
  for (auto& weak : state.waiters)
    if (auto w = weak.lock())
      if (!w->Finished() && w->wait == WaitKind::Routine && w->waitingOn.get() == &state) MarkReady(w);
  state.waiters.clear();
}

void Runtime::StopRoutine(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->Finished()) return;
  // Marked before the nested routines are stopped, so that they find their parent finished and do
  // not queue it.
  state->stopped = true;
  // Nested routines run on behalf of this one end with it.
  std::vector<std::shared_ptr<RoutineState>> nested;
  // Collected first, because StopRoutine erases entries from _routines.
  for (auto& [id, s] : _routines)
    if (s->nestedParent == state && !s->Finished()) nested.push_back(s);
  for (auto& s : nested) StopRoutine(s);
  FinishState(*state);
  // When just a nested routine is stopped, its parent goes on as if the child had ended.
  if (auto parent = state->nestedParent)
    if (!parent->Finished() && parent->waitingOn == state) MarkReady(parent);
  // A coroutine cannot be destroyed while it executes. One that stops itself runs on to its next
  // suspension, where running is cleared, and ReapRoutines then destroys it.
  if (state->running) {
    state->stopRequested = true;  // destroyed once it is off the stack
    return;
  }
  DestroyState(*state);
  _routines.erase(state->id);
}

void Runtime::StopAllRoutines(Component* owner) {
  std::vector<std::shared_ptr<RoutineState>> mine;
  for (auto& [id, s] : _routines)
    if (s->hasOwner && s->owner.RawUnchecked() == owner && !s->Finished()) mine.push_back(s);
  for (auto& s : mine) StopRoutine(s);
}

size_t Runtime::RunningRoutineCount() const {
  size_t n = 0;
  // Counts routines that are waiting as well as nested ones, so a parent awaiting a child adds
  // two.
  for (auto& [id, s] : _routines)
    if (!s->Finished()) ++n;
  return n;
}

void Runtime::DestroyState(RoutineState& state) {
  // Break the links between states so that no cycle keeps them alive.
  state.waitingOn.reset();
  state.nestedParent.reset();
  state.condition = nullptr;
  state.operation.reset();
  if (!state.handle) return;
  // The handle is cleared before destroy, so code run by the unwinding locals cannot destroy the
  // frame again. The promise's reference to the state goes too, so the caller must hold its own.
  auto handle = state.handle;
  state.handle = {};
  handle.destroy();
}

void Runtime::ReapRoutines() {
  std::vector<std::shared_ptr<RoutineState>> dead;
  for (auto& [id, s] : _routines)
    if (s->Finished() && !s->running) dead.push_back(s);
  for (auto& s : dead) {
    _routines.erase(s->id);
    DestroyState(*s);
  }
}

// Gathers the routines that are due before resuming any, because a resumed routine may add or
// remove table entries. A routine that waits again for the end of the frame during that pass
// therefore resumes in the next frame.
void Runtime::ResumeRoutines(bool endOfFrame) {
  std::vector<std::shared_ptr<RoutineState>> due;
  for (auto& [id, s] : _routines) {
    if (s->Finished() || s->running) continue;
    bool ready = false;
    if (endOfFrame) {
      ready = s->wait == WaitKind::EndOfFrame;
    } else {
      // A wait begun in frame 7 can end in frame 8 at the earliest, even for zero seconds or a
      // condition that already holds. Waits on operations and routines have no such delay.
      bool laterFrame = s->waitFrame < _clock.frameCount;
      switch (s->wait) {
        case WaitKind::NextFrame: ready = laterFrame; break;
        case WaitKind::Seconds: ready = laterFrame && _clock.time >= s->until; break;
        case WaitKind::Realtime: ready = laterFrame && _clock.unscaledTime >= s->until; break;
        case WaitKind::Condition: ready = laterFrame && (!s->condition || s->condition()); break;
        case WaitKind::Operation: ready = !s->operation || s->operation->IsDone(); break;
        case WaitKind::Routine: ready = !s->waitingOn || s->waitingOn->Finished(); break;
        default: break;
      }
    }
    if (ready) due.push_back(s);
  }
  for (auto& s : due)
    if (!s->Finished() && !s->running) Resume(s);
  // Routines whose awaited routine ended during this pass continue in the same pass.
  while (!_ready.empty()) {
    // Resuming a batch can queue more routines, which form the next batch. The wait is tested
    // again before the resume, as a routine may be queued twice or have moved on to another wait.
    auto batch = std::move(_ready);
    _ready.clear();
    for (auto& s : batch)
      if (!s->Finished() && !s->running && s->wait == WaitKind::Routine &&
          (!s->waitingOn || s->waitingOn->Finished()))
        Resume(s);
  }
  ReapRoutines();
}

}  // namespace plat
