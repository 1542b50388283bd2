#pragma once
// PreferenceParamsOnline: the reply of the content server's parameters page (news id, which
// sibling editions are in the store, the cross-promotion list). Depends on the ad record.

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/zub_ads_params_on_line.h"

struct PreferenceParamsOnline {
  int32_t idNews = 0;  // the current news page; 0: no news
  int32_t isGameAnimalAvailable = 0;  // above 0: the edition is in the store
  int32_t isGameDinoAvailable = 0;
  int32_t isGameConteAvailable = 0;
  int32_t isGamePetAvailable = 0;
  std::vector<ZubAdsParamsOnLine> zubAds;  // in the server's order

  // Reads a reply by field name; a missing field (or a missing field of an ad) keeps its
  // default. Malformed text, a field of the wrong type or an unknown ad type is logged and
  // gives false, and `params` is left as it was.
  static bool FromJson(std::string_view text, PreferenceParamsOnline& params);

  friend bool operator==(const PreferenceParamsOnline&, const PreferenceParamsOnline&) = default;
};
