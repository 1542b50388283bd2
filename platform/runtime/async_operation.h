#pragma once
// AsyncOperation: an operation that completes later on the main thread, when the runtime
// polls it once per frame. Depends on nothing; scene loads, asset loads and requests derive.

#include <functional>
#include <memory>
#include <vector>

namespace plat {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }
  // Scene loads hold at 0.9 until activation is allowed.
  bool AllowSceneActivation() const { return _allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

  // Called on the main thread when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // Advanced once per frame by the runtime while it is registered (see Runtime::Track).
  virtual void Poll() {}

 protected:
  void SetProgress(float progress) { _progress = progress; }
  void Complete();

 private:
  bool _done = false;
  float _progress = 0;
  bool _allowSceneActivation = true;
  std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

// An operation that completes by itself after a number of frames; the headless stand-in for
// platform work that takes time (services start, asset loads).
class DelayedOperation : public AsyncOperation {
 public:
  explicit DelayedOperation(int frames, std::function<void()> onDone = {})
      : _framesLeft(frames), _onDone(std::move(onDone)) {}
  void Poll() override;

 private:
  int _framesLeft;
  std::function<void()> _onDone;
};

// An operation completed by its owner calling Finish().
class ManualOperation : public AsyncOperation {
 public:
  void Finish() { Complete(); }
  void SetProgressValue(float p) { SetProgress(p); }
};

}  // namespace plat
