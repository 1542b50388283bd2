// The parental gate: the question's factors over many seeds, the answer table (right, wrong,
// not a number, the alternative answer in debug and release builds), each destination's
// action, sharing passed once per gate, the address request without "OnPopupOpened", and the
// link objects in front of it.

#include "services/gate/parental_control_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/world_menu_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/other_apps.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"
#include "services/gate/goto_url_collider.h"
#include "services/gate/parental_control_collider.h"
#include "tests/profiles/preferences_testing.h"

namespace {

// Drives a parental gate, built anew for each test, through its request channels, then checks
// whether it is open, which addresses were opened and which events were raised. Ask sends a
// request, Right reads the product of the current question, and Answer types a text, presses the
// button and steps frames past the 0.1 s wait; they have to run in that order. The probe handlers
// of four channels write into one list, so the order of events across channels can be compared.
// Opened addresses live in static state, so they are cleared before and after each test.
class ParentalControlTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    plat::ExternalUrl::ClearOpened();
    plat::Object* bundle = plat::Object::Create("PersistentObjects");
    // Keeps SceneTransition alive across scene loads; the settings test calls it again after a
    // scene was opened and hidden.
    bundle->DontDestroyOnLoad();
    bundle->AddComponent<SceneTransition>();
    // One bare object is enough here, since IsSettingsOpen looks for nothing but a loaded scene of
    // this name.
    Rt().Scenes().Register("SettingsScene", [](plat::Scene& scene) { plat::Object::Create(scene.Name()); });
    gate = ParentalControlManager::BuildGate();
    // Capturing name by value copies a pointer to a string literal, which stays valid after the
    // loop has ended.
    for (const char* name : {"OnAskForRate", "OnAskForShare"})
      SOManager::Channel<BoolGameEvent>(name)->AddHandler(this, "probe", [this, name](bool value) {
        raised.push_back(std::string(name) + (value ? " true" : " false"));
      });
    for (const char* name : {"OnPopupOpened", "OnPopupClosed"})
      SOManager::Channel<VoidGameEvent>(name)->AddHandler(this, "probe", [this, name] { raised.push_back(name); });
    Rt().StepFrames(1);  // the gate's first frame closes it
    // Drops whatever the first frame raised, so that a test's list starts with its own events.
    raised.clear();
  }
  void TearDown() override {
    plat::ExternalUrl::ClearOpened();
    PreferencesTest::TearDown();
  }

  void Ask(ParentalControlDestination destination) {
    // The channel carries a plain int, so a test can also send a number cast to the enum.
    SOManager::Channel<IntGameEvent>("OnAskParentalControl")->Raise(static_cast<int>(destination));
  }
  // Types the answer, presses the button and lets the 0.1 s pass.
  void Answer(const std::string& typed) {
    gate->_input->SetText(typed);
    gate->CheckResult();
    // Five frames have to end before the 0.1 s and ten have to pass it. A change to the frame step
    // or to the wait upsets this split.
    Rt().StepFrames(5);
    EXPECT_TRUE(gate->IsOpen()) << "checked before 0.1 s";
    Rt().StepFrames(5);
  }
  // Reads the product at the moment of the call, so call it after the request: one read earlier
  // may belong to a previous question.
  std::string Right() const { return std::to_string(gate->_result); }
  bool IsSettingsOpen() { return Rt().Scenes().GetSceneByName("SettingsScene") != nullptr; }

  PreferencesManager* store = nullptr;
  ParentalControlManager* gate = nullptr;
  std::vector<std::string> raised;
};

TEST_F(ParentalControlTest, BothFactorsLieFrom5To9OverManySeeds) {
  std::set<int> factors;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    // Seeding before each ChangeOperation ties a question to its seed, so a failing one can be
    // repeated.
    ParentalControlManagerBase::SeedQuestions(seed);
    gate->ChangeOperation();
    const std::string& text = gate->_txtOperation->text;
    // For "7 x 8 =" the separator is found at 1: substr(0, 1) gives "7" and substr(4) gives "8 =",
    // where stoi stops at the space and returns 8.
    const size_t x = text.find(" x ");
    ASSERT_NE(x, std::string::npos) << text;
    const int a = std::stoi(text.substr(0, x));
    const int b = std::stoi(text.substr(x + 3));
    // Rebuilding the whole text catches stray characters that stoi would have ignored.
    EXPECT_EQ(text, std::to_string(a) + " x " + std::to_string(b) + " =");
    EXPECT_EQ(gate->_result, a * b);
    // The bounds are the smallest and largest products, 5 x 5 = 25 and 9 x 9 = 81.
    EXPECT_GE(gate->_result, 25);
    EXPECT_LE(gate->_result, 81);
    factors.insert(a);
    factors.insert(b);
    EXPECT_TRUE(gate->_input->Text().empty());
  }
  // Equality checks two things at once: no factor falls outside 5 to 9, and each of the five
  // values turns up. Both factors share the set, so it does not tell the left one from the right
  // one.
  EXPECT_EQ(factors, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(ParentalControlTest, TheFirstQuestionFollowsTheGatesSeedAndNotTheGamesSource) {
  // Seeds both random sources before drawing, so the text can depend on either; the expectations
  // below then show which one counts.
  auto first = [this](uint64_t gateSeed, uint64_t gameSeed) {
    plat::Random::InitState(gameSeed);
    ParentalControlManagerBase::SeedQuestions(gateSeed);
    gate->ChangeOperation();
    return gate->_txtOperation->text;
  };
  // These literal questions depend on the generator and on the order in which the factors are
  // drawn. Changing either changes the texts even if the range stays right.
  EXPECT_EQ(first(1, 7), "7 x 7 =");
  EXPECT_EQ(first(2, 7), "5 x 7 =");
  EXPECT_EQ(first(1, 7), "7 x 7 =") << "the same seed, the same question";
  EXPECT_EQ(first(1, 20261226), "7 x 7 =") << "the game's seed has no say";
}

TEST_F(ParentalControlTest, AnswerTable) {
  struct Case {
    const char* what;
    bool isDebugBuild;
    std::string typed;  // "=" stands for the right product
    bool opens;
  };
  // "=" is replaced inside the text, so for a product of 42 the row "=x" types "42x" and " ="
  // types " 42"; both are refused. "24" is wrong for any question because the smallest product is
  // 25, and the "too large" row does not fit a 32-bit int.
  const std::vector<Case> cases = {
      {"right", false, "=", true},
      {"wrong", false, "24", false},
      {"empty", false, "", false},
      {"not a number", false, "abc", false},
      {"number and text", false, "=x", false},
      {"spaces", false, " =", false},
      {"too large", false, "99999999999999", false},
      {"debug answer in a release build", false, "31415926", false},
      {"debug answer in a debug build", true, "31415926", true},
      {"right in a debug build", true, "=", true},
  };
  for (const Case& c : cases) {
    plat::DeviceInfo device = prefstest::Tablet();
    device.isDebugBuild = c.isDebugBuild;
    // The build type is set before the request, so the whole round of question and answer runs
    // under it.
    plat::Device::Set(device);
    plat::ExternalUrl::ClearOpened();
    raised.clear();
    Ask(ParentalControlDestination::Website);
    ASSERT_TRUE(gate->IsOpen());
    std::string typed = c.typed;
    // Done after Ask, when the product of this round is known.
    if (const size_t eq = typed.find('='); eq != std::string::npos) typed.replace(eq, 1, Right());
    // Captures from here so that the log lines written while the answer is checked are included.
    plat::LogCapture log;
    Answer(typed);
    // Right or wrong, the gate closes; only a right answer opens the page.
    EXPECT_FALSE(gate->IsOpen()) << c.what;
    EXPECT_EQ(plat::ExternalUrl::Opened().size(), c.opens ? 1u : 0u) << c.what;
    // The list is the same for right and wrong answers: one opening and one closing, with no
    // further event.
    EXPECT_EQ(raised, (std::vector<std::string>{"OnPopupOpened", "OnPopupClosed"})) << c.what;
    // The alternative answer must stay out of the log even in the rows that type it.
    EXPECT_FALSE(log.Contains("31415926")) << c.what;
  }
}

TEST_F(ParentalControlTest, EachDestinationsAction) {
  // The OtherGame row needs this game to count as installed, and the card below selects it through
  // GameID::animal.
  plat::OtherApps::InstallFake("com.orvane.brisko2animal");
  auto card = std::make_shared<WorldMenuDefinition>();
  card->externalGameID = GameID::animal;
  GameStateManager::Instance()->SetCurrentWorldMenuDefinition(card);
  // Holds just the start of the mail address, up to the percent-encoded "<html>" of its body. The
  // comparison below is by prefix, so the rest of the body is left open.
  const std::string mail = "mailto:" + PreferencesManager::mailTo + "?subject=Support%20request&body=%3Chtml%3E";
  struct Case {
    ParentalControlDestination destination;
    std::string opened;  // prefix of the one address opened, "" for none
    std::vector<std::string> raised;
  };
  const std::vector<Case> cases = {
      {ParentalControlDestination::Website, PreferencesManagerBase::BuildDynamicURL("url.php?action=urlwebsite"), {}},
      {ParentalControlDestination::Newsletter, PreferencesManagerBase::BuildDynamicURL("url.php?action=urlnewsletter"), {}},
      {ParentalControlDestination::HelpPageWebsite,
       PreferencesManagerBase::BuildDynamicURL("url.php?action=urlhelppagewebsite"), {}},
      {ParentalControlDestination::Help, mail, {}},
      {ParentalControlDestination::Rating, "", {"OnAskForRate true"}},
      {ParentalControlDestination::AppStoreOrvane, "", {}},
      {ParentalControlDestination::Url, "", {}},  // no address: nothing opens
      {ParentalControlDestination::Share, "", {"OnAskForShare true"}},
      {ParentalControlDestination::OtherGame, "", {}},
      {static_cast<ParentalControlDestination>(42), "", {}},
  };
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.destination);
    plat::ExternalUrl::ClearOpened();
    // Share may appear only once in the table. A second request would pass without a question, and
    // Answer would then fail because it expects an open gate.
    Ask(c.destination);
    Answer(Right());
    raised.clear();
    Rt().StepFrames(1);
    const std::vector<std::string> opened = plat::ExternalUrl::Opened();
    if (c.opened.empty()) {
      EXPECT_TRUE(opened.empty()) << value;
    } else {
      ASSERT_EQ(opened.size(), 1u) << value;
      // rfind with position 0 can match only at the very start, so a result of 0 means that the
      // opened address begins with the expected text.
      EXPECT_EQ(opened[0].rfind(c.opened, 0), 0u) << value << " " << opened[0];
    }
  }
  // OtherGame leaves the list of addresses empty, so its effect is looked up among the launched
  // apps.
  EXPECT_EQ(plat::OtherApps::Launched().count("com.orvane.brisko2animal"), 1u);
}

TEST_F(ParentalControlTest, TheDestinationsThatRaiseChannelsRaiseThemAfterClosing) {
  // The order matters: the popup is reported closed before the action's own event, so listeners to
  // the latter find the gate already gone.
  for (auto [destination, expected] : {std::pair{ParentalControlDestination::Rating, "OnAskForRate true"},
                                       std::pair{ParentalControlDestination::Share, "OnAskForShare true"}}) {
    raised.clear();
    Ask(destination);
    Answer(Right());
    EXPECT_EQ(raised, (std::vector<std::string>{"OnPopupOpened", "OnPopupClosed", expected}));
  }
  // Sharing was passed once: the next request passes straight through, without a question.
  raised.clear();
  Ask(ParentalControlDestination::Share);
  EXPECT_FALSE(gate->IsOpen());
  // Neither popup event appears, which shows that the gate was skipped and not opened and closed
  // again.
  EXPECT_EQ(raised, std::vector<std::string>{"OnAskForShare true"});
}

TEST_F(ParentalControlTest, AnAnswerPressedTwiceOrOverAClosedGateActsAtMostOnce) {
  Ask(ParentalControlDestination::Website);
  gate->_input->SetText(Right());
  gate->CheckResult();
  // The second press comes while the first is still waiting out its 0.1 s, and it must not lead to
  // a second opening.
  gate->CheckResult();
  Rt().StepFrames(12);
  EXPECT_EQ(plat::ExternalUrl::Opened().size(), 1u);
  // A message window hides the gate while the answer waits: nothing opens.
  Ask(ParentalControlDestination::Website);
  gate->_input->SetText(Right());
  gate->CheckResult();
  SOManager::Channel<VoidGameEvent>("OnHideParentalControl")->Raise();
  Rt().StepFrames(12);
  // The list was not cleared, so the one entry is still the page from the first half; the hidden
  // gate added nothing.
  EXPECT_EQ(plat::ExternalUrl::Opened().size(), 1u);
}

TEST_F(ParentalControlTest, TheSettingsOpenAndTheAlternativeAnswerAlsoUnlocksTheirDebugTab) {
  GameStateManager* state = GameStateManager::Instance();
  for (bool isDebugAnswer : {false, true}) {
    // Reset in each round, so that the flag read below comes from this round's answer.
    state->isSettingsMenuDebugEnabled = false;
    Ask(ParentalControlDestination::ShowSettings);
    // The device is not set here, so the alternative answer is accepted only if the fixture's
    // default device is a debug build.
    Answer(isDebugAnswer ? "31415926" : Right());
    Rt().StepFrames(3);
    EXPECT_TRUE(IsSettingsOpen());
    EXPECT_EQ(state->isSettingsMenuDebugEnabled, isDebugAnswer);
    // Hides the settings so that the next round, or the wrong answer further down, does not find
    // the scene left open.
    SceneTransition::Instance()->HideSettings(false, "");
    Rt().StepFrames(3);
  }
  // A wrong answer plays the error sound and closes the gate with nothing opened; the child
  // must ask again.
  plat::Object::Create("AudioManager")->AddComponent<AudioManager>();
  Rt().StepFrames(1);
  // Cleared after the audio manager's first frame, so the count below covers just the wrong
  // answer.
  plat::Audio::System()->ClearJournal();
  Ask(ParentalControlDestination::ShowSettings);
  // "1" can never be right, as products start at 25.
  Answer("1");
  Rt().StepFrames(3);
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_FALSE(IsSettingsOpen());
  int errorSounds = 0;
  // Counts by clip name, so other sounds played in the same frames do not disturb the result.
  for (const auto& record : plat::Audio::System()->Journal()) errorSounds += record.clipName == "sfx_bad" ? 1 : 0;
  EXPECT_EQ(errorSounds, 1);
}

TEST_F(ParentalControlTest, AnAddressRequestOpensTheGateWithoutTellingThePopUpListeners) {
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->Raise("https://www.orvane.com/shop");
  EXPECT_TRUE(gate->IsOpen());
  EXPECT_TRUE(raised.empty());
  Answer(Right());
  EXPECT_EQ(plat::ExternalUrl::Opened(), std::vector<std::string>{"https://www.orvane.com/shop"});

  // A refused scheme is not opened even behind a passed gate.
  plat::ExternalUrl::ClearOpened();
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->Raise("file:///etc/passwd");
  // The answer is right, so what stops the opening is the address itself and not the question.
  Answer(Right());
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty());

  // A later Url request of its own does not reuse the address of the one before.
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->Raise("https://www.orvane.com/again");
  // Arrives while the address request before it is still unanswered. It takes that request's place
  // and has to drop its address, so the right answer opens nothing.
  Ask(ParentalControlDestination::Url);
  Answer(Right());
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty());

  // The message windows hide an open gate.
  Ask(ParentalControlDestination::Website);
  SOManager::Channel<VoidGameEvent>("OnHideParentalControl")->Raise();
  EXPECT_FALSE(gate->IsOpen());
}

TEST_F(ParentalControlTest, LinkObjectsAskTheGateOrOpenDirectly) {
  std::vector<std::string> asked;
  SOManager::Channel<IntGameEvent>("OnAskParentalControl")->AddHandler(this, "probe", [&](int d) {
    asked.push_back(std::to_string(d));
  });
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->AddHandler(this, "probe", [&](const std::string& u) {
    asked.push_back(u);
  });
  auto* collider = plat::Object::Create("Link")->AddComponent<ParentalControlCollider>();
  collider->_parentalControlDestination = ParentalControlDestination::Newsletter;
  collider->OnClicked();
  collider->_parentalControlDestination = ParentalControlDestination::Url;
  collider->OnClicked();  // neither address nor translations: asks for Url
  collider->_parentalControlDestinationUrl = "https://www.orvane.com/en";
  collider->_urlsTranslated = {{"de", "https://www.orvane.com/de"}, {"fr", "url.php?action=urlwebsite"}};
  collider->_isAutomaticUrl = true;
  // The French entry wins over the general address, and with _isAutomaticUrl set it is expected in
  // the full form that BuildDynamicURL gives it.
  collider->OnClicked();  // French is selected
  // Built while French is still selected, as it was for the click, in case the address depends on
  // the language.
  const std::string frenchPage = PreferencesManagerBase::BuildDynamicURL("url.php?action=urlwebsite");
  plat::Localization::SetSelectedLocale("de");
  collider->_isAutomaticUrl = false;
  // With _isAutomaticUrl off, the German entry is passed on exactly as written.
  collider->OnClicked();
  EXPECT_EQ(asked, (std::vector<std::string>{"1", "13", frenchPage, "https://www.orvane.com/de"}));

  auto* direct = plat::Object::Create("Direct")->AddComponent<GotoUrlCollider>();
  direct->OnClicked();  // empty: nothing
  direct->_destinationUrl = "https://www.orvane.com/en";
  direct->_urlsTranslated = {{"de", "https://www.orvane.com/de"}};
  // German is still selected from above, so the translated address is opened in place of
  // _destinationUrl.
  direct->OnClicked();
  // The single entry also shows that the collider's clicks opened nothing themselves: their
  // requests were never answered at the gate.
  EXPECT_EQ(plat::ExternalUrl::Opened(), std::vector<std::string>{"https://www.orvane.com/de"});
  // Both handlers hold a reference to the local list, so they have to be removed before the test
  // returns.
  SOManager::Channel<IntGameEvent>("OnAskParentalControl")->RemoveHandler(this, "probe");
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->RemoveHandler(this, "probe");
}

}  // namespace
