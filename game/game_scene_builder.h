#pragma once
// GameSceneBuilder: lays out the game scene as its authored data would: the main camera, the
// world's scroll view with its content and background, the ZoneManager, the interface canvas
// (quit, camera, lamp and guide buttons, the arrow, the gauge, the reward icons, the count), the
// night canvas, the overlays, and the GameScene driver wired to all of them. Depends on the
// game's components, the interface and render modules and the generated placeholder art.
//
// Sections: overlays; building; the guide and the card figures (the other scenes use them too;
// the layout helpers every builder shares are in frame/screen/scene_layout.h).
// Building also registers the animal card's figure templates ("<target>1b_body", "1b_head"),
// which the game loads ahead of the taps.
//
// Geometry: the interface canvases scale a 2048 x 1536 reference screen to the screen's height.
// The world lies in screen pixels around the origin: its view is scaled like the canvas and
// centred on the main camera, so a finger dragging the scroll view moves the world under it
// one to one, and a target is tapped where the camera shows it. A world shown larger than the
// screen (its zoom on a small screen) keeps its top at the top of the screen and overflows at
// the bottom.

#include <functional>
#include <memory>
#include <string>

#include "common/anim_definition.h"
#include "platform/runtime/math.h"

class GameScene;
class SunnyController;

namespace plat {
class Object;
}  // namespace plat

class GameSceneBuilder {
 public:
  // ---- overlays ----
  // Fills an overlay object, created inactive as a root of the scene; the driver activates it
  // when it starts. An overlay without a builder stays an empty object.
  using OverlayBuilder = std::function<void(plat::Object* overlay)>;
  struct Overlays {
    OverlayBuilder carteBobbleHead;
    OverlayBuilder appPhoto;
    OverlayBuilder photo;
    OverlayBuilder quiz;
    OverlayBuilder video;
    OverlayBuilder videoList;
    OverlayBuilder fullScreenVideo;
  };

  // ---- building ----
  // Lays the scene out in the scene being built (call from the scene's builder) and returns
  // its driver.
  static GameScene* Build(const Overlays& overlays);

  // ---- the guide and the card figures ----
  // Registers the animal card's figure templates of every target (the card album shows them
  // too); registering again replaces them.
  static void RegisterCardFigures();
  // The guide's animation over the generated frames "sunny_0".."sunny_5", two per action.
  static AnimDefinitionRef GuideDefinition();
  // A guide (420 x 420 units at `position` from `anchor`) with its text, picture and number
  // bubbles, the text bubble on a canvas of order bubbleOrder (draw it over the canvas the
  // guide stands on); a tap on it raises "OnBtSunnyClicked" with the guide's object.
  static SunnyController* MakeGuide(plat::Object* canvas, const std::string& name, plat::Vector2 anchor,
                                    plat::Vector2 position, int bubbleOrder);
};
