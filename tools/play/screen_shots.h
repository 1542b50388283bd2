#pragma once
// ScreenShots: the player's pictures of the screens a child meets (play --screens DIR). Once per
// moment of the play (the search, the card, the camera, the viewer, the jigsaw, the sunset, the
// night, the quiz, the tablet, the finish, and the menu, the albums, the picker and the
// settings the passes show), it writes the screen as drawn (the same picture the window shows)
// to DIR/<prefix>_<nn>_<moment>.png for review, and a copy with the interface's text labels
// painted over to DIR/masked/ for the word check (tools/play/check_screens.py).
//
// It also holds the screens to what a child needs, and counts each miss as a failure:
// - while the guide asks for an animal in the search, neither the guide nor its picture bubble
//   covers that animal;
// - at night, while the guide asks for the lamp, the lamp button is bright (its brightest pixel
//   at least kBrightLuma of 255) and glows (the ring around it at least kGlowLuma on average),
//   and so are the eyes of each animal in view then (or, with
//   none in view, of those the child first brings into view, shot as "night_eyes");
// - in the search, the asked animal's picture fills at least kBubbleFill of the guide's bubble
//   (across or up);
// - the game's guide never shows beside another guide (the viewer's, the card's, the quiz's);
// - with the lamp lit, the screen's corners stay dark (their mean at most kLampCornerLuma): the
//   lamp lights its pool, not the whole world as by day.
// Depends on the screen renderer, the image writer, the interface (canvases, rectangles, text
// labels), the render system (the main camera and the sprites) and the game's targets and
// guide.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/image.h"

class ScreenShots {
 public:
  static constexpr int kBrightLuma = 150;
  static constexpr int kLampCornerLuma = 90;
  static constexpr int kGlowLuma = 60;
  static constexpr float kBubbleFill = 0.6f;

  ScreenShots(std::string folder, std::string prefix);
  ~ScreenShots();
  ScreenShots(const ScreenShots&) = delete;
  ScreenShots& operator=(const ScreenShots&) = delete;

  // The shots of the passes that have one (the albums, the picker, the settings); null when
  // the play takes none.
  static ScreenShots* Current();

  // After each frame of a mission: `moment` is what the child sees now (Child::Moment()).
  void Frame(const std::string& moment);
  // Writes the screen as it shows now under `moment` (once per moment).
  void Shoot(const std::string& moment);

  // The checks missed; a night that never showed eyes counts as one.
  int Failures() const { return _failures + (_isEyesCheckPending ? 1 : 0); }
  // Every moment of a mission was shot.
  bool HasShot(const std::string& moment) const { return _shot.count(moment) != 0; }

 private:
  struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    bool Overlaps(const Box& o) const {
      return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
  };
  void CheckGuide();
  void CheckGuidesShown(const std::string& moment);
  void CheckBubblePicture();
  void CheckNight(const plat::Image& screen);
  void CheckLamp(const plat::Image& screen);
  void CheckEyes(const plat::Image& screen);
  // The eyes the targets show now inside the screen: the animal's object name and the box.
  static std::vector<std::pair<std::string, Box>> EyesInView();
  void Fail(const std::string& what);
  static std::optional<Box> ElementBox(const std::string& name);
  static std::vector<Box> TextBoxes();
  // The last voice the guide began, empty when none.
  static std::string LastVoice();

  std::string _folder;
  std::string _prefix;
  int _count = 0;
  int _failures = 0;
  std::set<std::string> _shot;
  // The moment seen last and for how many frames in a row.
  std::string _moment;
  int _frames = 0;
  // Frames the lamp has been lit.
  int _lampFrames = 0;
  // No eyes were in view when the night was shot: the first ones in view are checked.
  bool _isEyesCheckPending = false;
  std::set<std::string> _reported;
};
