/*
 * Keeps one handler per name and delivers messages to them, either on one component or across all
 * such components of an object.
 */
#include "platform/tween/tween_message_target.h"

#include "platform/runtime/object.h"

namespace plat {

void TweenMessageTarget::On(const std::string& name, Handler handler) {
  // A name has a single slot, so registering one form of handler also removes the other.
  _handlers[name] = Entry{std::move(handler), nullptr};
}

void TweenMessageTarget::On(const std::string& name, ValueHandler handler) {
  _handlers[name] = Entry{nullptr, std::move(handler)};
}

void TweenMessageTarget::Off(const std::string& name) { _handlers.erase(name); }

bool TweenMessageTarget::Handles(const std::string& name) const {
  return _handlers.count(name) != 0;
}

bool TweenMessageTarget::Receive(const std::string& name, std::optional<float> value) {
  auto it = _handlers.find(name);
  if (it == _handlers.end()) return false;
  // Copy: the handler may replace itself or others while it runs.
  Entry entry = it->second;
  if (entry.plain) {
    entry.plain();
    return true;
  }
  // A handler that wants a value is not called without one; the message then counts as unhandled.
  if (entry.withValue && value) {
    entry.withValue(*value);
    return true;
  }
  return false;
}

bool TweenMessageTarget::Send(Object& object, const std::string& name,
                              std::optional<float> value) {
  bool handled = false;
  // Refs: a handler may destroy a component of the same object at once.
  std::vector<Ref<TweenMessageTarget>> targets;
  for (TweenMessageTarget* t : object.GetComponents<TweenMessageTarget>())
    targets.push_back(t->RefAs<TweenMessageTarget>());
  // Receive stands before "|| handled" so that short-circuiting cannot skip the remaining
  // components once one has handled the message.
  for (auto& r : targets)
    if (TweenMessageTarget* t = r.Get()) handled = t->Receive(name, value) || handled;
  return handled;
}

}  // namespace plat
