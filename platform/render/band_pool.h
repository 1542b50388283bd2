#pragma once
// BandPool: a small pool of worker threads that runs the bands of one render side by side.
// Depends only on the standard library; the renderer splits a frame into horizontal bands.
//
// Run blocks until every band is drawn; the calling thread draws bands too, and takes the
// next band as soon as it is free, so a worker that the system does not schedule (other
// programs keep the cores busy) never holds the run up: the run ends when the last band is
// drawn, whoever drew it, and a worker that wakes after that finds nothing left. Bands must
// not share pixels, so the result is the same whatever thread draws which band. One Run at a
// time (a second caller waits for the first).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class BandPool {
 public:
  // Workers for every core but the caller's, started at first use, joined at exit.
  static BandPool& Shared();

  explicit BandPool(int workers);
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  // Threads a Run may use: the workers and the caller.
  int MaxThreads() const { return static_cast<int>(_workers.size()) + 1; }
  // Calls band(i) once for each i in [0, count), on at most `threads` threads and never more
  // than the cores the process may run on (a process pinned to one core draws on the caller).
  void Run(int count, int threads, const std::function<void(int)>& band);

 private:
  void WorkerLoop(int index);
  // Draws free bands of run `generation` until none is left.
  void Drain(std::uint32_t generation, int count, const std::function<void(int)>* band);

  std::vector<std::thread> _workers;
  std::mutex _runLock;  // one Run at a time
  std::mutex _lock;
  std::condition_variable _wake;
  std::condition_variable _done;
  const std::function<void(int)>* _band = nullptr;
  int _count = 0;
  int _helpers = 0;  // workers with an index below this join the current run
  // The current run's number (high 32 bits) and its next free band (low 32 bits), one word so
  // that a late worker can never take a band of a later run for the run it woke for.
  std::atomic<std::uint64_t> _next{0};
  std::atomic<int> _drawn{0};  // bands of the current run finished
  std::uint32_t _generation = 0;
  bool _stopping = false;
};

}  // namespace plat
