#pragma once
// LoadingScreen: carries out every scene change that is not a direct load: covers the old
// scene with its panel and the guide, lowers the in-game sound, downloads the content pack
// that is due (the instruction language's at launch or after a language change, a world's on
// request), loads the target held before activation with a tip or the download message and a
// progress bar, places an interstitial or a banner, activates the target once the minimum time
// has passed and advertising has started, and fades out once the new scene says it is ready.
// It also quits the application on the back key, in every scene.
// Depends on the run state, the audio manager and mixer fades, the localisation, the asset
// system (pack sizes and downloads), the scene runtime and tweens; the preference store, the
// advertising managers and the guide's animation of higher layers are reached through what they
// or the application install (frame_preferences.h, loading_screen_advertising.h,
// LoadingScreenGuide).
//
// Sections: authored fields; operations; tween callbacks; hooks and routines.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/singleton.h"
#include "frame/scenes/loading_screen_advertising.h"
#include "platform/runtime/asset_reference.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

namespace plat {
class AsyncOperation;
class AudioMixer;
class CanvasGroup;
class DownloadOperation;
class Object;
class Sprite;
class TextLabel;
class UiImage;
}  // namespace plat

// The two animations of the loading screen's guide (its character lives in the game layer).
struct LoadingScreenGuide {
  std::function<void()> actionNormal;
  std::function<void()> actionTourne;
};

class LoadingScreen : public Singleton<LoadingScreen> {
 public:
  // ---- authored fields ----
  plat::Object* _screen = nullptr;
  plat::Object* _screenSunny = nullptr;
  plat::CanvasGroup* _canvasGroup = nullptr;
  plat::CanvasGroup* _canvasGroupSunny = nullptr;
  plat::Object* _sunnyGO = nullptr;
  LoadingScreenGuide _sunnyController;
  plat::Object* _cartoucheTipsGO = nullptr;
  plat::Object* _cartoucheLoadingGO = nullptr;
  plat::TextLabel* _textTips = nullptr;
  plat::TextLabel* _textLoading = nullptr;
  plat::TextLabel* _textLoadingLabel = nullptr;
  plat::Object* barFillRectTransform = nullptr;
  plat::TextLabel* percentLoadedText = nullptr;
  bool hideProgressBar = false;
  bool hidePercentageText = false;
  plat::UiImage* _imagePreviousLangue = nullptr;
  plat::UiImage* _imageDownloadLangue = nullptr;
  std::vector<std::shared_ptr<const plat::Sprite>> _arrSpritesDrapeaux;
  int _nbTips = 0;
  plat::AssetReference _soundMenuRef;
  plat::AudioMixer* _audioMixer = nullptr;
  bool _isModeDebugMemory = false;

  // ---- tuning ----
  float _mixerFadeSpeed = 1;
  float _minTimeToShowWithAds = 6;
  float _speedTransition = 0.01f;
  float _minTimeToShowDefault = 2;
  float _minTimeToShow = 2;
  int _currentTips = 1;
  std::string _txtLoading;

  // ---- installed by the application ----
  // The advertising side; without one there is no advertising and nothing holds a change.
  static void SetAdvertising(std::shared_ptr<LoadingScreenAdvertising> advertising);
  // How the application quits on the back key (default: the runtime's Quit).
  static void SetApplicationQuit(std::function<void()> quit);

  // ---- operations ----
  void Show(const std::string& sceneToTransitionTo, bool isAppLaunch, bool isPlayAds, bool isWaitForHideBeforeNextCall);
  void Hide();
  // True when no change is in progress.
  bool CanQuitNow() const { return !_isShowLaunched; }
  void CancelDownloading(bool isLanguageDownload);
  // The bar fill's horizontal scale and the rounded-up percentage.
  void SetProgress(float progress);
  // A direct load stopped every sound, the menu music included.
  void OnAllSoundsStopped() { _isMusicMenuOn = false; }

  // The percentage shown for a progress of 0..1: the ceiling of progress x 100 in single
  // precision, and never 100 before the end.
  static int PercentShown(float progress);
  // Megabytes of a byte count: single precision, rounded to the nearest, halves to even.
  static int Megabytes(long long bytes);
  // Whether a requested scene is the scene of that path, asked for by its path or its short name.
  static bool IsScene(const std::string& requested, const std::string& scenePath);
  // Lays the loading screen out under the start-up bundle, as its authored object would be.
  static LoadingScreen* BuildInto(plat::Object* bundle);

  // ---- tween callbacks ----
  void OnSunnyDownEnded();
  void OnSunnyUpEnded();
  void ChangeTextLoadingAlphaColor(float alpha);

  // ---- state readers ----
  bool IsShowLaunched() const { return _isShowLaunched; }
  bool IsDownloading() const { return _isDownloading; }
  bool IsMusicMenuOn() const { return _isMusicMenuOn; }
  double TimeElapsed() const { return timeElapsed; }
  const std::string& SceneToTransitionTo() const { return _sceneToTransitionTo; }

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;

 private:
  void Configure();
  void LoadScene();
  void SunnyUp();
  void SetBoxesAlpha(float alpha);
  void SetMessage(const std::string& key, int n = -1);
  void SetFlagsVisible(bool visible);
  void RestoreBarVisibility();
  void FadeMixer(const std::string& exposedParam, float targetVolume);
  void StopMenuMusic();
  std::string Interface(const std::string& key) const;
  static LoadingScreenAdvertising* Advertising();

  plat::Routine LoadEmptyScene();
  plat::Routine DownloadingContent(bool isAppLaunch);
  plat::Routine ShowBannerWithDelay();
  plat::Routine BannerProgressBar(float duration);

  std::string _sceneToTransitionTo;
  bool _isAppLaunch = false;
  bool _isPlayAds = false;
  bool _isPlayBanner = false;
  bool _isBannerPlaying = false;
  bool _isShowLaunched = false;
  bool _isVersMenuPrincipal = false;
  bool _isGotoGameScene = false;
  bool _isShowing = false;
  bool _isMasking = false;
  bool _isDownloading = false;
  bool _isLoading = false;
  bool _isWaitForSunny = false;
  bool _isMusicMenuOn = false;
  bool _isLanguageDownload = false;
  double timeElapsed = 0;
  std::shared_ptr<plat::AsyncOperation> _currentLoadingOperation;
  std::shared_ptr<plat::AsyncOperation> _emptySceneOperation;
  std::shared_ptr<plat::DownloadOperation> _download;
  plat::RoutineHandle _downloadCoroutine;
  plat::RoutineHandle _bannerCoroutine;
  plat::Vector3 _sunnyLocalPosition;
  plat::Vector3 barFillLocalScale{1, 1, 1};

  static inline std::shared_ptr<LoadingScreenAdvertising> _advertising;
  static inline std::function<void()> _quitApplication;
};
