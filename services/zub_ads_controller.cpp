/*
 * Runs one cross-promotion ad from pick to close. Start takes the ad from ZubAdsManager and begins
 * the countdown; Update waits just over a second, prepares the video or the web page according to
 * the ad's type, and unlocks the close button when the time is up. Callbacks from the player and
 * the web view set _isAdsLoaded, which decides in Close whether the ad counts as completed. The
 * button, a tap on the video, an outward link and the page's closing messages lead to Close, which
 * acts once because of _isClosed. A click-through is raised after it, on an event channel.
 */
#include "services/zub_ads_controller.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "frame/core/so_manager.h"
#include "platform/render/render_target.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/video/video_player.h"
#include "profiles/preferences_manager_base.h"
#include "services/gate/parental_control_destination.h"
#include "services/services_layout.h"
#include "services/statistics_usage_manager.h"
#include "services/zub_ads_manager.h"

namespace {

// Does nothing when there is no statistics manager, so the ad runs the same without one.
void Hook(const std::string& action) {
  if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->StatStartAction(action);
}

}  // namespace

// ---- helpers ------------------------------------------------------------------------------------

plat::Color ZubAdsController::ParseBackgroundColor(const std::string& text) {
  // Reads up to each comma, trims spaces and needs a whole number from 0 to 255 in each of the
  // three parts. "255, 128,0" gives 1, about 0.502 and 0; "255,128" stops at the second part,
  // since no comma follows it, and gives black.
  int channels[3] = {0, 0, 0};
  size_t start = 0;
  bool isValid = true;
  for (int i = 0; i < 3 && isValid; ++i) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (i < 2 && end == text.size()) isValid = false;
    // The std::min calls keep the view inside the text when the start has reached its end, as for
    // the third part of "1,2,". That part is then empty and makes the colour invalid.
    std::string_view part(text.data() + std::min(start, text.size()), end - std::min(start, end));
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // from_chars stops at the first character that is not a digit, so comparing last with the
    // part's end is what refuses "12a".
    const auto [last, ec] = std::from_chars(part.data(), part.data() + part.size(), channels[i]);
    if (part.empty() || ec != std::errc() || last != part.data() + part.size() || channels[i] < 0 || channels[i] > 255)
      isValid = false;
    start = end + 1;
  }
  if (!isValid) {
    plat::Log::Warning("Attention: couleur de fond de pub illisible \"" + text + "\", fond noir");
    return plat::Color{0, 0, 0, 1};
  }
  return plat::Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1};
}

int ZubAdsController::ClampCloseTimer(int seconds) {
  // 90 becomes 60 and -5 becomes 0; a value already in range passes without a log line.
  const int clamped = std::clamp(seconds, 0, kMaxCloseTimer);
  if (clamped != seconds)
    plat::Log::Warning("Attention: adsCloseTimer " + std::to_string(seconds) + " hors de 0-" +
                       std::to_string(kMaxCloseTimer) + " s, ramené à " + std::to_string(clamped));
  return clamped;
}

bool ZubAdsController::IsVideoAddressAllowed(const std::string& url) {
  std::string scheme;
  for (char c : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t colon = url.find(':');
  // The test for npos comes first because compare throws when its start position is past the end
  // of the text.
  return colon != std::string::npos && url.compare(colon, 3, "://") == 0 && (scheme == "http" || scheme == "https") &&
         url.size() > colon + 3;
}

std::string ZubAdsController::CloseCaption(double remaining) {
  if (remaining <= 0) return "Close <b>X</b>";
  // Rounding up keeps a number on the button until the time is really over: 4.2 shows 5 and 0.1
  // still shows 1.
  return "Close (" + std::to_string(static_cast<int>(std::ceil(remaining))) + " s)";
}

// ---- lifecycle ----------------------------------------------------------------------------------

void ZubAdsController::Awake() {
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  _OnAskParentalControlForUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
  _OnDisplayVideoPub = SOManager::Channel<StringGameEvent>("OnDisplayVideoPub");
}

// Raises the channel only when the state changes. Close can therefore call it with false for a web
// page, or after the video's end has already been announced, without sending a second empty
// address.
void ZubAdsController::DisplayVideoPub(bool isPlaying) {
  if (isPlaying == _isVideoPubDisplayed) return;
  _isVideoPubDisplayed = isPlaying;
  const std::string address = isPlaying && _currentZubAds ? _currentZubAds->adsUrl : std::string();
  if (_OnDisplayVideoPub) _OnDisplayVideoPub->Raise(address);
}

void ZubAdsController::OnEnable() {
  if (_videoPlayer == nullptr) return;
  // The handlers hold a Ref instead of a bare this, so a callback that comes after the component
  // is gone finds null and returns.
  const plat::Ref<ZubAdsController> self = RefAs<ZubAdsController>();
  _preparedHandler = _videoPlayer->PrepareCompleted.Add([self](plat::VideoPlayer& player) {
    ZubAdsController* c = self.Get();
    if (c == nullptr) return;
    // A height of 0 would divide by zero, so the ratio falls back to 1.
    const float videoRatio = player.Height() > 0 ? static_cast<float>(player.Width()) / player.Height() : 1;
    const float screenRatio =
        plat::Screen::Height() > 0 ? static_cast<float>(plat::Screen::Width()) / plat::Screen::Height() : 1;
    // Keeps the whole picture visible: a 16:9 video (1.78) on a 4:3 screen (1.33) is fitted to the
    // width, a narrower one to the height.
    player.SetAspectRatio(videoRatio > screenRatio ? plat::VideoAspectRatio::FitHorizontally
                                                   : plat::VideoAspectRatio::FitVertically);
    if (c->_ecranVideoImage) c->_ecranVideoImage->SetEnabled(true);
    // From here on Close records the ad as completed, even if the video is not watched to its end.
    c->_isAdsLoaded = true;
    player.Play();
    c->DisplayVideoPub(true);
  });
  _endHandler = _videoPlayer->EndReached.Add([self](plat::VideoPlayer&) {
    if (ZubAdsController* c = self.Get()) c->DisplayVideoPub(false);
  });
  _errorHandler = _videoPlayer->ErrorReceived.Add([self](plat::VideoPlayer&, const std::string& why) {
    ZubAdsController* c = self.Get();
    if (c == nullptr) return;
    plat::Log::Warning("Attention: vidéo de pub en erreur : " + why);
    // An error takes back the loaded mark, so the ad stays viewed but not completed. The overlay
    // stays up, and the countdown goes on towards unlocking the close button.
    c->_isAdsLoaded = false;
  });
}

void ZubAdsController::OnDisable() {
  if (_videoPlayer == nullptr) return;
  _videoPlayer->PrepareCompleted.Remove(_preparedHandler);
  _videoPlayer->ErrorReceived.Remove(_errorHandler);
  _videoPlayer->EndReached.Remove(_endHandler);
  // The handler numbers are dropped after removal; OnEnable fills them again when the component is
  // enabled once more.
  _preparedHandler = _errorHandler = _endHandler = -1;
}

// Detaches the page's callbacks before hiding the view, so nothing it reports later is passed on
// to this component.
void ZubAdsController::OnDestroy() {
  if (!_webView) return;
  _webView->onPageFinished = nullptr;
  _webView->onMessage = nullptr;
  _webView->onOutwardLink = nullptr;
  _webView->Hide();
}

// The ad is chosen here, not by whoever asked for the overlay.
void ZubAdsController::Start() {
  ZubAdsManager* manager = ZubAdsManager::Instance();
  if (manager != nullptr) _currentZubAds = manager->GetNextZubAdsToDisplay();
  if (!_currentZubAds) {
    // Nothing to show: the overlay goes at once, the game goes on.
    plat::Log::Warning("Attention: aucune pub maison à afficher, fermeture");
    Close();
    return;
  }
  // Taken out of the completed list and put in the viewed list, the ad counts as a problem until
  // Close completes it. If it does not load, it stays that way and the manager's picks pass over
  // it. The manager cannot be null here, since the ad came from it.
  manager->RemoveZubAdsCompleted(_currentZubAds->adsID);
  manager->AddZubAdsViewed(_currentZubAds->adsID);
  Hook("ZubAdsStart");
  _startTime = plat::Time::UnscaledTime();
  // The button is locked even for a timer of 0; the first Update then finds no time left and
  // unlocks it.
  if (_buttonClose) _buttonClose->interactable = false;
  _countdownDuration = static_cast<float>(ClampCloseTimer(_currentZubAds->adsCloseTimer));
  // Portrait scales the layout by the width (0), landscape and square by the height (1).
  if (_canvasScaler) _canvasScaler->matchWidthOrHeight = plat::Screen::Width() < plat::Screen::Height() ? 0.0f : 1.0f;
  if (_buttonCloseText) _buttonCloseText->text = CloseCaption(_countdownDuration);
}

void ZubAdsController::Update() {
  // Polled before the closed test, so the web view is still served after Close. A message handled
  // here may close the overlay, and the next line then ends the frame's work.
  if (_webView) _webView->Poll();
  if (_isClosed || !_currentZubAds) return;
  _currentTime += plat::Time::UnscaledDeltaTime();
  // Runs once, when more than a second has built up. _isInitOk keeps the content from being
  // prepared again.
  if (!_isInitOk && _currentTime > 1) {
    _currentTime = 0;
    _isInitOk = true;
    if (!_currentZubAds->adsBackgroundColor.empty() && _backgroundImage)
      _backgroundImage->color = ParseBackgroundColor(_currentZubAds->adsBackgroundColor);
    if (_currentZubAds->adsType == ZubAdsParamsOnLineType::Video) {
      PrepareVideo();
    } else {
      PrepareHTML();
    }
  }
  if (_countdownActive) {
    // Measured from Start, so the second spent waiting for the content is part of the countdown.
    // With a timer of 5, the button unlocks about 5 seconds after Start, whether or not the ad has
    // loaded.
    const double remaining = _countdownDuration - (plat::Time::UnscaledTime() - _startTime);
    if (remaining > 0) {
      if (_buttonCloseText) _buttonCloseText->text = CloseCaption(remaining);
    } else {
      UnlockClose();
    }
  }
}

void ZubAdsController::UnlockClose() {
  if (_buttonCloseText) _buttonCloseText->text = CloseCaption(0);
  if (_buttonClose) _buttonClose->interactable = true;
  // Stops the countdown branch of Update, so the unlocking is done once.
  _countdownActive = false;
}

// ---- content ------------------------------------------------------------------------------------

void ZubAdsController::PrepareVideo() {
  if (!IsVideoAddressAllowed(_currentZubAds->adsUrl)) {
    // Only the web's own addresses are fetched; the ad is skipped (shown, never completed).
    plat::Log::Warning("Attention: adresse de vidéo de pub refusée (ni http ni https) : " + _currentZubAds->adsUrl);
    Close();
    return;
  }
  if (_videoGO) _videoGO->SetActive(true);
  // The picture stays hidden until PrepareCompleted shows it, so no empty or old frame is seen
  // while the video loads.
  if (_ecranVideoImage) _ecranVideoImage->SetEnabled(false);
  if (_webviewGO) _webviewGO->SetActive(false);
  if (_videoPlayer == nullptr) return;
  if (!_videoPlayer->TargetTexture()) {
    const int w = plat::Screen::Width(), h = plat::Screen::Height();
    float s = 1;
    if (PreferencesManagerBase* prefs = PreferencesManagerBase::Instance(); prefs && prefs->originalScreenSize.x > 0)
      s = static_cast<float>(w) / prefs->originalScreenSize.x;
    // std::max keeps each side at one pixel or more when the scaled size rounds down to 0.
    auto target = std::make_shared<plat::RenderTarget>(std::max(1, static_cast<int>(s * w)),
                                                       std::max(1, static_cast<int>(s * h)));
    _videoPlayer->SetTargetTexture(target);
    if (_ecranVideoImage) _ecranVideoImage->texture = target;
  } else {
    // A texture that is already there is reused, and painted opaque black to remove what it last
    // showed.
    _videoPlayer->TargetTexture()->Clear(plat::Color32{0, 0, 0, 255});
  }
  _videoPlayer->SetUrl(_currentZubAds->adsUrl);
  // The result comes later through the handlers added in OnEnable; playback starts there, not
  // here.
  _videoPlayer->Prepare();
}

void ZubAdsController::PrepareHTML() {
  if (_videoGO) _videoGO->SetActive(false);
  if (_webviewGO) _webviewGO->SetActive(true);
  if (!_webView) return;
  const plat::Ref<ZubAdsController> self = RefAs<ZubAdsController>();
  // The callbacks are in place before Load, so the first thing the page reports already has a
  // receiver.
  _webView->onPageFinished = [self](int statusCode, const std::string& url) {
    if (ZubAdsController* c = self.Get()) c->OnPageFinished(statusCode, url);
  };
  _webView->onMessage = [self](const plat::WebViewMessage& message) {
    if (ZubAdsController* c = self.Get()) c->OnMessage(message);
  };
  _webView->onOutwardLink = [self](const std::string& url) {
    if (ZubAdsController* c = self.Get()) c->OnOutwardLink(url);
  };
  // A transparent page lets the ad's background colour show through.
  _webView->SetBackgroundAlpha(0);
  _webView->Load(_currentZubAds->adsUrl);
  _webView->Show();
}

void ZubAdsController::OnPageFinished(int statusCode, const std::string& url) {
  // Whatever the status: the page counts as loaded once it reports it has finished.
  if (statusCode < 200 || statusCode >= 300)
    plat::Log::Warning("Attention: page de pub terminée avec le statut " + std::to_string(statusCode) + " : " + url);
  _isAdsLoaded = true;
}

void ZubAdsController::OnMessage(const plat::WebViewMessage& message) {
  // After Close, messages still waiting in the view are ignored, so a page that sends two cannot
  // raise two requests.
  if (message.args.empty() || _isClosed || !_currentZubAds) return;
  // Only the ad's own page speaks for it.
  if (message.origin.empty() || message.origin != plat::WebView::OriginOf(_currentZubAds->adsUrl)) {
    plat::Log::Warning("Attention: message d'une page refusé, origine " +
                       (message.origin.empty() ? std::string("inconnue") : message.origin));
    return;
  }
  // The address in the message only has to be non-empty; the one followed is the ad's own
  // adsClickUrl. Keys are tried in the order url, rate, close, start, and the first of the first
  // three to be found ends the handling.
  if (const auto url = message.args.find("url"); url != message.args.end()) {
    if (url->second.empty()) return;
    Close();
    ClickThrough();
    return;
  }
  if (message.args.count("rate") != 0) {
    Close();
    if (_OnAskParentalControl) _OnAskParentalControl->Raise(static_cast<int>(ParentalControlDestination::Rating));
    return;
  }
  if (message.args.count("close") != 0) {
    Close();
    return;
  }
  if (message.args.count("start") != 0) plat::Log::Info("Pub démarre");
}

void ZubAdsController::OnOutwardLink(const std::string& url) {
  if (_isClosed || !_currentZubAds) return;
  plat::Log::Info("Lien de la pub vers " + url + " : suivi par l'adresse de la pub");
  Close();
  ClickThrough();
}

void ZubAdsController::OnBtVideoClicked() {
  // A second tap finds the overlay closed and does not raise the click-through again. The tap does
  // not wait for the countdown.
  if (_isClosed) return;
  Close();
  ClickThrough();
}

void ZubAdsController::ClickThrough() {
  // Close leaves _currentZubAds set, so the address can still be read here. An ad without a click
  // address simply closes.
  if (!_currentZubAds || _currentZubAds->adsClickUrl.empty()) return;
  if (_OnAskParentalControlForUrl) _OnAskParentalControlForUrl->Raise(_currentZubAds->adsClickUrl);
}

void ZubAdsController::Close() {
  if (_isClosed) return;
  // Set before anything else, so a call that comes back to Close from one of the steps below
  // returns at once.
  _isClosed = true;
  // An ad closed before it loaded, or whose video failed, is neither completed nor reported as
  // ended.
  if (_isAdsLoaded && _currentZubAds) {
    if (ZubAdsManager* manager = ZubAdsManager::Instance()) manager->AddZubAdsCompleted(_currentZubAds->adsID);
    Hook("ZubAdsEnded");
  }
  if (_webView) _webView->Hide();
  if (_videoPlayer) _videoPlayer->Stop();
  DisplayVideoPub(false);
  // The manager is told last, once the page, the video and the scene's announcement have been
  // stopped.
  if (ZubAdsManager* manager = ZubAdsManager::Instance()) manager->AdsCloseEvent();
}

// ---- layout -------------------------------------------------------------------------------------

ZubAdsController* ZubAdsController::BuildScene() {
  using namespace services_layout;
  plat::Object* root = plat::Object::Create("ZubAds");
  MakeCanvas(root, kPopupCanvasOrder + 50);
  plat::UiImage* background = Panel(root, "ZubAdsFond", {0, 0}, {0, 0}, 0, 0, 0, 1, true);
  plat::Object* video = plat::Object::Create("ZubAdsVideo", root);
  plat::Object* screen = plat::Object::Create("ZubAdsEcranVideo", video);
  plat::RawImage* image = screen->AddComponent<plat::RawImage>();
  plat::Object* web = plat::Object::Create("ZubAdsWebView", root);
  // Both holders start inactive; PrepareVideo or PrepareHTML activates the one the ad needs.
  video->SetActive(false);
  web->SetActive(false);
  // The player is assigned in this initialiser because OnEnable adds no handlers when _videoPlayer
  // is null.
  ZubAdsController* controller = root->AddComponentWith<ZubAdsController>([&](ZubAdsController& c) {
    c._videoGO = video;
    c._webviewGO = web;
    c._videoPlayer = video->AddComponent<plat::VideoPlayer>();
    c._ecranVideoImage = image;
    c._backgroundImage = background;
    c._canvasScaler = root->GetComponent<plat::CanvasScaler>();
    c._webView = plat::WebViews::Create();
  });
  const plat::Ref<ZubAdsController> self = controller->RefAs<ZubAdsController>();
  // The 30 matches the default countdown and is only a first caption; Start replaces it with the
  // ad's own timer.
  plat::Button* close = Button(root, "ZubAdsBtClose", CloseCaption(30), {820, 640}, {360, 140}, [self] {
    if (ZubAdsController* c = self.Get()) c->OnBtCloseClicked();
  });
  controller->_buttonClose = close;
  controller->_buttonCloseText = close->GetObject().GetComponentInChildren<plat::TextLabel>();
  plat::Button* tap = screen->AddComponent<plat::Button>();
  tap->onClick.Add([self] {
    if (ZubAdsController* c = self.Get()) c->OnBtVideoClicked();
  });
  return controller;
}
