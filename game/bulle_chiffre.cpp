/*
 * Puts a number text into the label and shows or hides the bubble by toggling its image's object;
 * with no image set, IsShown stays false.
 */
#include "game/bulle_chiffre.h"

#include "platform/runtime/object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

void BulleChiffre::ShowBulle(const std::string& text) {
  _currentText = text;
  if (_textLabel != nullptr) _textLabel->text = text;
  if (_bulleImage != nullptr) _bulleImage->GetObject().SetActive(true);
}

void BulleChiffre::HideBulle() {
  if (_bulleImage != nullptr) _bulleImage->GetObject().SetActive(false);
}

bool BulleChiffre::IsShown() const { return _bulleImage != nullptr && _bulleImage->GetObject().ActiveSelf(); }
