#pragma once
// AnimalFilm: the film of one animal in its world, drawn from the animal's own frames (the
// pictures tools/content_gen draws from the animal table) over its zone's background pictures:
// it walks (flies, swims) in from the left, eats, calls, turns round and sets off back, while
// the view follows it a little; under it the zone's ambience and, as it calls, its call.
// Depends on plat::Image.

#include <cstdint>
#include <vector>

#include "platform/image/image.h"

namespace videogen {

struct FilmInputs {
  // The animal's frames in its target database's order (standing, breathing, four steps,
  // two of eating, calling, turned round), RGBA with straight alpha, rows from the bottom, all
  // of one size, its feet at (pivotX, pivotY) of the picture.
  std::vector<plat::Image> frames;
  double pivotX = 0.5, pivotY = 0.25;
  bool flies = false;
  // The zone's far background and its own picture (any size; drawn to cover the view).
  plat::Image far, zone;
  // Mono sounds: its call and the zone's ambience, at their rates.
  std::vector<float> call, ambience;
  int callRate = 32000, ambienceRate = 32000;
};

class AnimalFilm {
 public:
  AnimalFilm(FilmInputs inputs, int width, int height, int frameRate, int frames);

  // Picture n, RGB8, rows from the top.
  void Draw(int n, std::vector<uint8_t>& rgb) const;
  // The whole sound track, mono, at sampleRate.
  std::vector<float> Sound(int sampleRate) const;
  // The picture the still is taken from: the animal calling.
  int StillFrame() const;

 private:
  struct Shot {
    int frame = 0;       // which of the animal's frames
    double x = 0;        // its feet across the view, pixels
    bool mirrored = false;
  };
  Shot ShotAt(double t) const;

  FilmInputs _in;
  int _width, _height, _frameRate, _frames;
  double _scale = 2.3;                  // the frames' pixels to the view's (set by the animal's size)
  std::vector<uint8_t> _background;     // RGB, rows from the top, _backgroundWidth wide
  int _backgroundWidth = 0;
  std::vector<plat::Image> _scaled;     // each frame at _scale, rows from the top
};

}  // namespace videogen
