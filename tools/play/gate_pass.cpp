/*
 * Plays a parent's taps on the running app and checks that what leads out of the game, or into its
 * settings, waits for the gate's question. Each such action is tried twice, first with a wrong
 * answer, which must leave everything as it was, then with the right one, which must carry it out.
 * The sections run one after another on the same booted app, so each has to leave the menu usable
 * for the next. Effects are read from the recorded list of opened pages, the fake app's launches,
 * the loaded scenes and the rating events. A failed check is counted and the pass goes on; the
 * count decides the exit status.
 */
#include "tools/play/gate_pass.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "common/game_id.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/desktop/frame_loop.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/net/http.h"
#include "platform/runtime/device.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/object.h"
#include "platform/runtime/other_apps.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/web/headless_web_view.h"
#include "profiles/preferences_manager.h"
#include "services/gate/parental_control_manager.h"
#include "services/messages/web_view_manager.h"
#include "tools/play/pass_fingers.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The other edition the pass finds installed, so that its card offers to launch it.
constexpr const char* kInstalledApp = "com.orvane.brisko2animal";

class GatePass : public PassFingers {
 public:
  GatePass(plat::FrameLoop& loop, plat::Runtime& runtime) : PassFingers(loop, runtime, "gate") {}

  int Run() {
    // The fake app, the emptied record and the rating preference are set before the boot, so the
    // app finds them in place when it starts.
    plat::OtherApps::InstallFake(kInstalledApp);
    plat::ExternalUrl::ClearOpened();
    // A parent who has played past the rating threshold: the rating window opens over the menu.
    plat::PlayerPrefs::SetInt("numMissionForNextAskForRate", -1);
    BootApplication(_rt);
    ConnectApplicationPaths(_loop, _rt);
    // Even in a window the pass only records what it would open outside.
    plat::ExternalUrl::SetLauncher(plat::ExternalUrl::Launcher::Record);
    // Waits for running requests to end as well as for the menu, within 3600 frames.
    if (!Until([this] { return IsMenuOpen() && plat::Http::Client()->ActiveCount() == 0; }, 3600))
      return Fail("the main menu did not open");
    // The loading screen fades out over the menu first.
    Frames(300);
    // Without this channel _rates stays empty, and the right-answer rating checks fail.
    auto rate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
    if (rate) rate->AddHandler(this, "gate pass", [this](bool value) { _rates.push_back(value); });

    // The rating window covers the menu, so it is dealt with and closed before the other sections
    // tap the menu's own buttons.
    RatingPrompt();
    Settings();
    OtherApp();
    StorePage();
    News();
    // The handler captures this pass, so it is taken off before the pass is destroyed.
    if (rate) rate->RemoveHandler(this, "gate pass");
    std::cout << "gate: " << (Failures() == 0 ? "every outward action asked the gate" : "FAILED") << "\n";
    return Failures() == 0 ? 0 : 1;
  }

 private:
  // ---- frames and fingers ----
  static bool IsMenuOpen() {
    // The instance is tested for being live before it is asked for its flag; an active menu scene
    // alone is not enough.
    plat::Scene* active = plat::Runtime::Current().Scenes().ActiveScene();
    return active && active->Path() == SceneTransition::MainScenePath && GameStateManager::IsInstanceLive() &&
           GameStateManager::Instance()->isNextSceneReady;
  }
  // Drags from 70% to 30% of the width in six one-frame moves, then gives the cards 90 frames to
  // settle. On a screen 1200 wide the finger goes down at 840, moves 80 a frame and lifts at 360.
  void SwipeToNextCard() {
    const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
    plat::TouchInput* touch = plat::TouchInput::Current();
    const plat::Vector2 from{w * 0.7f, h * 0.5f};
    touch->FingerDown(0, from);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      touch->FingerMove(0, {from.x - w * 0.4f * static_cast<float>(i) / 6, from.y});
      Frames(1);
    }
    touch->FingerUp(0, {from.x - w * 0.4f, from.y});
    Frames(90);
  }
  // Looks before it swipes, so a card already in the middle costs no swipe. When the card does not
  // turn up, a failure is counted and false tells the caller to skip its section.
  bool CentreCard(GameID game) {
    for (int i = 0; i < 12; ++i) {
      const auto& card = GameStateManager::Instance()->currentWorldMenuDefinition();
      if (card && card->externalGameID == game) return true;
      std::cout << "gate: swipe to the next card (now " << (card ? std::string(ToString(card->gameWorldID)) + "/" + std::string(ToString(card->externalGameID)) : std::string("none")) << ")\n";
      SwipeToNextCard();
    }
    return Check(false, std::string("the card of ") + std::string(ToString(game)) + " is centred");
  }

  // ---- the gate ----
  // The parent reads the question, types the product (or a wrong number) and presses OK.
  bool AnswerGate(bool isRight, const std::string& what) {
    if (!Check(IsGateOpen(), what + ": the gate asks its question")) return false;
    std::string question;
    int a = 0, b = 0;
    if (!ReadGateQuestion(question, a, b)) return false;
    // One more than the product is wrong for any pair: for 6 and 7 the right answer is 42 and the
    // wrong one 43.
    const int answer = isRight ? a * b : a * b + 1;
    std::cout << "gate: " << what << ": \"" << question << "\" answered " << answer << "\n";
    TypeGateAnswer(answer);
    // The gate has to close after a wrong answer too, which is why callers tap their button again
    // for the second round.
    return Check(!IsGateOpen(), what + ": the gate closed after the answer");
  }

  // ---- the outward actions ----
  bool IsSettingsOpen() { return _rt.Scenes().GetSceneByName("SettingsScene") != nullptr; }

  void Settings() {
    for (bool isRight : {false, true}) {
      Tap("BtSettings");
      AnswerGate(isRight, std::string("settings, ") + (isRight ? "right answer" : "wrong answer"));
      // After a wrong answer this wait is expected to run out: its 30 frames give the settings
      // time to open if the gate let them through. The check below judges the result, not the
      // wait.
      Until([this] { return IsSettingsOpen(); }, isRight ? 120 : 30);
      Check(IsSettingsOpen() == isRight, isRight ? "the settings opened" : "the settings stayed closed");
    }
    if (!IsSettingsOpen()) return;
    Until([] { return Shown("SettingsBtClose") != nullptr; }, 120);
    Tap("SettingsBtClose");
    // The next section taps the menu, so the settings scene must be gone and the menu ready again.
    Until([this] { return !IsSettingsOpen() && IsMenuOpen(); }, 1200);
    Frames(30);
  }

  // The store's review page of this app, as the rating opens it on this platform.
  static std::string ReviewPage() { return "market://details?id=" + plat::Device::Info().applicationIdentifier; }
  bool IsReviewPageOpened(size_t before) const {
    const std::vector<std::string> opened = plat::ExternalUrl::Opened();
    // Exactly one new page, and the right one: with 2 recorded before, there must now be 3, so a
    // page opened twice fails.
    return opened.size() == before + 1 && opened.back() == ReviewPage();
  }

  void RatingPrompt() {
    if (!Check(Until([] { return Shown("BtRateGame") != nullptr; }, 900), "the rating window opens over the menu"))
      return;
    for (bool isRight : {false, true}) {
      // Emptied each round, so that the round sees only the values raised by its own tap.
      _rates.clear();
      const size_t before = plat::ExternalUrl::Opened().size();
      Tap("BtRateGame");
      AnswerGate(isRight, std::string("rating window, ") + (isRight ? "right answer" : "wrong answer"));
      if (isRight) {
        // The comparison with a one-element list demands a single event carrying true; a second
        // event or a false fails it.
        Check(_rates == std::vector<bool>{true} && IsReviewPageOpened(before),
              "the store's review page " + ReviewPage() + " was opened");
      } else {
        Check(_rates.empty() && plat::ExternalUrl::Opened().size() == before, "the store was not opened");
      }
    }
    Tap("MessageBtClose");
    Frames(10);
    Check(Shown("BtRateGame") == nullptr && !PreferencesManagerBase::IsNeedAskForRate(),
          "the rating window closed and the rating is not asked again");
  }

  void OtherApp() {
    if (!CentreCard(GameID::animal)) return;
    for (bool isRight : {false, true}) {
      // The launch count is compared with its value before the tap, so only a launch made in this
      // round counts.
      const size_t before = plat::OtherApps::Launched().count(kInstalledApp);
      Tap("BtLaunchOtherGame");
      AnswerGate(isRight, std::string("other app, ") + (isRight ? "right answer" : "wrong answer"));
      const bool launched = plat::OtherApps::Launched().count(kInstalledApp) > before;
      Check(launched == isRight, isRight ? "the other app was launched" : "the other app was not launched");
    }
  }

  void StorePage() {
    if (!CentreCard(GameID::pet)) return;
    for (bool isRight : {false, true}) {
      const size_t before = plat::ExternalUrl::Opened().size();
      Tap("BtGotoStore");
      AnswerGate(isRight, std::string("store page, ") + (isRight ? "right answer" : "wrong answer"));
      const std::vector<std::string> opened = plat::ExternalUrl::Opened();
      // The size is compared first, so the last entry is read only when this round added one, and
      // an earlier page cannot pass for it.
      const bool isOpened = opened.size() > before && opened.back().find("urlstorebygame&dest=pet") != std::string::npos;
      Check(isOpened == isRight, isRight ? "the store page was opened" : "the store page was not opened");
    }
  }

  static bool IsBadgeShown() {
    plat::Object* badge = plat::Object::Find("PastilleInfoNews");
    // A badge under an inactive parent counts as hidden, though the object itself is found.
    return badge != nullptr && badge->ActiveInHierarchy();
  }
  // Gives back the page's view once loading has stopped, whether or not the page could be reached.
  // Null means no page or another kind of view. The pointer is borrowed from the page, so it is
  // not to be used after the page is closed.
  plat::HeadlessWebView* OpenNews() {
    Tap("BtNews");
    auto pages = _rt.FindObjectsOfType<WebViewManager>();
    if (pages.empty()) return nullptr;
    auto* view = dynamic_cast<plat::HeadlessWebView*>(pages.front()->_webView.get());
    if (view == nullptr) return nullptr;
    Until([view] { return !view->IsLoading(); }, 3600);
    Frames(2);
    return view;
  }

  void News() {
    const int idNews = PreferencesManagerBase::GetIdNews();
    // The section needs unread news: with the last read id equal to the current one there is
    // nothing to test.
    if (!Check(idNews != PreferencesManagerBase::GetLastIdNews() && IsBadgeShown(), "the news badge shows")) return;
    // The page cannot be reached: the news stays unread, the badge stays after its recheck.
    const std::string domain = PreferencesManager::domainURL, local = PreferencesManager::localDomainURL;
    // Both addresses are replaced, so neither can supply the page.
    PreferencesManager::domainURL = PreferencesManager::localDomainURL = "http://127.0.0.1:9";
    if (OpenNews() == nullptr) return void(Check(false, "the news page opens"));
    Tap("NewsBtClose");
    // Waits the full time, since the point is that the badge is still there afterwards.
    Frames(660);
    Check(IsBadgeShown() && PreferencesManagerBase::GetLastIdNews() != idNews,
          "an unreachable news page leaves the badge on");
    // Restored before the page is opened again, because the second opening has to load.
    PreferencesManager::domainURL = domain;
    PreferencesManager::localDomainURL = local;

    plat::HeadlessWebView* view = OpenNews();
    if (view == nullptr) return void(Check(false, "the news page opens"));
    Check(PreferencesManagerBase::GetLastIdNews() == idNews, "the loaded news page marks the news read");
    // The page's links and its rating button go through the gate.
    for (bool isRight : {false, true}) {
      const size_t before = plat::ExternalUrl::Opened().size();
      // Hands the app the message as if the page had sent it, so the test does not depend on the
      // page's content.
      view->InjectMessage({{"url", "https://www.orvane.com/"}});
      AnswerGate(isRight, std::string("news page link, ") + (isRight ? "right answer" : "wrong answer"));
      const bool isOpened = plat::ExternalUrl::Opened().size() > before;
      Check(isOpened == isRight, isRight ? "the link was opened" : "the link was not opened");
    }
    for (bool isRight : {false, true}) {
      _rates.clear();
      const size_t before = plat::ExternalUrl::Opened().size();
      view->InjectMessage({{"rate", "1"}});
      AnswerGate(isRight, std::string("news page rating, ") + (isRight ? "right answer" : "wrong answer"));
      if (isRight) {
        Check(_rates == std::vector<bool>{true} && IsReviewPageOpened(before),
              "the rating was asked and the store's review page " + ReviewPage() + " was opened");
      } else {
        Check(_rates.empty() && plat::ExternalUrl::Opened().size() == before,
              "the rating was not asked and the store was not opened");
      }
    }
    Tap("NewsBtClose");
    // Unlike the wait for the unreachable page, this one ends as soon as the badge goes.
    Until([] { return !IsBadgeShown(); }, 660);
    Check(!IsBadgeShown(), "the news badge cleared after the page loaded");
  }

  // Values raised on the rating channel since the last clear, filled by the handler set in Run.
  std::vector<bool> _rates;
};

}  // namespace

// The runtime is declared before the pass that uses it, so it is destroyed after it. Preferences
// are saved whether the pass succeeded or failed.
int RunGatePass(plat::FrameLoop& loop) {
  plat::Runtime runtime;
  GatePass pass(loop, runtime);
  const int status = pass.Run();
  plat::PlayerPrefs::Save();
  return status;
}
