#pragma once
// MessageManager: the modal message windows (a gift announcement, the rating request, a news
// notice) shown when a Message arrives on "OnMessage". Depends on the event channels, the
// audio manager (the applause of a gift), the scene transitions (a reload on close), the
// parental gate (the rating button asks it) and the support mail.

#include <memory>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "services/message.h"

class MessageManager : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Object* _canvasGO = nullptr;  // active = a window is open
  plat::Object* _fondGO = nullptr;
  plat::Object* _fenetreGO = nullptr;
  plat::Object* _FenetrePromoGiftGO = nullptr;
  plat::Object* _FenetreAskForRateGO = nullptr;
  plat::Object* _FenetreNewsGO = nullptr;

  // The last message shown; kept after closing, so a later Close repeats its effects.
  std::shared_ptr<Message> _message;

  void OnMessage(const std::shared_ptr<Message>& message);
  // Bound to the windows' close buttons; also at the first frame.
  void Close();
  // Bound to the rating window's button: the store is reached through the parental gate (its
  // Rating destination raises "OnAskForRate" with true once passed).
  void RateGame();
  // Bound to a support button.
  void SendEmailSupport();

  bool IsOpen() const { return _canvasGO != nullptr && _canvasGO->ActiveSelf(); }

  // Lays out the windows (closed) in the scene being built.
  static MessageManager* Build();

 protected:
  void Awake() override;
  void Start() override { Close(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<MessageGameEvent> _OnMessage;
  std::shared_ptr<VoidGameEvent> _OnHideParentalControl;
  std::shared_ptr<BoolGameEvent> _OnAskForRate;
  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
  std::shared_ptr<VoidGameEvent> _OnPopupOpened;
  std::shared_ptr<VoidGameEvent> _OnPopupClosed;
};
