#pragma once
// CrossPromotionSink: what the preference store hands the studio's cross-promotion ads (the list
// of the online parameters, and a reset when a profile's record is initialised). Depends on the
// ad record of common/; the composition root installs the implementation.

#include <vector>

#include "common/zub_ads_params_on_line.h"

class CrossPromotionSink {
 public:
  virtual ~CrossPromotionSink() = default;

  // Forgets which ads were already shown.
  virtual void ResetZubAds() = 0;
  // Replaces the whole list with the one the online parameters gave.
  virtual void SetZubAdsFromParamsOnLine(std::vector<ZubAdsParamsOnLine> ads) = 0;
};
