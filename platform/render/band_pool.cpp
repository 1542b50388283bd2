#include "platform/render/band_pool.h"

#include <algorithm>

namespace plat {

BandPool& BandPool::Shared() {
  static BandPool pool(std::max(1, static_cast<int>(std::thread::hardware_concurrency())) - 1);
  return pool;
}

BandPool::BandPool(int workers) {
  for (int i = 0; i < workers; ++i) _workers.emplace_back([this, i] { WorkerLoop(i); });
}

BandPool::~BandPool() {
  {
    std::lock_guard<std::mutex> guard(_lock);
    _stopping = true;
  }
  _wake.notify_all();
  for (std::thread& t : _workers) t.join();
}

void BandPool::Drain() {
  for (int i = _next.fetch_add(1); i < _count; i = _next.fetch_add(1)) (*_band)(i);
}

void BandPool::Run(int count, int threads, const std::function<void(int)>& band) {
  if (count <= 0) return;
  const int helpers = std::clamp(std::min(threads, count) - 1, 0, static_cast<int>(_workers.size()));
  if (helpers == 0) {
    for (int i = 0; i < count; ++i) band(i);
    return;
  }
  std::lock_guard<std::mutex> run(_runLock);
  {
    std::lock_guard<std::mutex> guard(_lock);
    _band = &band;
    _count = count;
    _helpers = helpers;
    _next.store(0);
    _busy = helpers;
    ++_generation;
  }
  _wake.notify_all();
  Drain();
  std::unique_lock<std::mutex> wait(_lock);
  _done.wait(wait, [this] { return _busy == 0; });
  _band = nullptr;
}

void BandPool::WorkerLoop(int index) {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> guard(_lock);
  for (;;) {
    _wake.wait(guard, [&] { return _stopping || (_generation != seen && index < _helpers); });
    if (_stopping) return;
    seen = _generation;
    guard.unlock();
    Drain();
    guard.lock();
    if (--_busy == 0) _done.notify_one();
  }
}

}  // namespace plat
