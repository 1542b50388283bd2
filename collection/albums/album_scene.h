#pragma once
// AlbumScene: what the card album and the photo album share: the cover that fades out once the
// album is open, the page buttons and the page turn, the way home and the way to free play, and
// the guide's help (one routine at a time, stopped by a page turn or a tap).
// Depends on the guide, the audio manager, the scene transition, the album's world (free play),
// the event channels, tweens and the UI.
//
// Sections: authored fields; bound to the scene; state readers; building; for the albums.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/current_game_state.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "game/bulle_image.h"
#include "platform/image/color.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/routine.h"
#include "platform/tween/tween_message_target.h"

class SunnyController;

namespace plat {
class Button;
class CanvasGroup;
class Object;
}  // namespace plat

class AlbumScene : public plat::TweenMessageTarget {
 public:
  // ---- authored fields ----
  SunnyController* _sunnyController = nullptr;
  plat::CanvasGroup* _canvasGroupTransition = nullptr;
  plat::Object* _canvasCadeauOK = nullptr;
  plat::Object* _canvasCadeauKO = nullptr;
  plat::Object* _btNextGO = nullptr;
  plat::Object* _btPreviousGO = nullptr;
  plat::Object* _btPartieLibreGO = nullptr;
  plat::AudioClipPtr _turnPageAudioClip;

  // ---- bound to the scene ----
  void OnBtNextPageClicked();
  void OnBtPreviousClicked();
  void OnBtQuitClicked();
  void OnBtPartieLibreClicked();
  // The cover's opacity (the tween's per-step callback "ChangeTransitionCanvasGroupAlpha").
  void ChangeTransitionCanvasGroupAlpha(float value);

  // ---- state readers ----
  bool IsOpened() const { return _isOpened; }
  int32_t NbPages() const { return _nbPages; }
  int32_t CurrentPage() const { return _currentPage; }
  GameWorldID CurrentGameWorldID() const { return _currentGameWorldID; }
  bool IsCameraUnlocked() const { return _isCameraUnlocked; }
  bool IsHelpRunning() const { return _helpRoutine.IsRunning(); }

  // ---- building ----
  // The buttons every album has: next and previous page, home, free play.
  struct Buttons {
    plat::Button* next = nullptr;
    plat::Button* previous = nullptr;
    plat::Button* quit = nullptr;
    plat::Button* freePlay = nullptr;
  };
  static Buttons MakeButtons(plat::Object* canvas);
  // The guide in its own canvas of that order.
  static SunnyController* MakeGuide(int canvasOrder);
  // The album's camera and its canvas of that order ("AlbumCanvas", returned), with the desk
  // drawn over the whole of it (plain `deskColour` without its picture).
  static plat::Object* MakeCameraCanvasAndDesk(int canvasOrder, plat::Color deskColour);
  // The generated pictures of those keys that exist, for the guide's bubble.
  static BulleSprites HelpPictures(std::initializer_list<const char*> keys);
  // Fills the album's fields for the buttons and binds their taps to it.
  void BindButtons(const Buttons& buttons);

 protected:
  // The cover shown, the fade callback registered, the channels found.
  void Awake() override;

  // The album's own run state, for the way back from free play.
  virtual CurrentGameState AlbumState() const = 0;
  virtual void ChangePage(int32_t page) = 0;

  // The cover's fade out over the open album.
  void FadeIn();
  void TurnPage(int32_t page);
  void StopHelp();
  void Blink(const std::string& name);
  // One line of the guide's help, on the right, then a pause: with the bubble's pictures when
  // isPicture, else the key's text.
  plat::Routine Say(std::string key, BulleSprites sprites, bool isPicture);
  // The help while the album has pages to fill: what it holds (firstKey, with its pictures), the
  // next page, free play once the camera is won (freePlayKey), what to look for (lastKey).
  plat::Routine PagingHelp(std::string firstKey, BulleSprites first, std::string freePlayKey, std::string lastKey,
                           BulleSprites last);
  // The help's one line about the gift, then the help is over.
  plat::Routine SayGiftHelp(std::string key);

  int32_t _nbPages = 0;
  int32_t _currentPage = 0;
  GameWorldID _currentGameWorldID = GameWorldID::farm;
  bool _isCameraUnlocked = false;
  bool _isOpened = false;
  plat::RoutineHandle _helpRoutine;
  std::shared_ptr<StringGameEvent> _OnBtBlink;
};
