/*
 * Writes the value of the first entry whose languageCode equals the selected locale's code; the
 * locale is read only in Start, so a later language change leaves the text as it is.
 */
#include "frame/screen/manual_text_translation.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/text_label.h"

void ManualTextTranslation::Start() {
  _textLabel = GetObject().GetComponent<plat::TextLabel>();
  if (!_textLabel) {
    plat::Log::Error("ManualTextTranslation: no text attached to " + GetObject().Name());
    return;
  }
  const std::string code = SelectedLocaleCode();
  for (const auto& entry : _textTranslated) {
    if (entry.languageCode == code) {
      _textLabel->text = entry.value;
      return;
    }
  }
}
