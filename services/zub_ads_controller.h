#pragma once
// ZubAdsController: the overlay scene "ZubAdsScene" that shows one cross-promotion ad: a web
// page in the embedded web view or a video, over a background colour, with a close button that
// unlocks after the ad's countdown. It runs on unscaled time, since the game's time is frozen
// while it is up. Depends on the cross-promotion manager, the platform's web view, video player
// and interface, the event channels (the click-through goes through the parental gate) and the
// usage statistics hook.

#include <memory>
#include <optional>
#include <string>

#include "common/zub_ads_params_on_line.h"
#include "frame/core/game_event.h"
#include "platform/image/color.h"
#include "platform/runtime/component.h"
#include "platform/web/web_view.h"

namespace plat {
class Button;
class CanvasScaler;
class RawImage;
class TextLabel;
class UiImage;
class VideoPlayer;
}  // namespace plat

class ZubAdsController : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Object* _videoGO = nullptr;
  plat::Object* _webviewGO = nullptr;
  plat::VideoPlayer* _videoPlayer = nullptr;
  plat::RawImage* _ecranVideoImage = nullptr;
  plat::UiImage* _backgroundImage = nullptr;
  plat::CanvasScaler* _canvasScaler = nullptr;
  plat::Button* _buttonClose = nullptr;
  plat::TextLabel* _buttonCloseText = nullptr;
  std::unique_ptr<plat::WebView> _webView;

  // ---- code defaults ----
  float _countdownDuration = 30;
  bool _countdownActive = true;

  // ---- run time ----
  std::optional<ZubAdsParamsOnLine> _currentZubAds;
  double _currentTime = 0;
  bool _isInitOk = false;
  double _startTime = 0;
  bool _isAdsLoaded = false;

  void OnBtCloseClicked() { Close(); }
  // A tap on the video: closes, then follows the ad.
  void OnBtVideoClicked();
  void Close();
  void OnPageFinished(int statusCode, const std::string& url);
  void OnMessage(const plat::WebViewMessage& message);
  // A link the child tapped out of the ad page's origin: the view does not follow it; it counts
  // as following the ad (closes, then the click-through with the ad's own address).
  void OnOutwardLink(const std::string& url);

  // "r,g,b" (each 0 to 255) as an opaque colour; black, logged, for any other text.
  static plat::Color ParseBackgroundColor(const std::string& text);
  // The longest countdown an ad may ask for; a timer outside 0 to this is brought back (logged).
  static constexpr int kMaxCloseTimer = 60;
  static int ClampCloseTimer(int seconds);
  // A video ad is fetched only from an "http://" or "https://" address; any other is refused.
  static bool IsVideoAddressAllowed(const std::string& url);
  // The close button's caption for the seconds left (rounded up), "Close <b>X</b>" at 0.
  static std::string CloseCaption(double remaining);

  // Lays the overlay out in the scene being built.
  static ZubAdsController* BuildScene();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PrepareHTML();
  void PrepareVideo();
  void DisplayVideoPub(bool isPlaying);
  void ClickThrough();
  void UnlockClose();

  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
  std::shared_ptr<StringGameEvent> _OnAskParentalControlForUrl;
  // The ad's video announced to the scene ("OnDisplayVideoPub" with its address) until it ends
  // or the overlay closes (the same channel with an empty address).
  std::shared_ptr<StringGameEvent> _OnDisplayVideoPub;
  bool _isVideoPubDisplayed = false;
  int _endHandler = -1;
  int _preparedHandler = -1;
  int _errorHandler = -1;
  bool _isClosed = false;
};
