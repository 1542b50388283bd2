#pragma once
// AssetOperation: the handle of one asynchronous asset request (load, instantiation, size or
// download), completed on the main thread when the runtime polls it. Depends on
// async_operation.h and asset_kind.h; the registry behind plat::Assets resolves it.
//
// A request completes after the asset system's load frames (default 1): at that frame's poll
// it either succeeds or fails with an error text. A successful load holds its asset until
// Assets::Release (or until the last pointer to the operation goes): then Result() is empty,
// and the asset is unloaded once no other operation holds it. Releasing a request that has not
// completed completes it at once as Failed, so a routine waiting on it never hangs.

#include <memory>
#include <string>

#include "platform/assets/asset_kind.h"
#include "platform/runtime/async_operation.h"

namespace plat {

class AssetRegistry;

enum class AsyncOperationStatus { None, Succeeded, Failed };

class AssetOperationBase : public AsyncOperation {
 public:
  ~AssetOperationBase() override;

  const std::string& Key() const { return _key; }
  AsyncOperationStatus Status() const { return _status; }
  bool Succeeded() const { return _status == AsyncOperationStatus::Succeeded; }
  // Why it failed; empty otherwise.
  const std::string& Error() const { return _error; }
  bool IsReleased() const { return _released; }

  // Counts the frames down, then resolves.
  void Poll() override;

  // Used by the asset system: start (resolves at once with 0 frames) and release.
  void Begin(std::weak_ptr<AssetRegistry> registry, int frames);
  // False when already released (nothing happens then).
  bool ReleaseHandle();

 protected:
  explicit AssetOperationBase(std::string key) : _key(std::move(key)) {}

  // Does the work: ends with Succeed() or Fail().
  virtual void Resolve() = 0;
  // Forgets the result when released.
  virtual void DropResult() {}

  void Succeed();
  void Fail(std::string error);
  std::shared_ptr<AssetRegistry> Registry() const { return _registry.lock(); }
  // Takes one hold of the key's asset of that kind (loading it when no one holds it yet).
  std::shared_ptr<const void> AcquireAsset(AssetKind kind);
  // Gives the hold back (when one was taken).
  void DropHold();

 private:
  std::string _key;
  std::weak_ptr<AssetRegistry> _registry;
  int _framesLeft = 0;
  AsyncOperationStatus _status = AsyncOperationStatus::None;
  std::string _error;
  bool _released = false;
  bool _holds = false;
  AssetKind _heldKind = AssetKind::Bytes;
};

// A typed load: Result() is the asset while the operation succeeded and is not released.
template <LoadableAsset T>
class AssetOperation : public AssetOperationBase {
 public:
  explicit AssetOperation(std::string key) : AssetOperationBase(std::move(key)) {}

  const std::shared_ptr<const T>& Result() const { return _result; }

 protected:
  void Resolve() override {
    _result = std::static_pointer_cast<const T>(AcquireAsset(AssetTraits<T>::kKind));
    if (_result) Succeed();
  }
  void DropResult() override { _result.reset(); }

 private:
  std::shared_ptr<const T> _result;
};

}  // namespace plat
