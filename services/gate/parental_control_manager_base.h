#pragma once
// ParentalControlManagerBase: the parental gate in front of every action that leaves the
// child's part of the app: a pop-up asks for the product of two numbers from 5 to 9 and acts on
// the requested destination only when the typed answer is right. Depends on the event
// channels, the run state, the interface (text, input) and, for the actions, the preference
// store's addresses, the support mail, the scene transitions and the outside opener.
//
// Index: authored fields · run-time · channels' handlers · the question and the answer ·
// building the gate's objects.

#include <cstdint>
#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "services/gate/parental_control_destination.h"

namespace plat {
class InputField;
class TextLabel;
}  // namespace plat

class ParentalControlManagerBase : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Object* _canvasGO = nullptr;  // active = the gate is open
  plat::Object* _fondGO = nullptr;
  plat::Object* _fenetreGO = nullptr;
  plat::Object* _titreDefautGO = nullptr;
  plat::Object* _titrePartageGO = nullptr;
  plat::TextLabel* _txtOperation = nullptr;
  plat::InputField* _input = nullptr;
  plat::Object* _txtMessageAttenteGO = nullptr;

  // ---- run-time ----
  ParentalControlDestination _parentalControlDestination = ParentalControlDestination::Website;
  std::string _parentalControlDestinationUrl;
  int _result = 0;
  bool _isParentalControlForShareAlreadyOk = false;

  // Seconds between the answer button and the check.
  static constexpr double kCheckDelay = 0.1;

  bool IsOpen() const;

  // ---- channels' handlers ----
  virtual void OnHideParentalControl();
  virtual void OnAskParentalControl(int destination);
  virtual void OnAskParentalControlForUrl(std::string address);
  // Canvas off, background and window on again, waiting text hidden; "OnPopupClosed".
  virtual void Close();

  // ---- the question and the answer ----
  // Bound to the answer button: the answer is checked kCheckDelay seconds later.
  virtual void CheckResult();
  // New factors a and b from 5 to 9, _result = a x b, the question "a x b =", the input emptied.
  // The factors come from the gate's own random source, not the game's shared one, so they do
  // not follow the game's seed or timing.
  virtual void ChangeOperation();
  // Starts the gate's random source afresh from seed: the application seeds it once at start-up
  // from the clock, so the questions differ from one run to the next; a play-through or a test
  // seeds it to get the same questions again.
  static void SeedQuestions(uint64_t seed);

  // ---- building ----
  // Lays out the gate's canvas (closed) in the scene being built, with a driver of type T.
  template <class T>
  static T* Build() {
    plat::Object* root = plat::Object::Create("ParentalControl");
    T* gate = root->AddComponent<T>();
    gate->BuildObjects();
    return gate;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual plat::Routine CheckResultDelayed(double delay);
  // Whether the typed text is the expected answer (a decimal integer equal to _result).
  virtual bool IsRightAnswer(const std::string& typed) const;
  // A right answer: the gate closes and the destination's action runs.
  void OnRightAnswer();
  virtual void DoDestinationAction();

  void BuildObjects();

  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
  std::shared_ptr<StringGameEvent> _OnAskParentalControlForUrl;
  std::shared_ptr<VoidGameEvent> _OnHideParentalControl;
  std::shared_ptr<BoolGameEvent> _OnAskForRate;
  std::shared_ptr<BoolGameEvent> _OnAskForShare;
  std::shared_ptr<VoidGameEvent> _OnPopupOpened;
  std::shared_ptr<VoidGameEvent> _OnPopupClosed;
};
