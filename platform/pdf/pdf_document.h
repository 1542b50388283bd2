#pragma once
// PdfDocument: a PDF composed page by page and written whole, through libharu. Depends on
// libharu (hpdf) and plat::Log; text fonts come from PdfFonts.
//
// Units are PDF points; positions are left and top with the origin at the page's top left.
// JPEG files are embedded as they are (their DCT data, never re-encoded) and are read from
// their file only while the document is written, so a long book holds one picture at a time;
// JPEG bytes handed in memory and PNG files are kept until then (each distinct one once: the
// same path or key drawn again reuses the first copy).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class PdfDocument {
 public:
  // How a picture is turned before it fills its rectangle, as seen on the page.
  enum class Turn { None, Clockwise, CounterClockwise };

  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Starts a new empty document (dropping one under way). False when libharu cannot start.
  bool Create();
  bool IsCreated() const;

  // Starts a page of that size; a page under way is ended first.
  bool AddPage(float width, float height);
  // Draws a JPEG or PNG file (told by its first bytes) into the rectangle. A missing or
  // unreadable file draws nothing (false, logged with the path).
  bool DrawImageFile(const std::string& path, float left, float top, float width, float height,
                     Turn turn = Turn::None);
  // Draws JPEG bytes kept under `key` (the same key drawn again reuses them).
  bool DrawJpegBytes(const std::string& key, std::vector<uint8_t> bytes, float left, float top, float width,
                     float height, Turn turn = Turn::None);
  // Writes one line of UTF-8 text along the bottom edge of a picture drawn in that rectangle
  // with that turn (the text turns with it), in the font for `language` (a locale code such as
  // "fr", "ru", "ja"). False, logged, when no installed font covers it.
  bool DrawCaption(const std::string& text, const std::string& language, float left, float top, float width,
                   float height, float size, Turn turn = Turn::None);
  bool EndPage();
  int PageCount() const { return _pageCount; }

  // Writes the document as folder + fileName, through fileName + ".tmp" renamed once
  // complete; a failure leaves no new file there (false, logged).
  bool Save(const std::string& folder, const std::string& fileName);

  // The last failure, or empty.
  const std::string& LastError() const { return _lastError; }

 private:
  struct Impl;
  bool Fail(const std::string& text);
  void* FontFor(const std::string& language);
  bool DrawXObject(void* image, float left, float top, float width, float height, Turn turn);

  std::unique_ptr<Impl> _impl;
  int _pageCount = 0;
  std::string _lastError;
};

}  // namespace plat
