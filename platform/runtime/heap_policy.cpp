/*
 * Tunes glibc's malloc so that freed memory leaves the process.
 */
#include "platform/runtime/heap_policy.h"

#include <malloc.h>

#include <atomic>

#include "platform/runtime/log.h"

namespace plat {

void HeapPolicy::ReturnLargeBlocks() {
  static std::atomic<bool> isSet{false};
  // exchange lets exactly one caller through, even when threads race, and a refused setting is not
  // retried.
  if (isSet.exchange(true)) return;
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 0)
    Log::Warning("HeapPolicy: the allocator refused its mapping threshold");
}

void HeapPolicy::ReturnFreePages() { (void)malloc_trim(0); }

}  // namespace plat
