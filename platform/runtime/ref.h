#pragma once
// Ref<T>: a checked reference to a scene object or component that may be destroyed.
// Depends on nothing; every Object and Component carries the LifeToken that Refs watch.

#include <memory>

namespace plat {

struct LifeToken {
  bool alive = true;
};

// A Ref never dangles: once the referenced object has been destroyed (at the frame's
// destruction point), Get() returns nullptr and IsAlive() is false.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr, std::weak_ptr<LifeToken> life) : _ptr(ptr), _life(std::move(life)) {}
  template <class U>
  Ref(const Ref<U>& other) : _ptr(other.RawUnchecked()), _life(other.Life()) {}

  bool IsAlive() const {
    auto life = _life.lock();
    return _ptr && life && life->alive;
  }
  T* Get() const { return IsAlive() ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return IsAlive(); }
  void Reset() {
    _ptr = nullptr;
    _life.reset();
  }

  // Identity comparison; two empty or dead refs to the same address compare equal.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(_ptr) == static_cast<const void*>(other.RawUnchecked());
  }
  bool operator==(std::nullptr_t) const { return !IsAlive(); }

  T* RawUnchecked() const { return _ptr; }
  const std::weak_ptr<LifeToken>& Life() const { return _life; }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<LifeToken> _life;
};

}  // namespace plat
