#pragma once
// TweenMessageTarget: a component holding named handlers that tweens call "by method name"
// for their per-step and completion callbacks. Depends on the runtime's Component.
//
// A scene driver either adds one and registers its handlers, or derives from it. A message
// reaches every TweenMessageTarget on the object that has a handler of that name.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/runtime/component.h"

namespace plat {

class Object;

class TweenMessageTarget : public Component {
 public:
  using Handler = std::function<void()>;
  using ValueHandler = std::function<void(float)>;

  // Registers (or replaces) the handler of a name. A handler with no argument also receives
  // messages that carry a value (the value is dropped).
  void On(const std::string& name, Handler handler);
  void On(const std::string& name, ValueHandler handler);
  void Off(const std::string& name);
  bool Handles(const std::string& name) const;

  // Calls this component's handler; false when it has none for the name (or a value handler
  // was sent no value).
  bool Receive(const std::string& name, std::optional<float> value);

  // Sends to every TweenMessageTarget of the object; false when none handled it.
  static bool Send(Object& object, const std::string& name, std::optional<float> value = {});

 private:
  struct Entry {
    Handler plain;
    ValueHandler withValue;
  };
  std::unordered_map<std::string, Entry> _handlers;
};

}  // namespace plat
