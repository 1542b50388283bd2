#pragma once
// AssetKind: the types of asset one key can name, and the C++ type each kind loads as.
// Depends on nothing (forward declarations only), so operation headers stay light.

#include <string_view>

namespace plat {

class AudioClip;
class Sprite;
class SpriteList;
class TemplateAsset;
class BinaryAsset;

enum class AssetKind { Template, Sound, Sprite, SpriteList, Bytes };

// A short name for log lines and errors ("template", "sound", ...).
std::string_view AssetKindName(AssetKind kind);

// Maps a loadable type to its kind; only the five types below can be loaded.
template <class T>
struct AssetTraits;
template <>
struct AssetTraits<TemplateAsset> {
  static constexpr AssetKind kKind = AssetKind::Template;
};
template <>
struct AssetTraits<AudioClip> {
  static constexpr AssetKind kKind = AssetKind::Sound;
};
template <>
struct AssetTraits<Sprite> {
  static constexpr AssetKind kKind = AssetKind::Sprite;
};
template <>
struct AssetTraits<SpriteList> {
  static constexpr AssetKind kKind = AssetKind::SpriteList;
};
template <>
struct AssetTraits<BinaryAsset> {
  static constexpr AssetKind kKind = AssetKind::Bytes;
};

template <class T>
concept LoadableAsset = requires { AssetTraits<T>::kKind; };

}  // namespace plat
