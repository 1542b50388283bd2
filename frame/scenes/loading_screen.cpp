/*
 * Covers a scene change with a fading panel, a guide figure, a progress bar and, when allowed,
 * advertising. Show resets the state and starts either DownloadingContent or LoadEmptyScene; both
 * lead to LoadScene, which loads the target but withholds its activation. Update drives the rest
 * through the flags: fade in, count time, allow activation, wait for isNextSceneReady, fade out,
 * then Hide. On the way to the menu the guide's tween comes before the fade-out. The flags are
 * tested in a fixed order, so the first one set decides what a frame does.
 */
#include "frame/scenes/loading_screen.h"

// Sections: set-up; Show and its routines; LoadScene and advertising; the frame; Hide and
// helpers; layout.

#include <cmath>

#include "frame/audio/audio_manager.h"
#include "frame/audio/fade_mixer_group.h"
#include "frame/core/frame_preferences.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/scene_layout.h"
#include "frame/screen/update_rect_transform_from_screen_ratio.h"
#include "platform/assets/assets.h"
#include "platform/assets/sprite_folder.h"
#include "platform/audio/audio_mixer.h"
#include "platform/input/device_input.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween_message_target.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace {

constexpr const char* kEmptyScene = "EmptyScene";
constexpr const char* kPrivacyScene = "Privacy";
// One name for the text fades in both directions: stopping it by name before a new one starts
// keeps two tweens from writing the same alpha.
constexpr const char* kTextTween = "anim1Texte";
// How far below its rest position the guide waits, in local units.
constexpr float kSunnyDrop = 200.0f;
constexpr float kNetworkErrorSeconds = 10.0f;
constexpr double kDebugMemoryPause = 5.0;

}  // namespace

// ---- set-up ------------------------------------------------------------------------------------

void LoadingScreen::SetAdvertising(std::shared_ptr<LoadingScreenAdvertising> advertising) {
  // The holder may stay empty; the code below tests Advertising() for null and then runs without
  // ads.
  _advertising = std::move(advertising);
}

// When set, this function replaces the runtime's own Quit for the back key.
void LoadingScreen::SetApplicationQuit(std::function<void()> quit) { _quitApplication = std::move(quit); }

LoadingScreenAdvertising* LoadingScreen::Advertising() { return _advertising.get(); }

void LoadingScreen::OnAwake() {
  Configure();
  // Tweens report back by method name, so the strings registered here must match those in the
  // tween arguments exactly. An existing message component is reused.
  auto* messages = GetObject().GetComponent<plat::TweenMessageTarget>();
  if (messages == nullptr) messages = GetObject().AddComponent<plat::TweenMessageTarget>();
  messages->On("OnSunnyDownEnded", plat::TweenMessageTarget::Handler([this] { OnSunnyDownEnded(); }));
  messages->On("OnSunnyUpEnded", plat::TweenMessageTarget::Handler([this] { OnSunnyUpEnded(); }));
  messages->On("ChangeTextLoadingAlphaColor",
               plat::TweenMessageTarget::ValueHandler([this](float a) { ChangeTextLoadingAlphaColor(a); }));
}

void LoadingScreen::Configure() {
  if (barFillRectTransform != nullptr) {
    // SetProgress overwrites the x scale, so the authored y and z are kept here for it.
    barFillLocalScale = barFillRectTransform->GetTransform().LocalScale();
    // The bar is the fill's parent; hiding it hides the fill along with it.
    if (plat::Object* bar = barFillRectTransform->Parent()) bar->SetActive(!hideProgressBar);
  }
  if (percentLoadedText != nullptr) percentLoadedText->GetObject().SetActive(!hidePercentageText);
  if (_textTips != nullptr) _textTips->GetObject().SetActive(false);
  if (_textLoading != nullptr) _textLoading->GetObject().SetActive(false);
  // The advertising manager exists from the start, so that its start-up runs at once.
  if (LoadingScreenAdvertising* ads = Advertising()) ads->EnsureManager();
}

void LoadingScreen::Start() {
  Hide();
  // Show and SunnyUp measure from this rest position, so it has to be read before anything moves
  // the guide.
  if (_sunnyGO != nullptr) _sunnyLocalPosition = _sunnyGO->GetTransform().LocalPosition();
}

// ---- Show and its routines -----------------------------------------------------------------------

void LoadingScreen::Show(const std::string& sceneToTransitionTo, bool isAppLaunch, bool isPlayAds,
                         bool isWaitForHideBeforeNextCall) {
  // A second call is refused only if it asks to wait; otherwise it restarts the state below. Hide
  // clears the flag that marks a change as running.
  if (_isShowLaunched && isWaitForHideBeforeNextCall) {
    plat::Log::Info("Changement de scène vers " + sceneToTransitionTo + " ignoré : un autre est en cours");
    return;
  }
  _isShowLaunched = true;

  _sceneToTransitionTo = sceneToTransitionTo;
  _isAppLaunch = isAppLaunch;
  _isPlayAds = isPlayAds;
  // At app launch no banner is wanted, though LoadScene may still turn this on after a failed
  // interstitial.
  _isPlayBanner = !isAppLaunch;
  _isBannerPlaying = false;
  // A scene is asked for by its path or by its short name (the launch and the reloads use the
  // name): both mean the same scene here, so the menu has its music whichever way it is reached.
  _isVersMenuPrincipal = IsScene(sceneToTransitionTo, SceneTransition::MainScenePath);
  // The going-to-game case changes the guide's movement, the start of the text fade and the
  // banner's delay.
  _isGotoGameScene = IsScene(sceneToTransitionTo, SceneTransition::GameScenePath);

  // The music may have been cut since it was started (a direct load, or its load cancelled).
  if (_isMusicMenuOn && !_soundMenuRef.Key().empty() && !AudioManager::IsSoundPlayingByName(_soundMenuRef.Key()))
    _isMusicMenuOn = false;
  if (_isVersMenuPrincipal) {
    // Music that is already playing is left alone, so going from menu to menu does not restart it.
    if (!_isMusicMenuOn && !_soundMenuRef.Key().empty()) {
      plat::Log::Info("Playing Audio assetReference: " + _soundMenuRef.Key());
      AudioManager::PlayAddressableSoundFromRef(_soundMenuRef, nullptr, AudioProperties{0.25f, 1.0f, 0.0f}, true,
                                                false, AudioManagerMixerGroup::AmbianceMenu);
      _isMusicMenuOn = true;
    }
    FadeMixer("AmbianceMenuVolume", 1);
  }
  // The game's own sounds are faded out during the change and come back in Update once the target
  // is ready.
  FadeMixer("InGameVolume", 0);

  // A true value left by the previous scene would let Update uncover the new one before it has
  // reported itself.
  if (GameStateManager* state = GameStateManager::Instance()) state->isNextSceneReady = false;
  if (_screen != nullptr) _screen->SetActive(true);
  if (_screenSunny != nullptr) _screenSunny->SetActive(true);
  SetProgress(0);
  timeElapsed = 0;
  _isShowing = true;
  // A fade-out still under way is abandoned; the panel's alpha then climbs again from where it
  // was.
  _isMasking = false;
  _isLoading = false;
  _isWaitForSunny = false;
  _currentLoadingOperation.reset();

  FramePreferences* prefs = FramePreferences::Store();
  GameStateManager* state = GameStateManager::Instance();
  const bool isLanguageChange = prefs != nullptr && prefs->IsWaitingForLanguageChange();
  const bool isContent = state != nullptr && !state->contentWaitingForDownload.empty();
  // A launch, a language change and requested content may each need files first, so they go
  // through the download routine.
  if (isAppLaunch || isLanguageChange || isContent) {
    if (_cartoucheTipsGO != nullptr) _cartoucheTipsGO->SetActive(false);
    // While this is set, Update counts time but does not look at the scene load.
    _isDownloading = true;
    _downloadCoroutine = StartRoutine(DownloadingContent(isAppLaunch));
  } else {
    if (_textLoading != nullptr) _textLoading->GetObject().SetActive(true);
    if (_nbTips <= 0) {
      if (_cartoucheTipsGO != nullptr) _cartoucheTipsGO->SetActive(false);
    } else {
      if (_cartoucheTipsGO != nullptr) _cartoucheTipsGO->SetActive(true);
      if (_textTips != nullptr) _textTips->GetObject().SetActive(true);
      // Tips run from 1 to _nbTips and start over: with three of them, 1, 2, 3, 1.
      _currentTips = _currentTips < _nbTips ? _currentTips + 1 : 1;
      if (_textTips != nullptr) _textTips->text = Interface("Tips" + std::to_string(_currentTips));
    }
    StartRoutine(LoadEmptyScene());
  }

  // The guide.
  if (_sunnyGO == nullptr) return;
  // A movement left from an earlier change would pull the guide away from the position set below
  // and could still call its completion handler.
  plat::Tweener::Stop(_sunnyGO);
  if (!_isGotoGameScene) {
    if (_sunnyController.actionTourne) _sunnyController.actionTourne();
    SetBoxesAlpha(0);
    // At launch the guide's alpha is left as it is; otherwise it fades in together with the panel.
    if (!isAppLaunch && _canvasGroupSunny != nullptr) _canvasGroupSunny->alpha = 0;
    // The guide waits below its place; on the way to the menu SunnyUp later lifts it back.
    _sunnyGO->GetTransform().SetLocalPosition({_sunnyLocalPosition.x, _sunnyLocalPosition.y - kSunnyDrop, 0});
  } else {
    if (_sunnyController.actionNormal) _sunnyController.actionNormal();
    SetBoxesAlpha(0);
    // Towards the game the order is reversed: the guide starts at rest, waits half a second, then
    // drops for half a second. The boxes stay invisible until OnSunnyDownEnded.
    _sunnyGO->GetTransform().SetLocalPosition(_sunnyLocalPosition);
    plat::Tweener::MoveTo(_sunnyGO, plat::TweenArgs{{"y", _sunnyLocalPosition.y - kSunnyDrop},
                                                    {"islocal", true},
                                                    {"time", 0.5f},
                                                    {"delay", 0.5f},
                                                    {"easetype", "linear"},
                                                    {"oncomplete", "OnSunnyDownEnded"},
                                                    {"oncompletetarget", &GetObject()}});
  }
}

void LoadingScreen::OnSunnyDownEnded() {
  if (_sunnyController.actionTourne) _sunnyController.actionTourne();
  if (_textLoading != nullptr) {
    plat::Object* text = &_textLoading->GetObject();
    const plat::Vector3 at = text->GetTransform().LocalPosition();
    // MoveFrom starts the text 100 units lower and brings it back to its present position, so the
    // layout is unchanged afterwards.
    plat::Tweener::MoveFrom(text, plat::TweenArgs{{"y", at.y - 100.0f},
                                                  {"islocal", true},
                                                  {"time", 1.0f},
                                                  {"easetype", "easeOutElastic"}});
  }
  plat::Tweener::StopByName(kTextTween);
  // Fades the tip and progress boxes in through ChangeTextLoadingAlphaColor, since Show left them
  // at alpha 0.
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"from", 0.0f},
                                                       {"to", 1.0f},
                                                       {"time", 1.0f},
                                                       {"easetype", "linear"},
                                                       {"name", kTextTween},
                                                       {"onupdate", "ChangeTextLoadingAlphaColor"},
                                                       {"onupdatetarget", &GetObject()}});
}

void LoadingScreen::ChangeTextLoadingAlphaColor(float alpha) { SetBoxesAlpha(alpha); }

plat::Routine LoadingScreen::LoadEmptyScene() {
  SetMessage("Loading...");
  // The empty scene replaces the old one first, so the old scene is gone before the target starts
  // loading.
  _emptySceneOperation = plat::Runtime::Current().Scenes().LoadSceneAsync(kEmptyScene, plat::LoadSceneMode::Single);
  // Activation is held back until the panel is opaque; otherwise the old scene would vanish in
  // full view during the fade-in.
  if (_emptySceneOperation) _emptySceneOperation->SetAllowSceneActivation(false);
  // Update clears _isShowing when the panel's alpha reaches 1.
  while (_isShowing) {
    co_await plat::NextFrame();
  }
  // A load that gave no operation is skipped, and the routine goes on to the target.
  if (_emptySceneOperation) {
    _emptySceneOperation->SetAllowSceneActivation(true);
    while (!_emptySceneOperation->IsDone()) {
      co_await plat::NextFrame();
    }
  }
  _emptySceneOperation.reset();
  if (_isModeDebugMemory) {
    // Assets are unloaded when their last holder lets go: nothing unreferenced is left to free.
    plat::Log::Error("LoadingScreen : mode debug mémoire, assets non référencés libérés, attente de 5 s "
                     "pour une capture mémoire");
    co_await plat::WaitForSecondsRealtime(kDebugMemoryPause);
  }
  // Reached only after the empty scene is done, so the target is the last scene requested.
  LoadScene();
}

plat::Routine LoadingScreen::DownloadingContent(bool isAppLaunch) {
  std::shared_ptr<plat::AsyncOperation> localisation = plat::Localization::InitializationOperation();
  // Texts are looked up further down, so localization has to finish first.
  if (localisation && !localisation->IsDone()) {
    co_await localisation;
  }
  // The store is looked up again at each test because it may not exist yet when the wait begins.
  auto isPreferencesReady = [] {
    FramePreferences* prefs = FramePreferences::Store();
    return prefs != nullptr && prefs->IsPreferencesInitOk();
  };
  if (!isPreferencesReady()) {
    plat::WaitUntil preferences(isPreferencesReady);
    co_await preferences;
  }
  FramePreferences* prefs = FramePreferences::Store();
  GameStateManager* state = GameStateManager::Instance();

  // The tip box stays hidden: a download shows its own message, and no tip was chosen for it.
  if (_textTips != nullptr) _textTips->GetObject().SetActive(true);
  if (_textLoading != nullptr) _textLoading->GetObject().SetActive(true);
  const bool isContentDownload = state != nullptr && !state->contentWaitingForDownload.empty();
  // Requested content takes precedence: a language change that is also pending is not handled in
  // this pass.
  _isLanguageDownload = !isContentDownload;
  const std::string key =
      isContentDownload ? state->contentWaitingForDownload : FramePreferences::GetLanguageForInstruction(0);
  const std::string previousLanguage = prefs != nullptr ? prefs->GetBakLanguageForInstruction(0) : std::string();

  // Where the key's content is, then how much of it is still to download. A failed size
  // request counts as content still to download: the download itself then reports.
  long long size = 0;
  bool isSizeKnown = false;
  // A key the assets do not know leaves size at 0 and counts as known, so it is treated as having
  // nothing to download.
  if (plat::Assets::HasKey(key)) {
    std::shared_ptr<plat::DownloadSizeOperation> sizeOperation = plat::Assets::GetDownloadSizeAsync(key);
    co_await sizeOperation;
    isSizeKnown = sizeOperation->Succeeded();
    size = sizeOperation->Result();
    // The result is copied out before the operation is released.
    plat::Assets::Release(sizeOperation);
    if (!isSizeKnown) plat::Log::Warning("Attention: taille du contenu " + key + " inconnue, téléchargement tenté");
  } else {
    isSizeKnown = true;
  }

  // Nothing is missing, so the pending request is closed without a download; leaving it open would
  // send the next Show here again.
  if (isSizeKnown && size <= 0) {
    if (!isContentDownload) {
      if (prefs != nullptr) prefs->ConfirmLanguageChange(true, false);
    } else {
      plat::Log::Error("Attention: contenu déjà téléchargé, ne devrait pas appeler download...");
      state->contentWaitingForDownload.clear();
    }
  } else {
    // The bar and percentage are shown for a download even when the options hide them;
    // RestoreBarVisibility puts the options back afterwards.
    if (barFillRectTransform != nullptr)
      if (plat::Object* bar = barFillRectTransform->Parent()) bar->SetActive(true);
    if (percentLoadedText != nullptr) percentLoadedText->GetObject().SetActive(true);
    SetBoxesAlpha(1);
    const int megabytes = Megabytes(size);
    if (!isContentDownload) {
      SetMessage("Downloading Language files ({n} MB)", megabytes);
      const std::string newLanguage = key;
      for (const auto& sprite : _arrSpritesDrapeaux) {
        if (!sprite) continue;
        // Flags are matched by finding the language text within the sprite's name. The previous
        // language is tested first, and if several sprites match, the last one stays.
        if (!previousLanguage.empty() && sprite->Name().find(previousLanguage) != std::string::npos) {
          if (_imagePreviousLangue != nullptr) _imagePreviousLangue->sprite = sprite;
        } else if (sprite->Name().find(newLanguage) != std::string::npos) {
          if (_imageDownloadLangue != nullptr) _imageDownloadLangue->sprite = sprite;
        }
      }
      SetFlagsVisible(true);
    } else {
      SetMessage("Download in progress ({n} MB)", megabytes);
    }
    LoadingScreenAdvertising* ads = Advertising();
    // ShowBanner comes last in the chain, so a banner is requested only when every other condition
    // holds. During a launch _isPlayBanner is false and none is asked for.
    if (prefs != nullptr && prefs->IsAdsAuthorized() && ads != nullptr && ads->IsAdsEnabled() && _isPlayBanner &&
        !_isBannerPlaying && ads->ShowBanner()) {
      _isBannerPlaying = true;
      _minTimeToShow = _minTimeToShowWithAds;
    }

    plat::Log::Info("Téléchargement du contenu " + key + " (" + std::to_string(size) + " octets)");
    _download = plat::Assets::DownloadDependenciesAsync(key);
    int lastLogged = -1;
    while (!_download->IsDone()) {
      const float percent = _download->PercentComplete();
      SetProgress(percent);
      const int shown = PercentShown(percent);
      // Logs once per quarter: 24 to 25 enters a new one. The test for a negative value is needed
      // because -1 / 25 is 0 in C++, the same quarter as 0 %.
      if (shown / 25 != lastLogged / 25 || lastLogged < 0) {
        lastLogged = shown;
        plat::Log::Info("Téléchargement " + key + " : " + std::to_string(shown) + " %");
      }
      co_await plat::NextFrame();
    }
    if (!_download->Succeeded()) {
      plat::Log::Error("Erreur: téléchargement du contenu " + key + " échoué : " + _download->Error());
      SetMessage("NETWORK_ERROR_DOWNLOAD");
      // Keeps the error readable for ten seconds before the change goes on.
      co_await plat::WaitForSeconds(kNetworkErrorSeconds);
      plat::Assets::Release(_download);
      _download.reset();
      SetFlagsVisible(false);
      // CancelDownloading goes on to the target scene itself, so the routine must end right after
      // it or the scene would be loaded twice.
      CancelDownloading(!isContentDownload);
      co_return;
    }
    SetProgress(1);
    plat::Log::Info("Téléchargement " + key + " : 100 %");
    plat::Assets::Release(_download);
    // Update leaves the bar alone while _download is set; clearing it lets the bar follow the
    // scene load.
    _download.reset();
    if (!isContentDownload) {
      // The change is confirmed only now that the files have arrived; the failure path above
      // reports false instead.
      if (prefs != nullptr) prefs->ConfirmLanguageChange(true, false);
    } else {
      state->contentWaitingForDownload.clear();
    }
    RestoreBarVisibility();
    // The boxes were forced visible for the download; from here the normal fade brings them in
    // again.
    SetBoxesAlpha(0);
  }

  // A launch skips the empty scene, except in memory debug mode, whose pause lies in
  // LoadEmptyScene.
  if (isAppLaunch && !_isModeDebugMemory) {
    LoadScene();
  } else {
    StartRoutine(LoadEmptyScene());
  }
  // Update tests this flag before _isLoading, so the target could not be activated while it stayed
  // set.
  _isDownloading = false;
  SetFlagsVisible(false);
}

void LoadingScreen::CancelDownloading(bool isLanguageDownload) {
  // Called from inside the download routine too: it ends right after.
  StopRoutine(_downloadCoroutine);
  // With the routine stopped its last lines may never run, so the flag, the flag pictures and the
  // bar are put back here.
  _isDownloading = false;
  SetFlagsVisible(false);
  RestoreBarVisibility();
  if (isLanguageDownload) {
    // Refuses the pending language change, so that it is not attempted again as a download.
    if (FramePreferences* prefs = FramePreferences::Store()) prefs->ConfirmLanguageChange(false, _isAppLaunch);
  } else if (GameStateManager* state = GameStateManager::Instance()) {
    state->contentWaitingForDownload.clear();
  }
  // The change still goes ahead without the content; otherwise the cover would stay up with
  // nothing left to end it.
  LoadScene();
}

// ---- LoadScene and advertising -------------------------------------------------------------------

void LoadingScreen::LoadScene() {
  // While the privacy page is due it takes the place of whatever scene was requested.
  if (FramePreferences::IsNeedDisplayPrivacy()) _sceneToTransitionTo = kPrivacyScene;
  _isLoading = true;
  SetMessage("Loading...");
  _txtLoading = Interface("Loading...");
  // Turns "Loading..." into "Loading ", to which BannerProgressBar adds its figure, giving
  // "Loading 37%". A text without dots is kept whole.
  if (size_t dots = _txtLoading.find("..."); dots != std::string::npos) _txtLoading.replace(dots, 3, " ");
  // On the way to the game OnSunnyDownEnded starts this fade instead, once the guide is out of the
  // way.
  if (!_isGotoGameScene) {
    plat::Tweener::StopByName(kTextTween);
    plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"from", 0.0f},
                                                         {"to", 1.0f},
                                                         {"time", 0.5f},
                                                         {"easetype", "linear"},
                                                         {"name", kTextTween},
                                                         {"onupdate", "ChangeTextLoadingAlphaColor"},
                                                         {"onupdatetarget", &GetObject()}});
  }
  _currentLoadingOperation =
      plat::Runtime::Current().Scenes().LoadSceneAsync(_sceneToTransitionTo, plat::LoadSceneMode::Single);
  // The loaded scene waits for Update to release it, so that the minimum time and the ads are
  // respected.
  if (_currentLoadingOperation) _currentLoadingOperation->SetAllowSceneActivation(false);
  // Resets only the minimum; timeElapsed runs on from Show, so time spent downloading counts
  // towards it.
  _minTimeToShow = _minTimeToShowDefault;

  FramePreferences* prefs = FramePreferences::Store();
  LoadingScreenAdvertising* ads = Advertising();
  const bool isAuthorized = prefs != nullptr && prefs->IsAdsAuthorized();
  const bool isEnabled = ads != nullptr && ads->IsAdsEnabled();
  plat::Log::Info(std::string("zub IsAdsAuthorized ") + (isAuthorized ? "True" : "False") + " / IsAdsEnabled " +
                  (isEnabled ? "True" : "False"));
  // Ads need the user's authorisation and either enabled ads or one of the zub ads; failing that,
  // the change goes on without any.
  if (!isAuthorized || ads == nullptr || (!isEnabled && !ads->IsZubAdsAvailableForDisplay())) return;
  if (_isPlayAds) {
    GameStateManager* state = GameStateManager::Instance();
    const bool isAlbum = state != nullptr && (state->currentState == CurrentGameState::AlbumCarte ||
                                              state->currentState == CurrentGameState::AlbumPhoto);
    const bool shown = ads->InterstitialAd(isAlbum ? AdsTransitionType::Album : AdsTransitionType::Mission);
    // A banner is the fallback when no interstitial could be shown; the two are not started
    // together.
    _isPlayBanner = !shown;
    if (shown) return;
  } else if (!_isPlayBanner) {
    return;
  }
  // A banner already started by the download stays up and needs no second request.
  if (!_isBannerPlaying) _bannerCoroutine = StartRoutine(ShowBannerWithDelay());
}

plat::Routine LoadingScreen::ShowBannerWithDelay() {
  // Leaves the first half second free on the way to the game before the banner appears.
  if (_isGotoGameScene) {
    co_await plat::WaitForSeconds(0.5);
  }
  LoadingScreenAdvertising* ads = Advertising();
  if (ads == nullptr || !ads->ShowBanner()) co_return;
  // The half second already waited is taken off, so the total wait does not grow.
  _minTimeToShow = _minTimeToShowWithAds - (_isGotoGameScene ? 0.5f : 0.0f);
  _isBannerPlaying = true;
  plat::Routine countdown = BannerProgressBar(_minTimeToShow);
  co_await std::move(countdown);
}

plat::Routine LoadingScreen::BannerProgressBar(float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += static_cast<float>(plat::Time::DeltaTime());
    float fraction = duration > 0 ? elapsed / duration : 1.0f;
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    // Rounded up, so the figure moves off 0 at once: after 1 s of 4 it is 25, and after 1.01 s it
    // is 26.
    const int percent = static_cast<int>(std::ceil(fraction * 100.0f));
    if (_textLoadingLabel != nullptr) _textLoadingLabel->text = _txtLoading + std::to_string(percent) + "%";
    co_await plat::NextFrame();
  }
}

// ---- the frame -----------------------------------------------------------------------------------

void LoadingScreen::Update() {
  // 1. The back key quits the application from any scene.
  if (plat::DeviceInput* device = plat::DeviceInput::Current(); device && device->GetKeyDown(plat::Key::Back)) {
    LoadingScreenAdvertising* ads = Advertising();
    // The advertising gets the key first; the application closes only if it did not use it.
    if (ads == nullptr || !ads->OnBtBackClick()) {
      plat::Log::Info("Touche retour : fermeture de l'application");
      if (_quitApplication) {
        _quitApplication();
      } else {
        plat::Runtime::Current().Quit();
      }
      return;
    }
  }

  // A step per update, not per second: at 0.25 the fade takes four updates, whatever the frame
  // rate.
  const float step = _speedTransition;
  if (_isShowing) {
    // 2. Fading in.
    if (_canvasGroup != nullptr) _canvasGroup->SetAlpha(_canvasGroup->alpha + step);
    if (_canvasGroupSunny != nullptr)
      _canvasGroupSunny->SetAlpha(_canvasGroupSunny->alpha + step);
    // Without a canvas group there is nothing to fade, so the phase ends at once instead of
    // blocking LoadEmptyScene.
    if (_canvasGroup == nullptr || _canvasGroup->alpha >= 1) _isShowing = false;
  } else if (_isMasking) {
    // 3. Fading out.
    if (_canvasGroup != nullptr) _canvasGroup->SetAlpha(_canvasGroup->alpha - step);
    // Towards the menu the guide keeps its alpha while the panel fades, until Hide switches its
    // layer off.
    if (!_isVersMenuPrincipal && _canvasGroupSunny != nullptr)
      _canvasGroupSunny->SetAlpha(_canvasGroupSunny->alpha - step);
    if (_canvasGroup == nullptr || _canvasGroup->alpha <= 0) {
      _isMasking = false;
      Hide();
    }
  } else if (_isDownloading) {
    // 4. Downloading.
    timeElapsed += plat::Time::DeltaTime();
  } else if (_isLoading && _currentLoadingOperation && !_isWaitForSunny) {
    // 5. Loading the target.
    const plat::AsyncOperation& load = *_currentLoadingOperation;
    // The bar shows the scene load only when no download handle is held, so the two never write it
    // in turn.
    if (!_download) SetProgress(load.Progress());
    timeElapsed += plat::Time::DeltaTime();
    GameStateManager* state = GameStateManager::Instance();
    LoadingScreenAdvertising* ads = Advertising();
    // Being loaded is not enough: the new scene must also have set isNextSceneReady, or it would
    // be uncovered half prepared.
    if (load.IsDone() && !_isMasking && state != nullptr && state->isNextSceneReady) {
      // Blocks this branch in the following frames, so the guide's tween and the fades are started
      // once.
      _isWaitForSunny = true;
      if (_isVersMenuPrincipal) {
        SunnyUp();
      } else {
        // Without the guide's tween the fade-out can begin on the next update.
        _isMasking = true;
      }
      if (ads != nullptr) ads->HideBanner();
      if (!_isVersMenuPrincipal) FadeMixer("AmbianceMenuVolume", 0);
      FadeMixer("InGameVolume", 1);
    } else if (load.Progress() >= 0.9f) {
      // A finished interstitial cuts the minimum time short, unless a banner is showing.
      const bool isInterstitialOver = _isPlayAds && !_isBannerPlaying && ads != nullptr && ads->IsAdsEnded();
      // Ads still starting up hold the activation back; with no advertising there is nothing to
      // wait for.
      const bool isAdsReady = ads == nullptr || ads->IsInitialized();
      if ((timeElapsed >= _minTimeToShow || isInterstitialOver) && !load.AllowSceneActivation() && !_isWaitForSunny &&
          isAdsReady) {
        // Sounds are stopped before activation, so those the new scene starts are not cut.
        AudioManager::StopAllSounds(false, true);
        // A menu music still loading was cancelled with the rest: it no longer plays.
        if (_isMusicMenuOn && !_soundMenuRef.Key().empty() && !AudioManager::IsSoundPlayingByName(_soundMenuRef.Key()))
          _isMusicMenuOn = false;
        // AllowSceneActivation is then true, which keeps this block from running again while the
        // activation completes.
        _currentLoadingOperation->SetAllowSceneActivation(true);
      }
    }
  }
}

void LoadingScreen::SunnyUp() {
  if (LoadingScreenAdvertising* ads = Advertising()) ads->HideBanner();
  if (_sunnyController.actionNormal) _sunnyController.actionNormal();
  if (_sunnyGO != nullptr) {
    plat::Tweener::MoveTo(_sunnyGO, plat::TweenArgs{{"y", _sunnyLocalPosition.y},
                                                    {"islocal", true},
                                                    {"time", 0.5f},
                                                    {"easetype", "linear"},
                                                    {"oncomplete", "OnSunnyUpEnded"},
                                                    {"oncompletetarget", &GetObject()}});
  } else {
    // With no guide to lift, the handler is called directly; otherwise nothing would begin the
    // fade-out.
    OnSunnyUpEnded();
  }
  plat::Tweener::StopByName(kTextTween);
  // The boxes fade out over the same half second in which the guide rises.
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"from", 1.0f},
                                                       {"to", 0.0f},
                                                       {"time", 0.5f},
                                                       {"easetype", "linear"},
                                                       {"name", kTextTween},
                                                       {"onupdate", "ChangeTextLoadingAlphaColor"},
                                                       {"onupdatetarget", &GetObject()}});
}

// Hands over to Update, which fades the panel out and then calls Hide.
void LoadingScreen::OnSunnyUpEnded() { _isMasking = true; }

// ---- Hide and helpers ----------------------------------------------------------------------------

void LoadingScreen::Hide() {
  SetFlagsVisible(false);
  // The menu keeps its music after the cover has gone; for other targets it fades out here.
  if (!_isVersMenuPrincipal) StopMenuMusic();
  if (_screen != nullptr) _screen->SetActive(false);
  if (_screenSunny != nullptr) _screenSunny->SetActive(false);
  _currentLoadingOperation.reset();
  _isLoading = false;
  // From here a Show that asks to wait is accepted again.
  _isShowLaunched = false;
  _isWaitForSunny = false;
}

bool LoadingScreen::IsScene(const std::string& requested, const std::string& scenePath) {
  // For a path such as "Scenes/Menu" both the full text and "Menu" match. The part after the last
  // slash must be equal, so "enu" does not, and a path without a slash matches only as a whole.
  if (requested == scenePath) return true;
  const std::size_t slash = scenePath.rfind('/');
  return slash != std::string::npos && requested == scenePath.substr(slash + 1);
}

void LoadingScreen::StopMenuMusic() {
  if (!_soundMenuRef.Key().empty()) AudioManager::StopAddressableSoundFromString(_soundMenuRef.Key(), false, 3.0f);
  // Cleared so that the next Show towards the menu starts the music again.
  _isMusicMenuOn = false;
}

void LoadingScreen::SetProgress(float progress) {
  // Values outside 0 to 1 would stretch the fill beyond the bar or flip it, so they are cut off
  // first.
  if (progress < 0) progress = 0;
  if (progress > 1) progress = 1;
  if (barFillRectTransform != nullptr)
    barFillRectTransform->GetTransform().SetLocalScale({progress, barFillLocalScale.y, barFillLocalScale.z});
  if (percentLoadedText != nullptr) percentLoadedText->text = std::to_string(PercentShown(progress)) + "%";
}

int LoadingScreen::PercentShown(float progress) {
  // Written as a negation so that a value that is not a number also gives 0 instead of reaching
  // the integer cast.
  if (!(progress > 0)) return 0;
  if (progress >= 1) return 100;
  const int percent = static_cast<int>(std::ceil(progress * 100.0f));
  // 100 is kept for real completion: 0.001 shows 1, and 0.995 rounds up to 100 but shows 99.
  return percent > 99 ? 99 : percent;
}

int LoadingScreen::Megabytes(long long bytes) {
  // 1,572,864 bytes are 1.5 MB and show as 2; 2.5 MB shows as 2 as well, and anything up to half a
  // megabyte as 0.
  const float megabytes = static_cast<float>(bytes) / 1048576.0f;
  return static_cast<int>(std::nearbyint(megabytes));  // the default rounding: halves to even
}

void LoadingScreen::SetBoxesAlpha(float alpha) {
  for (plat::Object* box : {_cartoucheTipsGO, _cartoucheLoadingGO}) {
    if (box == nullptr) continue;
    // A box without a canvas group is passed over and keeps its look.
    if (auto* group = box->GetComponent<plat::CanvasGroup>()) group->SetAlpha(alpha);
  }
}

std::string LoadingScreen::Interface(const std::string& key) const { return scene_layout::InterfaceText(key); }

void LoadingScreen::SetMessage(const std::string& key, int n) {
  if (_textLoading == nullptr) return;
  const std::string text = Interface(key);
  // A negative n means the text has no number to fill in; 0 is a real value and is formatted.
  _textLoading->text = n >= 0 ? plat::Localization::Format(text, n) : plat::Localization::Format(text);
}

void LoadingScreen::SetFlagsVisible(bool visible) {
  if (_imagePreviousLangue != nullptr) _imagePreviousLangue->GetObject().SetActive(visible);
  if (_imageDownloadLangue != nullptr) _imageDownloadLangue->GetObject().SetActive(visible);
}

void LoadingScreen::RestoreBarVisibility() {
  // Undoes the forced display of a download by applying the same two options as Configure.
  if (barFillRectTransform != nullptr)
    if (plat::Object* bar = barFillRectTransform->Parent()) bar->SetActive(!hideProgressBar);
  if (percentLoadedText != nullptr) percentLoadedText->GetObject().SetActive(!hidePercentageText);
}

void LoadingScreen::FadeMixer(const std::string& exposedParam, float targetVolume) {
  // A mixer set on this component takes precedence over the audio manager's; with neither, the
  // volumes stay as they are.
  plat::AudioMixer* mixer = _audioMixer != nullptr ? _audioMixer : AudioManager::GetAudioMixer();
  if (mixer == nullptr) return;
  StartRoutine(FadeMixerGroup::StartFade(mixer, exposedParam, _mixerFadeSpeed, targetVolume));
}

// ---- layout --------------------------------------------------------------------------------------

namespace {

// Sorting order of the panel's canvas; the guide's layer takes the next one up.
constexpr int kScreenOrder = 900;
constexpr const char* kMenuMusic = "musique_menu";
// The pictures drawn at build time: the ground, the tip's box and the progress box.
constexpr const char* kLoadingPicture = "loading_background";
constexpr const char* kTipsPicture = "loading_tips";
constexpr const char* kBoxPicture = "loading_box";

plat::RectTransform* Place(plat::Object* o, plat::Vector2 anchorMin, plat::Vector2 anchorMax, plat::Vector2 position,
                           plat::Vector2 size) {
  plat::RectTransform* r = o->GetComponent<plat::RectTransform>();
  // Reuses the object's RectTransform if it has one, so Place can be called on objects made by
  // other helpers.
  if (r == nullptr) r = o->AddComponent<plat::RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  // With equal anchors this is the size itself; with anchors spread over the parent it is the
  // difference from it, so {0, 0} fills the parent.
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return r;
}

plat::Object* Layer(plat::Object* parent, const std::string& name, int order) {
  plat::Object* o = plat::Object::Create(name, parent);
  scene_layout::MakeCanvas(o, order);
  return o;
}

plat::TextLabel* Label(plat::Object* parent, const std::string& name, plat::Vector2 position, plat::Vector2 size,
                       float fontSize) {
  plat::Object* o = plat::Object::Create(name, parent);
  Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* label = o->AddComponent<plat::TextLabel>();
  label->fontSize = fontSize;
  label->align = plat::TextAlign::Center;
  // Labels let touches through to the cover behind them.
  label->raycastTarget = false;
  return label;
}

plat::UiImage* Panel(plat::Object* o, plat::Color color) {
  auto* image = o->AddComponent<plat::UiImage>();
  // The colour also tints a sprite set later, so callers pass white to leave a picture unchanged.
  image->color = color;
  return image;
}

}  // namespace

LoadingScreen* LoadingScreen::BuildInto(plat::Object* bundle) {
  plat::Object* root = plat::Object::Create("LoadingScreen", bundle);

  // The panel: a full-screen cover taking every touch, with the boxes, the bar and the flags.
  plat::Object* screen = Layer(root, "Screen", kScreenOrder);
  plat::Object* cover = plat::Object::Create("Panel", screen);
  Place(cover, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // A morning valley drawn at build time; a plain green without it.
  plat::UiImage* coverImage = Panel(cover, plat::Color{1, 1, 1, 1});
  // Each picture is optional: it is looked for by name, and without it the panel shows its plain
  // colour.
  const plat::SpriteFolder pictures(plat::Paths::GeneratedPath());
  if (pictures.HasSprite(kLoadingPicture))
    coverImage->sprite = pictures.LoadSprite(kLoadingPicture);
  else
    coverImage->color = plat::Color{0.16f, 0.42f, 0.30f, 1};
  auto* group = screen->AddComponent<plat::CanvasGroup>();
  // Starts invisible, so that the first Show fades in from nothing.
  group->alpha = 0;

  plat::Object* tips = plat::Object::Create("CartoucheTips", screen);
  Place(tips, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {1500, 220});
  plat::UiImage* tipsImage = Panel(tips, plat::Color{1, 1, 1, 0.85f});
  tipsImage->raycastTarget = false;
  if (pictures.HasSprite(kTipsPicture)) tipsImage->sprite = pictures.LoadSprite(kTipsPicture);
  tips->AddComponent<plat::CanvasGroup>();
  // On screens wider than 3:2 the tip has room for a wider box.
  tips->AddComponentWith<UpdateRectTransformFromScreenRatio>([](UpdateRectTransformFromScreenRatio& u) {
    u._valuesForEachRatio = {{1.5f, 1500, 220}, {0, 2000, 220}};
  });
  plat::TextLabel* textTips = Label(tips, "TextTips", {0, 0}, {1400, 200}, 56);
  // The text is stretched over its box and so follows the box's width: less the margins, 1500 x
  // 220 leaves 1400 x 200, and 2000 x 220 leaves 1900 x 200.
  textTips->GetObject().GetComponent<plat::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  textTips->GetObject().GetComponent<plat::RectTransform>()->SetSizeDelta({-100, -20});

  plat::Object* loading = plat::Object::Create("CartoucheLoading", screen);
  Place(loading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {1300, 360});
  plat::UiImage* loadingImage = Panel(loading, plat::Color{1, 1, 1, 0.85f});
  loadingImage->raycastTarget = false;
  if (pictures.HasSprite(kBoxPicture)) loadingImage->sprite = pictures.LoadSprite(kBoxPicture);
  loading->AddComponent<plat::CanvasGroup>();
  plat::TextLabel* textLoading = Label(loading, "TextLoading", {0, 90}, {1200, 120}, 64);

  plat::Object* bar = plat::Object::Create("ProgressBar", loading);
  Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1000, 60});
  Panel(bar, plat::Color{0.2f, 0.2f, 0.2f, 1})->raycastTarget = false;
  plat::Object* fill = plat::Object::Create("BarFill", bar);
  plat::RectTransform* fillRect = Place(fill, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // With the pivot on the left edge, the x scale set by SetProgress makes the fill grow to the
  // right instead of from its middle.
  fillRect->SetPivot({0, 0.5f});
  Panel(fill, plat::Color{0.95f, 0.75f, 0.15f, 1})->raycastTarget = false;
  plat::TextLabel* percent = Label(loading, "PercentLoaded", {0, -130}, {400, 80}, 48);

  // The two flags sit side by side above the box; Start's call to Hide switches them off until a
  // language download.
  auto flag = [&](const std::string& name, float x) {
    plat::Object* o = plat::Object::Create(name, loading);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 260}, {160, 110});
    auto* image = o->AddComponent<plat::UiImage>();
    image->raycastTarget = false;
    return image;
  };
  plat::UiImage* previousFlag = flag("FlagPrevious", -200);
  plat::UiImage* downloadFlag = flag("FlagDownload", 200);

  // The guide's layer, above the panel.
  plat::Object* screenSunny = Layer(root, "ScreenSunny", kScreenOrder + 1);
  // The guide has its own group because its alpha does not always follow the panel's.
  auto* groupSunny = screenSunny->AddComponent<plat::CanvasGroup>();
  groupSunny->alpha = 0;
  plat::Object* sunny = plat::Object::Create("SunnyLoading", screenSunny);
  Place(sunny, {0.5f, 0.5f}, {0.5f, 0.5f}, {-650, 0}, {420, 420});

  // The fields are filled in the set-up callback, since Configure and Start read them; a new part
  // has to be wired here as well as created above.
  return root->AddComponentWith<LoadingScreen>([&](LoadingScreen& l) {
    l._screen = screen;
    l._screenSunny = screenSunny;
    l._canvasGroup = group;
    l._canvasGroupSunny = groupSunny;
    l._sunnyGO = sunny;
    l._cartoucheTipsGO = tips;
    l._cartoucheLoadingGO = loading;
    l._textTips = textTips;
    l._textLoading = textLoading;
    // The same label as _textLoading, so the banner's percentage replaces the loading message.
    l._textLoadingLabel = textLoading;
    l.barFillRectTransform = fill;
    l.percentLoadedText = percent;
    l._imagePreviousLangue = previousFlag;
    l._imageDownloadLangue = downloadFlag;
    // Must match the texts available under the keys Tips1 to Tips3.
    l._nbTips = 3;
    l._soundMenuRef = plat::AssetReference(kMenuMusic);
  });
}
