/*
 * Builds a flat list with fifteen entries per world (five layers at three times of day), followed
 * by two suns and the night veil. No SVG is produced while listing: each entry carries a function
 * that makes its drawing when called.
 */
#include "tools/content_gen/world_pictures.h"

#include "tools/content_gen/world_art.h"

namespace contentgen {
namespace {

// The zone backgrounds and the far layer keep the 2:1 pictures the templates scale to 3072 x
// 1536 and 3584 x 1792 world units; the near layer is 8:1 (4096 x 512).
constexpr int kBackgroundWidth = 512;
constexpr int kBackgroundHeight = 256;
constexpr int kNearHeight = 64;
constexpr int kSunSize = 128;
constexpr int kVeilSize = 8;

}  // namespace

std::vector<WorldPicture> WorldPictures() {
  std::vector<WorldPicture> list;
  for (const std::string& world : WorldArt::Worlds()) {
    for (Daytime time : {Daytime::Day, Daytime::Sunset, Daytime::Night}) {
      const std::string suffix = WorldArt::Suffix(time);
      // The world and the time are captured by value, because the function is called after the
      // loop variables are gone.
      list.push_back({world + "_bg_far" + suffix, "far_background", kBackgroundWidth, kBackgroundHeight,
                      [world, time] { return WorldArt(world).FarSvg(time); }});
      for (const char* zone : {"left", "center", "right"}) {
        // One string serves both the key and the drawing call, so the two can't name different
        // zones.
        const std::string name = zone;
        list.push_back({world + "_bg_" + name + suffix, "zone_background", kBackgroundWidth, kBackgroundHeight,
                        [world, name, time] { return WorldArt(world).ZoneSvg(name, time); }});
      }
      list.push_back({world + "_bg_near" + suffix, "near_background", kBackgroundWidth, kNearHeight,
                      [world, time] { return WorldArt(world).NearSvg(time); }});
    }
  }
  // There is no night entry, as the sun has set by then.
  list.push_back({"world_sun", "sun", kSunSize, kSunSize, [] { return WorldArt::SunSvg(Daytime::Day); }});
  list.push_back({"world_sun_sunset", "sun", kSunSize, kSunSize, [] { return WorldArt::SunSvg(Daytime::Sunset); }});
  list.push_back({"light_nuit", "night_veil", kVeilSize, kVeilSize, [] { return WorldArt::NightVeilSvg(); }});
  return list;
}

}  // namespace contentgen
