/*
 * Holds one request at a time behind a multiplication and carries it out once the product is
 * typed. A request arrives on one of two channels, is stored as a destination and perhaps an
 * address, and opens the canvas with a new question. The answer button starts a delayed check, and
 * a right answer closes the gate and then runs the stored destination. The canvas being active is
 * the one sign that the gate is open, so the delayed check reads it again after its wait. A later
 * request overwrites the earlier one.
 */
#include "services/gate/parental_control_manager_base.h"

#include <charconv>

#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random_stream.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"
#include "profiles/preferences_manager.h"
#include "services/send_mail_cross_platform.h"
#include "services/services_layout.h"

namespace {

// The window's texts: keys of the interface table.
constexpr const char* kTitreDefautKey = "Demande à un adulte";
constexpr const char* kTitrePartageKey = "Partager : demande à un adulte";
constexpr const char* kOkKey = "OK";

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void ParentalControlManagerBase::Awake() {
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  _OnAskParentalControlForUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
  _OnHideParentalControl = SOManager::Channel<VoidGameEvent>("OnHideParentalControl");
  _OnAskForRate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
  _OnAskForShare = SOManager::Channel<BoolGameEvent>("OnAskForShare");
  _OnPopupOpened = SOManager::Channel<VoidGameEvent>("OnPopupOpened");
  _OnPopupClosed = SOManager::Channel<VoidGameEvent>("OnPopupClosed");
}

void ParentalControlManagerBase::Start() { Close(); }

// The listeners belong to the root object while closing switches off only the child canvas, so a
// closed gate still hears the next request.
void ParentalControlManagerBase::OnEnable() {
  if (_OnAskParentalControl) _OnAskParentalControl->AddListener(this, &ParentalControlManagerBase::OnAskParentalControl);
  if (_OnAskParentalControlForUrl)
    _OnAskParentalControlForUrl->AddListener(this, &ParentalControlManagerBase::OnAskParentalControlForUrl);
  if (_OnHideParentalControl)
    _OnHideParentalControl->AddListener(this, &ParentalControlManagerBase::OnHideParentalControl);
}

void ParentalControlManagerBase::OnDisable() {
  if (_OnAskParentalControl)
    _OnAskParentalControl->RemoveListener(this, &ParentalControlManagerBase::OnAskParentalControl);
  if (_OnAskParentalControlForUrl)
    _OnAskParentalControlForUrl->RemoveListener(this, &ParentalControlManagerBase::OnAskParentalControlForUrl);
  if (_OnHideParentalControl)
    _OnHideParentalControl->RemoveListener(this, &ParentalControlManagerBase::OnHideParentalControl);
}

bool ParentalControlManagerBase::IsOpen() const { return _canvasGO != nullptr && _canvasGO->ActiveSelf(); }

// ---- channels' handlers ------------------------------------------------------------------------

void ParentalControlManagerBase::OnHideParentalControl() { Close(); }

// The number is cast as it comes: an unlisted value, say 99, still opens the gate, and a right
// answer then only closes it through the default case.
void ParentalControlManagerBase::OnAskParentalControl(int destination) {
  _parentalControlDestination = static_cast<ParentalControlDestination>(destination);
  // A Url request of its own carries no address: an earlier request's is not reused.
  if (_parentalControlDestination == ParentalControlDestination::Url) _parentalControlDestinationUrl.clear();
  const bool isShare = _parentalControlDestination == ParentalControlDestination::Share;
  // Once Share has been passed, a new Share request skips the question and leaves the gate's
  // canvas as it was.
  if (isShare && _isParentalControlForShareAlreadyOk) {
    if (_OnAskForShare) _OnAskForShare->Raise(true);
    return;
  }
  if (_titrePartageGO) _titrePartageGO->SetActive(isShare);
  if (_titreDefautGO) _titreDefautGO->SetActive(!isShare);
  if (_canvasGO) _canvasGO->SetActive(true);
  ChangeOperation();
  if (_OnPopupOpened) _OnPopupOpened->Raise();
}

void ParentalControlManagerBase::OnAskParentalControlForUrl(std::string address) {
  _parentalControlDestinationUrl = std::move(address);
  _parentalControlDestination = ParentalControlDestination::Url;
  if (_canvasGO) _canvasGO->SetActive(true);
  ChangeOperation();
}

void ParentalControlManagerBase::Close() {
  if (_canvasGO) _canvasGO->SetActive(false);
  if (_fondGO) _fondGO->SetActive(true);
  if (_fenetreGO) _fenetreGO->SetActive(true);
  if (_txtMessageAttenteGO) _txtMessageAttenteGO->SetActive(false);
  if (_input && _input->IsFocused()) _input->EndEdit();
  // Raised on each call, even when the gate was already closed, as from Start, so a listener can't
  // count closings against openings.
  if (_OnPopupClosed) _OnPopupClosed->Raise();
}

// ---- the question and the answer ---------------------------------------------------------------

namespace {

// Until the application seeds it, the same questions every run (the tests').
plat::RandomStream& QuestionSource() {
  // Built at the first use and shared by every gate, so a new seed changes the questions of them
  // all.
  static plat::RandomStream source(1);
  return source;
}

}  // namespace

void ParentalControlManagerBase::SeedQuestions(uint64_t seed) { QuestionSource().Seed(seed); }

void ParentalControlManagerBase::ChangeOperation() {
  // The upper bound is left out: both factors run from 5 to 9, the product from 25 to 81. With 7
  // and 8 the question reads "7 x 8 =" and _result is 56.
  const int a = QuestionSource().Range(5, 10);
  const int b = QuestionSource().Range(5, 10);
  _result = a * b;
  if (_txtOperation) _txtOperation->text = std::to_string(a) + " x " + std::to_string(b) + " =";
  if (_input) _input->SetText("", false);
}

void ParentalControlManagerBase::CheckResult() { StartRoutine(CheckResultDelayed(kCheckDelay)); }

// std::from_chars takes no leading space or plus sign and stops at the first foreign character,
// hence the test that it reached the end. For a result of 56, "56" and "056" pass; "56a", " 56"
// and an empty text fail, as does a number too large for int.
bool ParentalControlManagerBase::IsRightAnswer(const std::string& typed) const {
  int value = 0;
  const char* first = typed.data();
  const char* last = typed.data() + typed.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  return !typed.empty() && ec == std::errc() && end == last && value == _result;
}

plat::Routine ParentalControlManagerBase::CheckResultDelayed(double delay) {
  plat::WaitForSeconds wait(delay);
  co_await wait;
  // A gate closed meanwhile (a second press of the button, a message window) decides nothing.
  if (!IsOpen()) co_return;
  // Read after the wait, so what counts is the text standing in the field now, not at the press.
  // Without a field the text is empty, which is never right.
  const std::string typed = _input ? _input->Text() : std::string();
  if (IsRightAnswer(typed)) {
    OnRightAnswer();
  } else {
    ChangeOperation();
  }
}

void ParentalControlManagerBase::OnRightAnswer() {
  // Closing first sends OnPopupClosed ahead of the action. Close leaves the destination and its
  // address alone, which the action still needs.
  Close();
  DoDestinationAction();
}

void ParentalControlManagerBase::DoDestinationAction() {
  // Only the three content-server pages leave the switch by break, with page set; every other case
  // returns. A new case must do one or the other, or the last line would build an address from
  // null.
  const char* page = nullptr;
  switch (_parentalControlDestination) {
    case ParentalControlDestination::Website: page = "url.php?action=urlwebsite"; break;
    case ParentalControlDestination::Newsletter: page = "url.php?action=urlnewsletter"; break;
    case ParentalControlDestination::HelpPageWebsite: page = "url.php?action=urlhelppagewebsite"; break;
    case ParentalControlDestination::Help: SendMailCrossPlatform::SendDebugEmail("Support request", ""); return;
    case ParentalControlDestination::Rating:
      if (_OnAskForRate) _OnAskForRate->Raise(true);
      return;
    case ParentalControlDestination::ShowSettings:
      if (SceneTransition* transition = SceneTransition::Instance()) transition->ShowSettings();
      return;
    case ParentalControlDestination::Url:
      // A request that came without an address opens nothing.
      if (_parentalControlDestinationUrl.empty()) {
        plat::Log::Warning("Attention: contrôle parental passé sans adresse à ouvrir");
        return;
      }
      plat::ExternalUrl::Open(_parentalControlDestinationUrl);
      return;
    case ParentalControlDestination::Share:
      // Lets OnAskParentalControl pass later Share requests straight on; this class does not reset
      // it.
      _isParentalControlForShareAlreadyOk = true;
      if (_OnAskForShare) _OnAskForShare->Raise(true);
      return;
    case ParentalControlDestination::OtherGame: {
      GameStateManager* state = GameStateManager::IsInstanceExist() ? GameStateManager::Instance() : nullptr;
      PreferencesManager* prefs = PreferencesManager::IsInstanceExist() ? PreferencesManager::Instance() : nullptr;
      if (state && prefs && state->currentWorldMenuDefinition())
        prefs->OpenOtherGame(state->currentWorldMenuDefinition()->externalGameID);
      return;
    }
    default: return;  // AppStoreOrvane and any other value only close the gate
  }
  plat::ExternalUrl::Open(PreferencesManagerBase::BuildDynamicURL(page));
}

// ---- building ----------------------------------------------------------------------------------

void ParentalControlManagerBase::BuildObjects() {
  using namespace services_layout;
  plat::Object* canvas = plat::Object::Create("ParentalControlCanvas", &GetObject());
  // Ten above the message windows' order and twenty above the news page's, since both can ask for
  // the gate while they are open.
  MakeCanvas(canvas, kPopupCanvasOrder + 10);
  _canvasGO = canvas;
  _fondGO = &Panel(canvas, "ParentalControlFond", {0, 0}, {0, 0}, 0, 0, 0, 0.7f, true)->GetObject();
  plat::Object* window = &Panel(canvas, "ParentalControlFenetre", {0, 0}, {1200, 800}, 1, 1, 1, 1, true)->GetObject();
  _fenetreGO = window;
  _titreDefautGO = &Label(window, "TitreDefaut", InterfaceText(kTitreDefautKey), {0, 280}, {1100, 120}, 64)->GetObject();
  _titrePartageGO = &Label(window, "TitrePartage", InterfaceText(kTitrePartageKey), {0, 280}, {1100, 120}, 64)->GetObject();
  _txtOperation = Label(window, "TxtOperation", "", {-200, 60}, {500, 140}, 96);
  _txtOperation->color = {0, 0, 0, 1};
  plat::Object* box = &Panel(window, "ParentalControlInput", {250, 60}, {300, 140}, 0.9f, 0.9f, 0.9f, 1, true)->GetObject();
  plat::TextLabel* typed = Label(box, "Text", "", {0, 0}, {280, 120}, 96);
  typed->color = {0, 0, 0, 1};
  _input = box->AddComponent<plat::InputField>();
  _input->textObject = typed->GetObject().GetRef();
  // Nine digits reach at most 999,999,999, which fits a 32-bit int, so a text of this length can't
  // overflow the parse.
  _input->characterLimit = 9;
  // The buttons keep a Ref rather than a bare pointer and test it at each press, so a press that
  // finds no gate does nothing.
  const plat::Ref<ParentalControlManagerBase> self = RefAs<ParentalControlManagerBase>();
  Button(window, "ParentalControlBtValider", InterfaceText(kOkKey), {0, -220}, {300, 140}, [self] {
    if (ParentalControlManagerBase* gate = self.Get()) gate->CheckResult();
  });
  IconButton(window, "ParentalControlBtClose", "bt_close", {520, 320}, {120, 120}, [self] {
    if (ParentalControlManagerBase* gate = self.Get()) gate->Close();
  });
  _txtMessageAttenteGO = &Label(window, "TxtMessageAttente", "...", {0, -340}, {600, 80}, 48)->GetObject();
  canvas->SetActive(false);
}
