#pragma once
// BulleTexte: the guide's text bubble, showing one entry of the interface string table in the
// current locale. Depends on the interface canvas and label (what is shown) and the
// localisation (the string, refreshed when the locale changes).

#include <string>

#include "platform/runtime/component.h"

namespace plat {
class Canvas;
class RectTransform;
class TextLabel;
class UiImage;
}  // namespace plat

class BulleTexte : public plat::Component {
 public:
  // ---- authored fields ----
  plat::TextLabel* _textLabel = nullptr;
  // The table and entry the label shows; ShowBulle points it at a key of the interface table.
  std::string _textLocalizedTable;
  std::string _textLocalizedKey;
  plat::UiImage* _bulleImage = nullptr;
  plat::RectTransform* _bulleRectTransform = nullptr;
  // The bubble's own canvas: enabling it shows the bubble.
  plat::Canvas* _canvas = nullptr;

  // ---- operations ----
  // Shows the interface string under `text`; the binding is only changed for a new key.
  void ShowBulle(const std::string& text);
  void HideBulle();

  // ---- state readers ----
  bool IsWaitingForDisplay() const { return _isWaitingForDisplay; }
  const std::string& CurrentText() const { return _currentText; }
  bool IsShown() const;
  // How many times the label was bound to a new key.
  int BindCount() const { return _bindCount; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshText();

  bool _isWaitingForDisplay = false;
  std::string _currentText;
  int _bindCount = 0;
  int _localeListener = -1;
};
