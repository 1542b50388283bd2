/*
 * Sums the catalogue sizes of the key's packs that are uncached at completion; no such packs is a
 * success with 0, a vanished registry a failure.
 */
#include "platform/assets/download_size_operation.h"

#include "platform/assets/asset_registry.h"

namespace plat {

void DownloadSizeOperation::Resolve() {
  auto registry = Registry();
  if (!registry) {
    Fail("the asset system was reset before the size of \"" + Key() + "\" was read");
    return;
  }
  std::int64_t total = 0;
  for (const PackInfo& pack : registry->UncachedPacksOfKey(Key())) total += pack.size;
  _size = total;
  Succeed();
}

}  // namespace plat
