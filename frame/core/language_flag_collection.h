#pragma once
// LanguageFlagCollection: the languages the app offers, in display order, each with its flag
// (the settings' language grids and the animal card's language dial show them). Depends on
// language_flag.h, common/'s JSON field reader and the generated sprite folder (the pictures).
//
// Authored in content/settings/language_flags.json: {"languageFlags": [{"code": "en", "flag":
// "flag_en"}, ...]}, "flag" naming a picture of the generated sprites. An entry without a code
// is logged and left out; an entry whose picture is missing is logged and kept without one, so
// its language is still offered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/core/language_flag.h"

namespace plat {
class SpriteFolder;
}

class LanguageFlagCollection {
 public:
  std::vector<LanguageFlag> languageFlags;

  // The first entry of the code, or none.
  const LanguageFlag* Find(std::string_view code) const;
  // The codes in display order.
  std::vector<std::string> Codes() const;

  // The collection of an authored text, its pictures read from `pictures`; text that is no JSON
  // object, or has no "languageFlags" list, is logged (origin names it) and gives an empty one.
  static std::shared_ptr<LanguageFlagCollection> FromJson(std::string_view text, const std::string& origin,
                                                          const plat::SpriteFolder& pictures);
  // The authored collection, pictures from Paths::GeneratedPath(); empty, with a log line, when
  // the file cannot be read.
  static std::shared_ptr<LanguageFlagCollection> LoadAuthored();
  // Paths::ContentPath() + "/settings/language_flags.json".
  static std::string AuthoredPath();
};
