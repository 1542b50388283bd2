#pragma once
// Event channels: named channels of nine kinds that screens and managers raise and hear
// instead of calling each other. Depends on the scene runtime for scene-object payloads.
//
// Raising calls every subscriber at once, before returning, in four groups: listener objects
// that take the payload, listener objects without payload, handler functions that take the
// payload, handler functions without payload; each group from the most recently subscribed to
// the earliest. A raise works on the subscribers present when it began: one removed during the
// raise and not yet called is skipped, one added during the raise is first called next time.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/runtime/object.h"

class Message;
class CibleDefinition;
class SavePhoto;
class DragAndDropItem;

enum class GameEventKind { Void, Bool, Int, String, Object, Message, CibleDefinition, SavePhoto, DragAndDropItem };

// Every channel kind; the name is the channel's key in the database.
class GameEventBase {
 public:
  explicit GameEventBase(std::string name) : _name(std::move(name)) {}
  virtual ~GameEventBase() = default;
  const std::string& Name() const { return _name; }
  virtual GameEventKind Kind() const = 0;

 private:
  std::string _name;
};

// A listener object that takes no payload.
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};

// A listener object that takes the payload of type P.
template <class P>
class IGameEventListenerOf {
 public:
  virtual ~IGameEventListenerOf() = default;
  virtual void OnEventRaised(const P& value) = 0;
};

namespace game_event_detail {

// Identity of a handler: the object and the method. The same method of the same object is
// one handler, however often it is added.
struct HandlerKey {
  const void* object = nullptr;
  std::string method;
  bool operator==(const HandlerKey&) const = default;
};

template <class M>
std::string MethodKey(M method) {
  std::string key(typeid(M).name());
  key.push_back('#');
  key.append(reinterpret_cast<const char*>(&method), sizeof(method));
  return key;
}

template <class Entry, class Same>
bool AddUnique(std::vector<std::shared_ptr<Entry>>& list, std::shared_ptr<Entry> entry, Same same) {
  for (auto& e : list)
    if (same(*e)) return false;
  list.push_back(std::move(entry));
  return true;
}

template <class Entry, class Same>
void RemoveWhere(std::vector<std::shared_ptr<Entry>>& list, Same same) {
  for (auto& e : list)
    if (same(*e)) e->removed = true;
  std::erase_if(list, [&](auto& e) { return same(*e); });
}

// Calls the snapshot from last to first, skipping entries removed meanwhile.
template <class Entry, class Call>
void CallBackwards(const std::vector<std::shared_ptr<Entry>>& snapshot, Call call) {
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (!(*it)->removed) call(**it);
}

struct VoidListenerEntry {
  IGameEventListener* listener;
  bool removed = false;
};
struct VoidHandlerEntry {
  HandlerKey key;
  std::function<void()> fn;
  bool removed = false;
};

}  // namespace game_event_detail

// The subscriber lists common to every kind: listener objects and handlers without payload.
class GameEventSubscribers {
 public:
  void RegisterListener(IGameEventListener* listener) {
    game_event_detail::AddUnique(_voidListeners,
                                 std::make_shared<game_event_detail::VoidListenerEntry>(
                                     game_event_detail::VoidListenerEntry{listener}),
                                 [&](auto& e) { return e.listener == listener; });
  }
  void UnregisterListener(IGameEventListener* listener) {
    game_event_detail::RemoveWhere(_voidListeners, [&](auto& e) { return e.listener == listener; });
  }
  template <class T>
  void AddListener(T* object, void (T::*method)()) {
    game_event_detail::HandlerKey key{object, game_event_detail::MethodKey(method)};
    game_event_detail::AddUnique(_voidHandlers,
                                 std::make_shared<game_event_detail::VoidHandlerEntry>(
                                     game_event_detail::VoidHandlerEntry{key, [object, method] { (object->*method)(); }}),
                                 [&](auto& e) { return e.key == key; });
  }
  template <class T>
  void RemoveListener(T* object, void (T::*method)()) {
    game_event_detail::HandlerKey key{object, game_event_detail::MethodKey(method)};
    game_event_detail::RemoveWhere(_voidHandlers, [&](auto& e) { return e.key == key; });
  }
  // A handler identified by an owner and a name, for code that has no method to point at.
  void AddHandler(const void* owner, const std::string& name, std::function<void()> fn) {
    game_event_detail::HandlerKey key{owner, name};
    game_event_detail::AddUnique(_voidHandlers,
                                 std::make_shared<game_event_detail::VoidHandlerEntry>(
                                     game_event_detail::VoidHandlerEntry{key, std::move(fn)}),
                                 [&](auto& e) { return e.key == key; });
  }
  void RemoveHandler(const void* owner, const std::string& name) {
    game_event_detail::HandlerKey key{owner, name};
    game_event_detail::RemoveWhere(_voidHandlers, [&](auto& e) { return e.key == key; });
  }
  size_t SubscriberCount() const { return _voidListeners.size() + _voidHandlers.size() + TypedCount(); }

 protected:
  virtual size_t TypedCount() const { return 0; }
  std::vector<std::shared_ptr<game_event_detail::VoidListenerEntry>> _voidListeners;
  std::vector<std::shared_ptr<game_event_detail::VoidHandlerEntry>> _voidHandlers;
};

// A channel without payload.
class VoidGameEvent : public GameEventBase, public GameEventSubscribers {
 public:
  using GameEventBase::GameEventBase;
  static constexpr GameEventKind kKind = GameEventKind::Void;
  GameEventKind Kind() const override { return kKind; }

  void Raise() {
    auto listeners = _voidListeners;
    auto handlers = _voidHandlers;
    game_event_detail::CallBackwards(listeners, [](auto& e) { e.listener->OnEventRaised(); });
    game_event_detail::CallBackwards(handlers, [](auto& e) { e.fn(); });
  }
};

// A channel carrying one value of type P.
template <class P, GameEventKind K>
class TypedGameEvent : public GameEventBase, public GameEventSubscribers {
 public:
  using Payload = P;
  using GameEventBase::GameEventBase;
  static constexpr GameEventKind kKind = K;
  GameEventKind Kind() const override { return kKind; }

  using GameEventSubscribers::AddHandler;
  using GameEventSubscribers::AddListener;
  using GameEventSubscribers::RegisterListener;
  using GameEventSubscribers::RemoveListener;
  using GameEventSubscribers::UnregisterListener;

  void RegisterListener(IGameEventListenerOf<P>* listener) {
    game_event_detail::AddUnique(_listeners, std::make_shared<ListenerEntry>(ListenerEntry{listener}),
                                 [&](auto& e) { return e.listener == listener; });
  }
  void UnregisterListener(IGameEventListenerOf<P>* listener) {
    game_event_detail::RemoveWhere(_listeners, [&](auto& e) { return e.listener == listener; });
  }
  template <class T, class A>
  void AddListener(T* object, void (T::*method)(A)) {
    game_event_detail::HandlerKey key{object, game_event_detail::MethodKey(method)};
    game_event_detail::AddUnique(
        _handlers,
        std::make_shared<HandlerEntry>(HandlerEntry{key, [object, method](const P& v) { (object->*method)(v); }}),
        [&](auto& e) { return e.key == key; });
  }
  template <class T, class A>
  void RemoveListener(T* object, void (T::*method)(A)) {
    game_event_detail::HandlerKey key{object, game_event_detail::MethodKey(method)};
    game_event_detail::RemoveWhere(_handlers, [&](auto& e) { return e.key == key; });
  }
  void AddHandler(const void* owner, const std::string& name, std::function<void(const P&)> fn) {
    game_event_detail::HandlerKey key{owner, name};
    game_event_detail::AddUnique(_handlers, std::make_shared<HandlerEntry>(HandlerEntry{key, std::move(fn)}),
                                 [&](auto& e) { return e.key == key; });
  }
  // Removes the handler of that owner and name, whether it takes the payload or not: a
  // lambda that captures its owner must not outlive the owner's subscription.
  void RemoveHandler(const void* owner, const std::string& name) {
    game_event_detail::HandlerKey key{owner, name};
    game_event_detail::RemoveWhere(_handlers, [&](auto& e) { return e.key == key; });
    GameEventSubscribers::RemoveHandler(owner, name);
  }

  void Raise(P value) {
    auto listeners = _listeners;
    auto voidListeners = _voidListeners;
    auto handlers = _handlers;
    auto voidHandlers = _voidHandlers;
    game_event_detail::CallBackwards(listeners, [&](auto& e) { e.listener->OnEventRaised(value); });
    game_event_detail::CallBackwards(voidListeners, [](auto& e) { e.listener->OnEventRaised(); });
    game_event_detail::CallBackwards(handlers, [&](auto& e) { e.fn(value); });
    game_event_detail::CallBackwards(voidHandlers, [](auto& e) { e.fn(); });
  }

 protected:
  size_t TypedCount() const override { return _listeners.size() + _handlers.size(); }

 private:
  struct ListenerEntry {
    IGameEventListenerOf<P>* listener;
    bool removed = false;
  };
  struct HandlerEntry {
    game_event_detail::HandlerKey key;
    std::function<void(const P&)> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<ListenerEntry>> _listeners;
  std::vector<std::shared_ptr<HandlerEntry>> _handlers;
};

using BoolGameEvent = TypedGameEvent<bool, GameEventKind::Bool>;
using IntGameEvent = TypedGameEvent<int, GameEventKind::Int>;
using StringGameEvent = TypedGameEvent<std::string, GameEventKind::String>;
// The scene object reported (tapped, dragged); hearers may find it empty or destroyed.
using GameObjectGameEvent = TypedGameEvent<plat::ObjectRef, GameEventKind::Object>;
// Records travel as shared references, never copies, and may be empty.
using MessageGameEvent = TypedGameEvent<std::shared_ptr<Message>, GameEventKind::Message>;
using CibleDefinitionGameEvent = TypedGameEvent<std::shared_ptr<CibleDefinition>, GameEventKind::CibleDefinition>;
using SavePhotoGameEvent = TypedGameEvent<std::shared_ptr<SavePhoto>, GameEventKind::SavePhoto>;
using DragAndDropItemGameEvent = TypedGameEvent<std::shared_ptr<DragAndDropItem>, GameEventKind::DragAndDropItem>;
