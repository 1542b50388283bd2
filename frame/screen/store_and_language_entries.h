#pragma once
// Authored list entries that pick a picture or a text by store build and language. Depends on
// the renderer's Sprite and the addressable AssetReference; the picking components read them and nothing writes them at run time.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/runtime/asset_reference.h"

// The store code of this build; entries with other codes serve other store builds.
inline constexpr int kThisStoreCode = 1;

struct ImageByStore {
  int storeCode = 0;
  std::shared_ptr<const plat::Sprite> reference;
};

struct ImageByLanguageCode {
  std::string languageCode;
  int storeCode = 0;
  std::shared_ptr<const plat::Sprite> reference;
};

struct AssetRefByLanguageCode {
  std::string languageCode;
  int storeCode = 0;
  plat::AssetReference reference;  // an addressable sprite
};

struct StringByLanguageCode {
  std::string languageCode;
  std::string value;
};

// The selected locale's code; empty when none is selected yet.
std::string SelectedLocaleCode();
