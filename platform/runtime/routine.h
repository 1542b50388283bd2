#pragma once
// Routine: a resumable routine (C++20 coroutine) owned by a component and resumed by the
// runtime's frame loop. Depends on async_operation.h (awaitable operations) and the scheduler.
//
// Rules (see docs/ARCHITECTURE.md):
// - A routine is started by Component::StartRoutine and runs at once up to its first wait.
// - It waits with `co_await` on: WaitForSeconds (scaled time), WaitForSecondsRealtime,
//   WaitUntil / WaitWhile (checked once per frame from the next frame), NextFrame,
//   WaitForEndOfFrame, a RoutineHandle (another started routine), a Routine (a nested routine
//   run by the same owner; the caller continues as soon as it ends), or an AsyncOperation.
// - Stopping a routine, stopping all of a component's routines, deactivating the component's
//   object or destroying the component ends it; its frame is destroyed, so locals unwind.
//   Routines waiting on a stopped routine are resumed as if it had ended.
// - Habits for g++ 12: one co_await per statement, pass coroutine parameters by value,
//   never make a capturing lambda a coroutine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/async_operation.h"
#include "platform/runtime/ref.h"

namespace plat {

class Component;
struct RoutineState;

// The return type of every routine function.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(_handle); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

  // Awaiting an unstarted routine runs it nested, owned by the awaiting routine's owner.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  Handle _handle;
};

// A reference to a started routine. Empty when the routine could not start.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
  // True while the routine has neither ended nor been stopped.
  bool IsRunning() const;
  bool IsValid() const { return !_state.expired(); }
  std::shared_ptr<RoutineState> State() const { return _state.lock(); }
  bool operator==(const RoutineHandle& o) const { return State() == o.State(); }

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  std::weak_ptr<RoutineState> _state;
};

enum class WaitKind {
  None,        // ready to run (being resumed)
  NextFrame,
  Seconds,     // scaled time
  Realtime,    // unscaled time
  Condition,
  EndOfFrame,
  Routine,     // a started routine or a nested one
  Operation,
};

struct RoutineState {
  uint64_t id = 0;
  Routine::Handle handle;
  Ref<Component> owner;
  bool hasOwner = false;
  bool done = false;
  bool stopped = false;
  bool running = false;
  bool stopRequested = false;
  WaitKind wait = WaitKind::None;
  double until = 0;
  uint64_t waitFrame = 0;  // frame in which the wait began
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> waitingOn;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<RoutineState> nestedParent;  // set for a routine awaited as a nested routine
  std::vector<std::weak_ptr<RoutineState>> waiters;

  bool Finished() const { return done || stopped; }
};

struct Routine::promise_type {
  std::shared_ptr<RoutineState> state;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

namespace detail {
// Records the wait of the suspending routine; every awaiter calls it from await_suspend.
void BeginWait(RoutineState& state, WaitKind kind);
}  // namespace detail

struct Routine::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.IsValid(); }
  std::coroutine_handle<> await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};

struct RoutineHandle::Awaiter {
  std::shared_ptr<RoutineState> target;
  bool await_ready() const noexcept { return !target || target->Finished(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// ---- waits -------------------------------------------------------------------------------

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame (from the next one on) in which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await on an operation resumes once it is done (at once when it already is).
struct OperationAwaiter {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->IsDone(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
  return OperationAwaiter{std::move(op)};
}
template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
OperationAwaiter operator co_await(std::shared_ptr<Op> op) {
  return OperationAwaiter{std::static_pointer_cast<AsyncOperation>(std::move(op))};
}

}  // namespace plat
