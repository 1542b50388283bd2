#include "platform/assets/asset_kind.h"

namespace plat {

std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Template: return "template";
    case AssetKind::Sound: return "sound";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::SpriteList: return "sprite list";
    case AssetKind::Bytes: return "bytes";
  }
  return "asset";
}

}  // namespace plat
