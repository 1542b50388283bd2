#pragma once
// ZubAdsParamsOnLine: one of the studio's own cross-promotion ads, as listed in the online
// parameters. Depends on the standard library only; the reply reader fills it by field name.

#include <cstdint>
#include <string>

enum class ZubAdsParamsOnLineType : int32_t {
  HTML = 0,   // a web page
  Video = 1,  // a video file played from its address
};

struct ZubAdsParamsOnLine {
  ZubAdsParamsOnLineType adsType = ZubAdsParamsOnLineType::HTML;
  std::string adsUrl;       // the page or the video
  std::string adsClickUrl;  // opened when the child follows the ad
  int32_t adsID = 0;        // only ids above 0 can be shown
  int32_t adsPosInQueue = -1;  // queue position from which the ad has priority; -1: due at once
  std::string adsBackgroundColor = "0,0,0";  // "r,g,b", each 0 to 255
  int32_t adsCloseTimer = 30;  // seconds before the close button unlocks

  friend bool operator==(const ZubAdsParamsOnLine&, const ZubAdsParamsOnLine&) = default;
};
