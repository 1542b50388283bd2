#pragma once
// BulleChiffre: the guide's number bubble. Depends on the interface label that shows the
// number and the bubble image whose object is shown or hidden.

#include <string>

#include "platform/runtime/component.h"

namespace plat {
class TextLabel;
class UiImage;
}  // namespace plat

class BulleChiffre : public plat::Component {
 public:
  // ---- authored fields ----
  plat::TextLabel* _textLabel = nullptr;
  plat::UiImage* _bulleImage = nullptr;

  // ---- operations ----
  void ShowBulle(const std::string& text);
  void HideBulle();

  const std::string& CurrentText() const { return _currentText; }
  bool IsShown() const;

 protected:
  void Start() override { HideBulle(); }

 private:
  std::string _currentText;
};
