// The settings overlay's frame: the pop-up channels, the tabs and the hidden debug tab, the
// link buttons, the help link in a text, the quality slider driving the ladder, the close
// control's reload rule, and the debug tab's entries.

#include "menus/settings/settings_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/settings/settings_debug_manager.h"
#include "menus/settings/settings_scene_url.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/log.h"
#include "platform/runtime/quality_settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "profiles/settings_ladder.h"
#include "profiles/settings_manager.h"
#include "services/gate/parental_control_collider.h"
#include "services/gate/parental_control_manager.h"
#include "services/settings_collider.h"
#include "tests/menus/settings/settings_test_fixture.h"

namespace {

// Each channel event these tests care about lands in `raised` in the order it comes, so a test
// compares a whole sequence and also notices an event too many. The handlers hold `this` and write
// to a member, so they live exactly as long as one test: SetUp adds them, TearDown takes them off.
class SettingsSceneTest : public settingstest::SettingsTest {
 protected:
  // The base goes first because it creates the SOManager behind the channels and the scenes that
  // Open() needs. The list of opened addresses is static and would otherwise carry over from the
  // test before.
  void SetUp() override {
    SettingsTest::SetUp();
    plat::ExternalUrl::ClearOpened();
    // `name` is captured by value since the loop variable is gone when the event comes; the
    // pointer stays valid because it points to a string literal. The same text is the handler's
    // key, which TearDown repeats to remove it.
    for (const char* name : {"OnPopupOpened", "OnPopupClosed"})
      SOManager::Channel<VoidGameEvent>(name)->AddHandler(this, name, [this, name] { raised.push_back(name); });
    SOManager::Channel<BoolGameEvent>("OnAskForRate")->AddHandler(this, "rate", [this](bool now) {
      raised.push_back(now ? "OnAskForRate true" : "OnAskForRate false");
    });
  }
  // Reverse order of SetUp: the handlers leave while the base's objects are still there.
  void TearDown() override {
    for (const char* name : {"OnPopupOpened", "OnPopupClosed"})
      SOManager::Channel<VoidGameEvent>(name)->RemoveHandler(this, name);
    SOManager::Channel<BoolGameEvent>("OnAskForRate")->RemoveHandler(this, "rate");
    plat::ExternalUrl::ClearOpened();
    SettingsTest::TearDown();
  }
  // Call it only with the overlay open: front() on an empty list is undefined behaviour.
  SettingsScene* Scene() { return Rt().FindObjectsOfType<SettingsScene>().front(); }
  // Not emptied by Open(), so a test that opens twice sees the events of both rounds.
  std::vector<std::string> raised;
};

// A page that is not shown is expected to be missing from Object::Find, so a null result stands
// for "hidden" here.
TEST_F(SettingsSceneTest, TabsShowOnePageAndTheDebugTabOnlyAfterTheHiddenAnswer) {
  Open();
  EXPECT_EQ(raised, (std::vector<std::string>{"OnPopupOpened"}));
  EXPECT_NE(plat::Object::Find("SettingsPanelUser"), nullptr);
  EXPECT_EQ(plat::Object::Find("SettingsPanelLinks"), nullptr);
  EXPECT_EQ(plat::Object::Find("SettingsTab3"), nullptr);  // the debug tab stays hidden
  TapOn("SettingsTab2");
  EXPECT_EQ(plat::Object::Find("SettingsPanelUser"), nullptr);
  EXPECT_NE(plat::Object::Find("SettingsPanelLinks"), nullptr);
  TapOn("SettingsBtClose");
  Rt().StepFrames(2);
  EXPECT_FALSE(IsOverlayOpen());
  EXPECT_EQ(raised, (std::vector<std::string>{"OnPopupOpened", "OnPopupClosed"}));

  // Set while the overlay is closed, so the flag is already there when Open() builds the tabs
  // anew.
  GameStateManager::Instance()->isSettingsMenuDebugEnabled = true;
  Open();
  TapOn("SettingsTab3");
  ASSERT_NE(plat::Object::Find("SettingsPanelDebug"), nullptr);
  TapOn("ModeToggle");
  EXPECT_TRUE(GameStateManager::Instance()->isMode2Animals);
  // Must exist before the tap whose message it is to catch.
  plat::LogCapture log;
  TapOn("BtDebugZubAds");
  EXPECT_TRUE(log.Contains("OnDebugZubAds: Pas de pub"));
}

// Six buttons are tapped but five addresses are expected: the rating button raises OnAskForRate
// and opens nothing.
TEST_F(SettingsSceneTest, LinkButtonsOpenTheirPagesAndTheOthersDoNothing) {
  Open();
  TapOn("SettingsTab2");
  for (const char* name : {"BtLinkWebsite", "BtLinkFacebook", "BtLinkYoutube", "BtLinkTiktok", "BtLinkEmail",
                           "BtLinkRating"})
    TapOn(name);
  // The expected addresses come from the same BuildDynamicURL as the app's, so what is compared is
  // the action of each button and not the server's base address.
  const std::string root = PreferencesManagerBase::BuildDynamicURL("url.php?action=urlwebsite");
  // The support mail carries the device's lines after the empty body.
  std::vector<std::string> opened = plat::ExternalUrl::Opened();
  const std::string mail = "mailto:" + PreferencesManager::mailTo + "?subject=Support%20request&body=";
  // Fatal on a wrong count, because back() below needs a list that is not empty.
  ASSERT_EQ(opened.size(), 5u);
  // rfind with position 0 matches at the start only, so this reads "begins with". The lines that
  // follow depend on the device and are left out.
  EXPECT_EQ(opened.back().rfind(mail + "%3Chtml%3E%0D%0A-----%20Debug%20infos", 0), 0u) << opened.back();
  // With its variable tail cut off, the mail can be compared in one go with the other four, order
  // included.
  opened.back() = mail;
  EXPECT_EQ(opened,
            (std::vector<std::string>{root, PreferencesManagerBase::BuildDynamicURL("url.php?action=urlfacebook"),
                                      PreferencesManagerBase::BuildDynamicURL("url.php?action=urlyoutube"),
                                      PreferencesManagerBase::BuildDynamicURL("url.php?action=urltiktok"),
                                      mail}));
  EXPECT_EQ(raised.back(), "OnAskForRate true");
  plat::ExternalUrl::ClearOpened();
  for (SettingsSceneUrl url : {SettingsSceneUrl::Newslette, SettingsSceneUrl::Help, SettingsSceneUrl::AppStoreOrvane})
    Scene()->BtLinkClicked(static_cast<int>(url));
  // The handler takes a plain int, so it can also be handed a number such as 99; the list cleared
  // above must still be empty after it.
  Scene()->BtLinkClicked(99);
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty());
}

// The request travels as a channel event with the address in it; the test listens in the gate's
// place and sees the address without anything being opened.
TEST_F(SettingsSceneTest, TheHelpLinkInItsTextAsksTheParentalGate) {
  auto forUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
  ASSERT_NE(forUrl, nullptr);
  std::vector<std::string> asked;
  forUrl->AddHandler(this, "asked", [&asked](const std::string& url) { asked.push_back(url); });
  Open();
  TapOn("SettingsTab2");
  TapOn("HelpLink");
  // `asked` is a local captured by reference, so the handler has to go before the test ends. A
  // failed ASSERT inside TapOn returns from TapOn alone, so this line is still reached.
  forUrl->RemoveHandler(this, "asked");
  EXPECT_EQ(asked, std::vector<std::string>{PreferencesManagerBase::BuildDynamicURL("url.php?action=urlhelppagewebsite")});
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty()) << "nothing opens before the gate is passed";
}

// The ladder's manager has to stand before the overlay opens, as the slider's range is compared
// with the top index the manager found for this device.
TEST_F(SettingsSceneTest, TheQualitySliderStopsAtTheDevicesTopAndDrivesTheLadder) {
  plat::Object* holder = plat::Object::Create("SettingsManager");
  // Kept across scene loads because `quality` is still read after the overlay has been loaded.
  holder->DontDestroyOnLoad();
  auto* quality = holder->AddComponentWith<SettingsManager>(
      [](SettingsManager& m) { m.autoSettingsDefinitions = SettingsLadder::LoadAuthored(); });
  ASSERT_FALSE(quality->autoSettingsDefinitions.empty());
  Rt().StepFrames(2);
  Open();
  TapOn("SettingsTab2");
  plat::Slider* slider = plat::Object::Find("QualitySlider")->GetComponent<plat::Slider>();
  EXPECT_EQ(slider->maxValue, static_cast<float>(quality->indexMaxSettingsForDevice));
  EXPECT_EQ(slider->Value(), static_cast<float>(store->GetGameQuality(0)));
  // 0.9 becomes 0, where rounding would give 1. The same step must then show in three places: the
  // save file, the manager and the engine.
  Scene()->UpdateSliderGame(0.9f);  // truncated
  EXPECT_EQ(FromFile(1)->gameQuality, 0);
  EXPECT_EQ(quality->currentSettings, 0);
  // The engine's level is read from the definition at index 0; it is a value of its own and need
  // not equal the index.
  EXPECT_EQ(plat::QualitySettings::GetQualityLevel(),
            static_cast<int>(quality->autoSettingsDefinitions[0]->engineQualitySettings));
}

// The scene "Below" creates a fresh object at each load, so a changed Id proves a reload and an
// equal one proves that the scene was left alone. The third row has no reload flag, only a pending
// language, and must reload too.
TEST_F(SettingsSceneTest, ClosingReloadsTheSceneBelowOnlyWhenSomethingChanged) {
  struct Case {
    bool isMainSceneNeedReload;
    bool isLanguagePending;
    bool reloads;
  };
  for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(std::to_string(c.isMainSceneNeedReload) + " " + std::to_string(c.isLanguagePending));
    Open();
    // The Id is kept instead of the pointer, which would dangle after a reload.
    const uint64_t below = plat::Object::Find("Below")->Id();
    GameStateManager::Instance()->isMainSceneNeedReload = c.isMainSceneNeedReload;
    if (c.isLanguagePending) store->SetLanguageForInstructionForUserId(1, "de");
    TapOn("SettingsBtClose");
    Rt().StepFrames(3);
    EXPECT_FALSE(IsOverlayOpen());
    ASSERT_NE(plat::Object::Find("Below"), nullptr);
    EXPECT_EQ(plat::Object::Find("Below")->Id() != below, c.reloads);
    // Settles the pending language so that it cannot cause a reload in a later row.
    if (c.isLanguagePending) store->ConfirmLanguageChange(true, false);
    GameStateManager::Instance()->isMainSceneNeedReload = false;
  }
}

TEST_F(SettingsSceneTest, TheSettingsOpenBehindTheParentalGateInEveryBuild) {
  // A copy of the fixture's tablet with only the build kind changed, so a difference in behaviour
  // can come from nothing else.
  plat::DeviceInfo release = prefstest::Tablet();
  release.isDebugBuild = false;
  plat::Device::Set(release);
  plat::LogCapture log;
  SettingsDebugManager debug;
  debug.OnDebugAds();  // the test suite of the ad network: debug builds only
  EXPECT_TRUE(log.Contains("OnDebugAds"));

  // The menu's settings button asks the gate; only a right answer opens the overlay.
  ParentalControlManager* gate = ParentalControlManager::BuildGate();
  auto* button = plat::Object::Create("BtSettings")->AddComponent<ParentalControlCollider>();
  button->_parentalControlDestination = ParentalControlDestination::ShowSettings;
  Rt().StepFrames(1);
  // The wrong answer comes first: it must close the gate and leave the overlay shut, and the
  // button must then be able to ask again. After the right answer the overlay is open.
  for (bool isRight : {false, true}) {
    button->OnClicked();
    Rt().StepFrames(1);
    ASSERT_TRUE(gate->IsOpen());
    // One more than the result is sure to be wrong: for 12 the gate gets "13".
    gate->_input->SetText(std::to_string(isRight ? gate->_result : gate->_result + 1));
    gate->CheckResult();
    Rt().StepFrames(12);
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_EQ(IsOverlayOpen(), isRight);
  }
  // Without the gate the opener opens the overlay directly, as the overlay's own controls do.
  SceneTransition::Instance()->HideSettings(false, "");
  // The overlay is still open from the right answer, so it has to be gone first, or the last check
  // would pass without the opener.
  Rt().StepFrames(3);
  EXPECT_FALSE(IsOverlayOpen());
  plat::Object::Create("Opener")->AddComponent<SettingsCollider>()->OnClicked(true);
  Rt().StepFrames(2);
  EXPECT_TRUE(IsOverlayOpen());
}

}  // namespace
