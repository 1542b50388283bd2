/*
 * Connects coroutines to the frame loop: an awaiter writes what its routine waits for into the
 * RoutineState, and the Runtime later reads that record to decide when to resume. Nested routines
 * bypass the loop, as control passes straight to the child and, when it ends, straight back to the
 * parent. A finished frame stays suspended at its end until its owner destroys it.
 */
#include "platform/runtime/routine.h"

#include <exception>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  // Release empties the handle, so a frame handed to the scheduler is not destroyed a second time
  // here.
  if (_handle) _handle.destroy();
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->Finished();
}

RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{_state.lock()}; }

// Logs the exception and lets the coroutine go on to its final suspension, so the routine counts
// as done and its waiters continue. The bare throw re-raises the current exception to find its
// type.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto state = h.promise().state;
  if (!state) return std::noop_coroutine();
  Runtime& rt = Runtime::Current();
  bool wasStopped = state->stopped;
  state->done = true;
  state->running = false;
  // StopRoutine has already queued the waiters and the parent, so there is nobody left to notify.
  if (wasStopped) return std::noop_coroutine();
  // Waiters by handle continue in the routine phase; a nested parent continues right away.
  for (auto& weak : state->waiters)
    if (auto w = weak.lock())
      if (!w->Finished() && w->wait == WaitKind::Routine && w->waitingOn == state) rt.MarkReady(w);
  state->waiters.clear();
  auto parent = state->nestedParent;
  if (parent && !parent->Finished() && !parent->stopRequested && parent->wait == WaitKind::Routine &&
      parent->waitingOn == state && parent->handle) {
    // The parent is entered by returning its handle, not through Runtime::Resume, so the
    // bookkeeping of a resume is done here.
    parent->wait = WaitKind::None;
    parent->waitingOn.reset();
    parent->running = true;
    rt.SetRunningState(parent.get());
    return parent->handle;
  }
  return std::noop_coroutine();
}

namespace detail {

// Clearing running tells the scheduler that the routine is off the stack and may be resumed or
// destroyed. The frame number keeps next-frame, timed and condition waits from ending in the frame
// they began.
void BeginWait(RoutineState& state, WaitKind kind) {
  state.wait = kind;
  state.waitFrame = Runtime::Current().Clock().frameCount;
  state.running = false;
}

}  // namespace detail

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Routine::Handle parent) {
  auto pstate = parent.promise().state;
  Runtime& rt = Runtime::Current();
  detail::BeginWait(*pstate, WaitKind::Routine);
  // A parent stopped during its own run does not start the child, which is still owned by the
  // awaiter and goes with the parent's frame.
  if (pstate->stopped) return std::noop_coroutine();
  auto cstate = rt.RegisterNested(child.Release(), pstate);
  pstate->waitingOn = cstate;
  cstate->running = true;
  rt.SetRunningState(cstate.get());
  return cstate->handle;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
  auto& state = *h.promise().state;
  detail::BeginWait(state, WaitKind::Routine);
  state.waitingOn = target;
  // Held weakly, while waitingOn is a strong link: the waiter keeps its target's state alive, but
  // not the other way round.
  target->waiters.push_back(h.promise().state);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& state = *h.promise().state;
  detail::BeginWait(state, WaitKind::Seconds);
  // An absolute time: 0.5 seconds awaited at time 10 gives 10.5. A zero or negative duration still
  // waits for a later frame.
  state.until = Runtime::Current().Clock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& state = *h.promise().state;
  detail::BeginWait(state, WaitKind::Realtime);
  state.until = Runtime::Current().Clock().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& state = *h.promise().state;
  detail::BeginWait(state, WaitKind::Condition);
  state.condition = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
  auto& state = *h.promise().state;
  detail::BeginWait(state, WaitKind::Condition);
  // Negated so that the scheduler needs a single kind of condition wait, one that ends when the
  // function returns true.
  state.condition = [p = std::move(predicate)] { return !p(); };
}

void NextFrame::await_suspend(Routine::Handle h) const {
  detail::BeginWait(*h.promise().state, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  detail::BeginWait(*h.promise().state, WaitKind::EndOfFrame);
}

void OperationAwaiter::await_suspend(Routine::Handle h) {
  auto& state = *h.promise().state;
  detail::BeginWait(state, WaitKind::Operation);
  // Only watched for completion; it is Track that makes Step poll an operation.
  state.operation = operation;
}

}  // namespace plat
