#pragma once
// InputEvent: a list of handlers called in the order they were added, each optionally owned
// by a component (skipped, then dropped, once that component is destroyed). Depends on the
// runtime's Component and Ref. Handlers may add or remove handlers while it is raised.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"

namespace plat {

template <class... Args>
class InputEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) { return Add(nullptr, std::move(handler)); }
  // The handler lives as long as the owner does.
  int Add(Component* owner, Handler handler) {
    const int id = _nextId++;
    _entries.push_back({id, owner != nullptr, owner ? owner->GetRef() : Ref<Component>(),
                        std::move(handler)});
    return id;
  }
  void Remove(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { _entries.clear(); }
  int Count() const { return static_cast<int>(_entries.size()); }

  void Raise(Args... args) {
    auto entries = _entries;  // handlers may change the list
    for (auto& e : entries) {
      if (e.owned && !e.owner.IsAlive()) continue;
      if (std::none_of(_entries.begin(), _entries.end(),
                       [&](const Entry& live) { return live.id == e.id; }))
        continue;  // removed by an earlier handler
      e.handler(args...);
    }
    std::erase_if(_entries, [](const Entry& e) { return e.owned && !e.owner.IsAlive(); });
  }

 private:
  struct Entry {
    int id;
    bool owned;
    Ref<Component> owner;
    Handler handler;
  };
  std::vector<Entry> _entries;
  int _nextId = 1;
};

}  // namespace plat
