#pragma once
// DownloadSizeOperation: how many bytes the content packs of a key still need to download
// (0 once they are all cached, or when no pack carries the key). Depends on AssetOperationBase.

#include <cstdint>

#include "platform/assets/asset_operation.h"

namespace plat {

class DownloadSizeOperation : public AssetOperationBase {
 public:
  explicit DownloadSizeOperation(std::string key) : AssetOperationBase(std::move(key)) {}

  // Bytes, read at completion; 0 before, on failure and once released.
  std::int64_t Result() const { return _size; }

 protected:
  void Resolve() override;
  void DropResult() override { _size = 0; }

 private:
  std::int64_t _size = 0;
};

}  // namespace plat
