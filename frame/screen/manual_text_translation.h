#pragma once
// ManualTextTranslation: replaces its object's text, at the first frame, by the translation
// authored for the selected language. Depends on the interface's TextLabel and the
// localisation system's selected locale; no entry for the language: the text stays.

#include <vector>

#include "frame/screen/store_and_language_entries.h"
#include "platform/runtime/component.h"

namespace plat {
class TextLabel;
}

class ManualTextTranslation : public plat::Component {
 public:
  std::vector<StringByLanguageCode> _textTranslated;
  plat::TextLabel* _textLabel = nullptr;

 protected:
  void Start() override;
};
