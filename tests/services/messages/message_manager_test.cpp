// The message windows: the window of each type, the rating window's answers (true on the
// button, then false on closing), the reload of the first open scene, and the gate hidden.

#include "services/messages/message_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/scene_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace {

// Builds the message windows inside a registered scene, sends messages over "OnMessage" and checks
// which windows show and which events follow. The manager is made by the scene's own builder, so
// reloading "First" yields a new one, which is how the reload is detected. Probe handlers write
// the rating answer, the popup events and the request to hide the gate into one list, so their
// order is tested too. No gate is built here, so a request to it is recorded but never answered.
class MessageManagerTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    ASSERT_NE(Launch(), nullptr);
    plat::Object* bundle = plat::Object::Create("PersistentObjects");
    bundle->DontDestroyOnLoad();
    bundle->AddComponent<SceneTransition>();
    Rt().Scenes().Register("First", [](plat::Scene&) { MessageManager::Build(); });
    Rt().Scenes().Register("OnTop", [](plat::Scene& scene) { plat::Object::Create(scene.Name()); });
    Rt().Scenes().LoadScene("First");
    Rt().StepFrames(1);
    SOManager::Channel<BoolGameEvent>("OnAskForRate")->AddHandler(this, "probe", [this](bool value) {
      raised.push_back(value ? "OnAskForRate true" : "OnAskForRate false");
    });
    for (const char* name : {"OnPopupOpened", "OnPopupClosed", "OnHideParentalControl"})
      SOManager::Channel<VoidGameEvent>(name)->AddHandler(this, "probe", [this, name] { raised.push_back(name); });
    // Fetched after the frame in which the scene loads. The pointer is good only until "First" is
    // loaded again.
    manager = Rt().FindObjectsOfType<MessageManager>().front();
  }
  void Send(MessageType type, MessageReloadOnClose reload = MessageReloadOnClose::No) {
    SOManager::Channel<MessageGameEvent>("OnMessage")->Raise(std::make_shared<Message>(type, reload));
  }

  MessageManager* manager = nullptr;
  std::vector<std::string> raised;
};

TEST_F(MessageManagerTest, EachTypeShowsItsWindowUntilClosed) {
  EXPECT_FALSE(manager->IsOpen());
  Send(MessageType::PromoGift);
  Send(MessageType::DisplayNews);
  EXPECT_TRUE(manager->IsOpen());
  EXPECT_TRUE(manager->_FenetrePromoGiftGO->ActiveSelf());  // earlier windows stay
  EXPECT_TRUE(manager->_FenetreNewsGO->ActiveSelf());
  EXPECT_FALSE(manager->_FenetreAskForRateGO->ActiveSelf());
  manager->Close();
  EXPECT_FALSE(manager->IsOpen());
  for (plat::Object* w : {manager->_FenetrePromoGiftGO, manager->_FenetreNewsGO}) EXPECT_FALSE(w->ActiveSelf());
  // Each message hides the gate before it reports a popup, but one Close covers both windows and
  // reports a single closing.
  EXPECT_EQ(raised, (std::vector<std::string>{"OnHideParentalControl", "OnPopupOpened", "OnHideParentalControl",
                                              "OnPopupOpened", "OnPopupClosed"}));
}

// The rating button asks the parental gate for its Rating destination (the gate raises
// "OnAskForRate" with true once passed); closing the window answers false.
TEST_F(MessageManagerTest, TheRatingWindowAsksTheGateOnItsButtonThenAnswersFalseOnClosing) {
  SOManager::Channel<IntGameEvent>("OnAskParentalControl")->AddHandler(this, "probe", [this](int destination) {
    raised.push_back("OnAskParentalControl " + std::to_string(destination));
  });
  Send(MessageType::AskForRate);
  // Drops the events of the opening, leaving those of the button and of the closing.
  raised.clear();
  manager->RateGame();
  manager->Close();
  // 3 is the number of the Rating destination. With no gate to pass, no "true" comes in between,
  // and the "false" is raised before the closing is reported.
  EXPECT_EQ(raised, (std::vector<std::string>{"OnAskParentalControl 3", "OnAskForRate false", "OnPopupClosed"}));
  SOManager::Channel<IntGameEvent>("OnAskParentalControl")->RemoveHandler(this, "probe");
  // The last message is kept: a later Close repeats its answer.
  raised.clear();
  manager->Close();
  EXPECT_EQ(raised, (std::vector<std::string>{"OnAskForRate false", "OnPopupClosed"}));
}

TEST_F(MessageManagerTest, AReloadingMessageReloadsTheSceneListedFirst) {
  // Additive loading keeps "First" loaded and listed ahead of "OnTop", so it is the scene that has
  // to be reloaded.
  Rt().Scenes().LoadScene("OnTop", plat::LoadSceneMode::Additive);
  Rt().StepFrames(1);
  // The id is kept because the reload destroys this manager, after which its pointer can no longer
  // be used for a comparison.
  const uint64_t firstId = manager->GetObject().Id();
  Send(MessageType::DisplayNews, MessageReloadOnClose::Yes);
  manager->Close();
  ASSERT_TRUE(Rt().RunUntil(
      [&] {
        auto found = Rt().FindObjectsOfType<MessageManager>();
        // The list may be empty between unloading and loading, so front() is read only after that
        // check; a different id then proves that the scene was built again.
        return !found.empty() && found.front()->GetObject().Id() != firstId;
      },
      120));
}

}  // namespace
