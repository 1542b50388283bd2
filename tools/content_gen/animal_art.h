#pragma once
// AnimalArt: each animal drawn from its record in the animal table (content/animals/animals.json)
// as an SVG figure rasterised by librsvg: its archetype gives the body plan (legs, neck, tail,
// wings, flippers), its features the signature parts (horns, frill, plates, club, crest, sail,
// trunk and tusks, fur, feathers, shell), its size how big it stands beside the others of its
// world, and its colours the palette. Flat colour, a darker outline around the whole figure, a
// friendly eye, light from the top left and a soft ground shadow; no text. Facing right.
// Depends on svg_raster.h and nlohmann-json.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/image/image.h"

namespace contentgen {

class AnimalArt {
 public:
  // record: the animal's entry of the table; worldLongest: the length of the longest animal of
  // its world (sizes are drawn relative to it, within a clamp).
  AnimalArt(nlohmann::json record, double worldLongest);

  // Its frames, in the order of the target database's "frames" list: standing and breathing
  // (kStand, kStand + 1), the four steps of its walk, wingbeat or fin stroke (kMove ..
  // kMove + 3: legs in diagonal pairs or alternately, the swinging foot lifted; wings up, half
  // way, down, folding back; fins rowing; a body undulating), eating (kEat, kEat + 1: the head
  // down to a leaf or a piece of meat, the mouth open, then closed on it), calling (kCall: the
  // head up, the mouth wide open, a trunk raised) and turning round (kTurn: the body seen end
  // on, the face turned to the viewer).
  static constexpr int kStand = 0, kMove = 2, kEat = 6, kCall = 8, kTurn = 9, kFrames = 10;
  // A frame on a `size` square with the feet a quarter up from the bottom.
  plat::Image Frame(int frame, int size) const;
  // The figure filling its square (the guide's bubble, the card's figure): size ignored.
  plat::Image Portrait(int size) const;
  // Its first frame with the figure at `scale` of its square (0..1), for pictures that set the
  // animals' sizes themselves (the quiz's question pictures).
  plat::Image FrameAt(int size, double scale) const;
  double Length() const { return _record.value("length_m", 1.0); }
  // The card's body (the head left out) and its head alone (centred, for the bobbing head).
  plat::Image CardBody(int size) const;
  plat::Image CardHead(int size) const;
  // The glowing eyes at night, two of them, on a transparent width x width/2 picture.
  plat::Image NightEyes(int width) const;
  // Where the eye is on a Frame picture, as a fraction of the size from the left and the bottom.
  std::pair<double, double> EyeAt() const;
  // The pivot of the night eyes picture (width eyesWidth) that puts its eyes on the eye of a
  // frame of frameSize, the eyes being placed at the target's own pivot.
  std::pair<double, double> EyesPivot(int frameSize, int eyesWidth) const;
  // The quiz's answer icon: the portrait on a round button of the animal's accent colour.
  plat::Image AnswerIcon(int size) const;
  // Its whole card, as a page of the card book shows it: the card's rounded frame in the
  // animal's colours, the animal standing whole (head on body) in a window of sky and ground,
  // and its head in a medallion on the card's foot; `width` wide, 340 : 460.
  plat::Image Card(int width) const;
  static constexpr double kCardAspect = 460.0 / 340.0;

  // The SVG of a frame (for tests and the contact sheet).
  std::string FrameSvg(int frame, bool withHead, bool fitted) const;
  std::string FrameSvg(int frame, bool withHead, bool fitted, double scale) const;

 private:
  nlohmann::json _record;
  double _scale = 1.0;  // the figure's size in its square, 0.45 .. 1
};

}  // namespace contentgen
