/*
 * Shows one of three window contents when a Message arrives and reports its opening and closing on
 * the event channels. OnMessage stores the message, has the parental gate closed, then switches on
 * the canvas and the content for the message's type. Close hides them and reads the stored message
 * again to decide whether to raise false on "OnAskForRate" and whether to reload the first scene.
 * This class and the gate speak only through channels, in both directions.
 */
#include "services/messages/message_manager.h"

#include "frame/audio/audio_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/text_label.h"
#include "services/gate/parental_control_destination.h"
#include "services/send_mail_cross_platform.h"
#include "services/services_layout.h"

namespace {

// The windows' texts: keys of the interface table.
constexpr const char* kPromoGiftKey = "Un cadeau !";
constexpr const char* kAskForRateKey = "Tu aimes le jeu ?";
constexpr const char* kNewsKey = "Nouveautés";
constexpr const char* kOkKey = "OK";

}  // namespace

void MessageManager::Awake() {
  _OnMessage = SOManager::Channel<MessageGameEvent>("OnMessage");
  _OnHideParentalControl = SOManager::Channel<VoidGameEvent>("OnHideParentalControl");
  _OnAskForRate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  _OnPopupOpened = SOManager::Channel<VoidGameEvent>("OnPopupOpened");
  _OnPopupClosed = SOManager::Channel<VoidGameEvent>("OnPopupClosed");
}

void MessageManager::OnEnable() {
  if (_OnMessage) _OnMessage->AddListener(this, &MessageManager::OnMessage);
}

void MessageManager::OnDisable() {
  if (_OnMessage) _OnMessage->RemoveListener(this, &MessageManager::OnMessage);
}

void MessageManager::OnMessage(const std::shared_ptr<Message>& message) {
  if (!message) return;
  _message = message;
  // Comes before the window opens: the gate's Close raises OnPopupClosed, which would otherwise
  // follow this window's OnPopupOpened. An answer check still waiting there then finds the gate
  // closed and decides nothing.
  if (_OnHideParentalControl) _OnHideParentalControl->Raise();
  if (_canvasGO) _canvasGO->SetActive(true);
  switch (message->messageType) {
    case MessageType::PromoGift:
      if (_FenetrePromoGiftGO) _FenetrePromoGiftGO->SetActive(true);
      AudioManager::PlayAddressableVoiceFromString("applause", true);
      break;
    case MessageType::AskForRate:
      if (_FenetreAskForRateGO) _FenetreAskForRateGO->SetActive(true);
      break;
    case MessageType::DisplayNews:
      if (_FenetreNewsGO) _FenetreNewsGO->SetActive(true);
      break;
  }
  if (_OnPopupOpened) _OnPopupOpened->Raise();
}

void MessageManager::Close() {
  if (_canvasGO) _canvasGO->SetActive(false);
  // OnMessage does not switch the background and frame on itself, so they are left active under
  // the inactive canvas.
  if (_fondGO) _fondGO->SetActive(true);
  if (_fenetreGO) _fenetreGO->SetActive(true);
  for (plat::Object* window : {_FenetrePromoGiftGO, _FenetreAskForRateGO, _FenetreNewsGO})
    if (window) window->SetActive(false);
  // A Close before the first message finds _message null and skips both this and the reload. A
  // rating window reports false here, while the gate raises true on the same channel once Rating
  // is passed.
  if (_message && _message->messageType == MessageType::AskForRate && _OnAskForRate) _OnAskForRate->Raise(false);
  if (_message && _message->messageReloadOnClose == MessageReloadOnClose::Yes && plat::Runtime::HasCurrent()) {
    // Without a current runtime, a first scene or a transition the reload is dropped, and
    // OnPopupClosed still goes out below.
    plat::Scene* first = plat::Runtime::Current().Scenes().GetSceneAt(0);
    SceneTransition* transition = SceneTransition::Instance();
    if (first && transition) transition->Transition(first->Name(), false, false, false, true);
  }
  if (_OnPopupClosed) _OnPopupClosed->Raise();
}

void MessageManager::RateGame() {
  // The store is outside the child's part of the app: the parent passes the gate first.
  if (_OnAskParentalControl) _OnAskParentalControl->Raise(static_cast<int>(ParentalControlDestination::Rating));
}

void MessageManager::SendEmailSupport() { SendMailCrossPlatform::SendDebugEmail("Support request", ""); }

MessageManager* MessageManager::Build() {
  using namespace services_layout;
  MessageManager* manager = plat::Object::Create("MessageManager")->AddComponent<MessageManager>();
  plat::Object* canvas = plat::Object::Create("MessageCanvas", &manager->GetObject());
  MakeCanvas(canvas, kPopupCanvasOrder);
  manager->_canvasGO = canvas;
  manager->_fondGO = &Panel(canvas, "MessageFond", {0, 0}, {0, 0}, 0, 0, 0, 0.7f, true)->GetObject();
  plat::Object* window = &Panel(canvas, "MessageFenetre", {0, 0}, {1400, 900}, 1, 1, 1, 1, true)->GetObject();
  manager->_fenetreGO = window;
  const plat::Ref<MessageManager> self = manager->RefAs<MessageManager>();
  // Captures by reference, which holds only because it is called inside Build. The contents start
  // switched off, since OnMessage switches on just the one it needs.
  auto content = [&](const char* name, const std::string& text) {
    plat::Object* o = plat::Object::Create(name, window);
    Label(o, "Text", text, {0, 150}, {1300, 300}, 64)->color = {0, 0, 0, 1};
    o->SetActive(false);
    return o;
  };
  manager->_FenetrePromoGiftGO = content("FenetrePromoGift", InterfaceText(kPromoGiftKey));
  manager->_FenetreAskForRateGO = content("FenetreAskForRate", InterfaceText(kAskForRateKey));
  manager->_FenetreNewsGO = content("FenetreNews", InterfaceText(kNewsKey));
  // A child of the rating content, so it shows with that content alone; the close button below
  // hangs on the shared window and serves all three.
  Button(manager->_FenetreAskForRateGO, "BtRateGame", InterfaceText(kOkKey), {0, -200}, {300, 140}, [self] {
    if (MessageManager* m = self.Get()) m->RateGame();
  });
  IconButton(window, "MessageBtClose", "bt_close", {620, 370}, {120, 120}, [self] {
    if (MessageManager* m = self.Get()) m->Close();
  });
  canvas->SetActive(false);
  return manager;
}
