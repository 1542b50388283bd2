#pragma once
// PdfFonts: which installed TrueType font the PDF books write a language in. Depends on the
// standard library only (the fonts come from Debian: fonts-dejavu-core for Latin and Cyrillic,
// fonts-wqy-zenhei for Chinese, Japanese and Korean).

#include <string>

namespace plat {

struct PdfFontFile {
  std::string path;  // empty when no installed font covers the language
  int index = -1;    // face index inside a collection (.ttc), -1 for a plain .ttf
};

class PdfFonts {
 public:
  // "zh-Hans", "zh...", "ja" and "ko" take the CJK font, every other code the Latin/Cyrillic one.
  static bool IsCjk(const std::string& language);
  // The font for the language; $SAFARI_PDF_FONT_DIR, when set, is searched before the system's.
  static PdfFontFile ForLanguage(const std::string& language);
};

}  // namespace plat
