#pragma once
// WorldArt: the backgrounds of the five dinosaur worlds, drawn as SVG and rasterised by librsvg
// (svg_raster.h): the far layer (sky, clouds, distant mountains; the moon and stars at night),
// one zone background per zone (hills and ground, and the landmark that tells the zone apart:
// a forest, a waterfall, a volcano, a glacier, a cave, a lagoon, cliffs, a rock arch, a giant
// tree, a river, a marsh, a mangrove, a butte), the near layer (the foreground's ground, rocks
// and plants) and the sun. Each is drawn by day, at sunset and at night from one drawing whose
// colours shift (warm at sunset, deep blue at night, the lava still glowing), so the three
// variants share their outline and can be blended over one another. No text.
//
// Geometry, in world units of a template: a zone is 3072 wide; the zone backgrounds span the
// screen's height (y -1088 to 448) and are transparent above their skyline, where the far
// layer shows; the far layer (3584 x 1792, centred 200 up) repeats every 3072 so neighbouring
// copies overlap seamlessly; the near layer (4096 x 512, its ground from y -900 down) repeats
// the same way. Ground heights
// follow the world's x, so neighbouring zones meet. Depends on svg_raster.h.

#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image.h"

namespace contentgen {

enum class Daytime { Day, Sunset, Night };

class WorldArt {
 public:
  // The worlds drawn, in catalogue order ("dino" .. "dinocinq").
  static const std::vector<std::string>& Worlds();
  // "", "_sunset", "_night": the suffix of a picture's key for each time of day.
  static std::string Suffix(Daytime time);

  // world: one of Worlds(); another name gets the first world's look.
  explicit WorldArt(std::string_view world);

  // zone: "left", "center" or "right".
  std::string ZoneSvg(std::string_view zone, Daytime time) const;
  std::string FarSvg(Daytime time) const;
  std::string NearSvg(Daytime time) const;
  // The sun disc with its halo (day yellow, sunset orange-red); at night it has set.
  static std::string SunSvg(Daytime time);
  // The veil laid over the world as night falls: deep blue, partly transparent, so the world
  // stays faintly visible under it.
  static std::string NightVeilSvg();

 private:
  std::string _world;
  int _index = 0;
};

}  // namespace contentgen
