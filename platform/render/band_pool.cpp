#include "platform/render/band_pool.h"

#include <sched.h>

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

namespace {

// The cores this process may run on now (taskset, cgroups), at least 1.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1 << 16;  // unknown: no limit
  return std::max(1, CPU_COUNT(&set));
}

}  // namespace

void BandPool::Drain(std::uint32_t generation, int count, const std::function<void(int)>* band) {
  std::uint64_t next = _next.load();
  for (;;) {
    const auto index = static_cast<int>(next & 0xFFFFFFFFu);
    if ((next >> 32) != generation || index >= count) return;
    if (!_next.compare_exchange_weak(next, next + 1)) continue;
    (*band)(index);
    if (_drawn.fetch_add(1) + 1 == count) {
      std::lock_guard<std::mutex> guard(_lock);
      _done.notify_all();
    }
    next = _next.load();
  }
}

void BandPool::Run(int count, int threads, const std::function<void(int)>& band) {
  if (count <= 0) return;
  // Helpers beyond the cores the process may use would only take turns with the caller.
  const int helpers = std::clamp(std::min({threads, count, UsableCores()}) - 1, 0, static_cast<int>(_workers.size()));
  if (helpers == 0) {
    for (int i = 0; i < count; ++i) band(i);
    return;
  }
  std::lock_guard<std::mutex> run(_runLock);
  std::uint32_t generation = 0;
  {
    std::lock_guard<std::mutex> guard(_lock);
    generation = ++_generation;
    _band = &band;
    _count = count;
    _helpers = helpers;
    _drawn.store(0);
    _next.store(static_cast<std::uint64_t>(generation) << 32);
  }
  _wake.notify_all();
  Drain(generation, count, &band);
  std::unique_lock<std::mutex> wait(_lock);
  _done.wait(wait, [&] { return _drawn.load() == count; });
  // Workers that wake from now on see a finished run and draw nothing.
  _band = nullptr;
  _helpers = 0;
}

void BandPool::WorkerLoop(int index) {
  std::uint32_t seen = 0;
  std::unique_lock<std::mutex> guard(_lock);
  for (;;) {
    _wake.wait(guard, [&] { return _stopping || (_generation != seen && index < _helpers && _band != nullptr); });
    if (_stopping) return;
    seen = _generation;
    // The run cannot end while this worker holds a band of it, so the band function lives as
    // long as Drain can call it.
    const std::function<void(int)>* band = _band;
    const int count = _count;
    guard.unlock();
    Drain(seen, count, band);
    guard.lock();
  }
}

}  // namespace plat
