/*
 * Runs completion callbacks once, either at completion or immediately when added later.
 */
#include "platform/runtime/async_operation.h"

namespace plat {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (_done) {
    callback(*this);
    return;
  }
  _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (_done) return;
  _done = true;
  _progress = 1;
  // With _done already set, a callback added during this loop runs at once and cannot alter the
  // list being walked.
  auto callbacks = std::move(_callbacks);
  _callbacks.clear();
  for (auto& cb : callbacks) cb(*this);
}

void DelayedOperation::Poll() {
  if (IsDone()) return;
  // A count of 3 completes on the third poll; 0 or 1 completes on the first.
  if (--_framesLeft > 0) return;
  if (_onDone) _onDone();
  Complete();
}

}  // namespace plat
