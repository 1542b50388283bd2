/*
 * Shows and hides a text bubble through its canvas, and binds the label to a string table entry
 * that is looked up again when the locale changes while the component is enabled. Hiding keeps the
 * binding, so showing the same key again just enables the canvas.
 */
#include "game/bulle_texte.h"

#include "frame/core/localization_manager.h"
#include "platform/runtime/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"

void BulleTexte::Start() { HideBulle(); }

void BulleTexte::OnEnable() {
  _localeListener = plat::Localization::AddSelectedLocaleChanged([this](const plat::Locale&) { RefreshText(); });
}

void BulleTexte::OnDisable() {
  if (_localeListener >= 0) plat::Localization::RemoveSelectedLocaleChanged(_localeListener);
  // Minus one means not registered, so a second disable removes nothing.
  _localeListener = -1;
}

void BulleTexte::ShowBulle(const std::string& text) {
  _isWaitingForDisplay = true;
  if (text != _currentText) {
    _currentText = text;
    _textLocalizedTable = LocalizationManager::IsInstanceExist()
                              ? LocalizationManager::Instance()->GetInterfaceTableName()
                              : std::string("Interface_strings");
    _textLocalizedKey = text;
    ++_bindCount;
    RefreshText();
  }
  if (_canvas != nullptr) _canvas->SetEnabled(true);
}

void BulleTexte::HideBulle() {
  if (_canvas != nullptr) _canvas->SetEnabled(false);
  _isWaitingForDisplay = false;
}

bool BulleTexte::IsShown() const { return _canvas != nullptr && _canvas->Enabled(); }

void BulleTexte::RefreshText() {
  // Before a key is bound, a locale change leaves the label's text alone.
  if (_textLabel == nullptr || _textLocalizedKey.empty()) return;
  _textLabel->text = plat::Localization::GetString(_textLocalizedTable, _textLocalizedKey);
}
