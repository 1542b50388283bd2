/*
 * Builds a PDF with libharu from pages, pictures and captions, then writes it to a file. Create
 * comes first, AddPage before drawing, Save last; a call out of order fails with a message.
 * Pictures and fonts are loaded once and kept in maps inside Impl, next to the document they
 * belong to. libharu reports errors through a callback into Impl's error text, which drawing
 * checks afterwards and Fail adds to the last error. JPEG files are checked when first drawn but
 * read from disk again during Save, so they must stay in place and unchanged until then.
 */
#include "platform/pdf/pdf_document.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/image/image.h"
#include "platform/image/jpeg_codec.h"
#include "platform/image/png_codec.h"
#include "platform/pdf/pdf_fonts.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// Stores the error as text and returns, so the failing libharu call still returns to its caller; a
// later error overwrites an earlier one.
void OnHpdfError(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
  auto* last = static_cast<std::string*>(user);
  char text[96];
  std::snprintf(text, sizeof(text), "libharu error 0x%04X (detail %u)", static_cast<unsigned>(error),
                static_cast<unsigned>(detail));
  *last = text;
}

// ---- a JPEG read from its file only while the document is written ----
// libharu copies a loaded picture into memory; the copy is swapped for this stream, which
// opens the file when libharu asks for the bytes and closes it at the end.
struct LazyFile {
  std::string path;
  HPDF_UINT32 size = 0;
  std::FILE* file = nullptr;
};

LazyFile* AttrOf(HPDF_Stream stream) { return static_cast<LazyFile*>(stream->attr); }

// size holds the wanted count on entry and the count read on return. The file is opened on first
// use and closed at its end, so pictures already copied hold no descriptor; a read after that
// starts over from the first byte.
HPDF_STATUS LazyRead(HPDF_Stream stream, HPDF_BYTE* ptr, HPDF_UINT* size) {
  LazyFile* lazy = AttrOf(stream);
  if (lazy->file == nullptr) lazy->file = std::fopen(lazy->path.c_str(), "rb");
  if (lazy->file == nullptr) {
    *size = 0;
    return HPDF_SetError(stream->error, HPDF_FILE_OPEN_ERROR, 0);
  }
  const size_t read = std::fread(ptr, 1, *size, lazy->file);
  if (read != *size) {
    *size = static_cast<HPDF_UINT>(read);
    std::fclose(lazy->file);
    lazy->file = nullptr;
    return HPDF_STREAM_EOF;
  }
  return HPDF_OK;
}

HPDF_STATUS LazySeek(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode) {
  LazyFile* lazy = AttrOf(stream);
  if (lazy->file == nullptr) lazy->file = std::fopen(lazy->path.c_str(), "rb");
  if (lazy->file == nullptr) return HPDF_SetError(stream->error, HPDF_FILE_OPEN_ERROR, 0);
  const int whence = mode == HPDF_SEEK_CUR ? SEEK_CUR : mode == HPDF_SEEK_END ? SEEK_END : SEEK_SET;
  if (std::fseek(lazy->file, pos, whence) != 0) return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, 0);
  return HPDF_OK;
}

HPDF_UINT32 LazySize(HPDF_Stream stream) { return AttrOf(stream)->size; }

// Called by HPDF_Stream_Free, which releases the stream record itself afterwards; here only the
// open handle and the LazyFile go.
void LazyFree(HPDF_Stream stream) {
  LazyFile* lazy = AttrOf(stream);
  if (lazy->file != nullptr) std::fclose(lazy->file);
  delete lazy;
  stream->attr = nullptr;
}

// Replaces the picture's in-memory copy by a stream over its file.
bool StreamFromFile(HPDF_Image image, const std::string& path, HPDF_UINT32 size) {
  // Taken from the image's own allocator because libharu later frees the record through the same
  // one.
  auto* stream = static_cast<HPDF_Stream>(HPDF_GetMem(image->mmgr, sizeof(HPDF_Stream_Rec)));
  if (stream == nullptr) return false;
  *stream = HPDF_Stream_Rec{};
  stream->sig_bytes = HPDF_STREAM_SIG_BYTES;
  stream->type = HPDF_STREAM_FILE;
  stream->mmgr = image->mmgr;
  stream->error = image->error;
  stream->read_fn = LazyRead;
  stream->seek_fn = LazySeek;
  stream->size_fn = LazySize;
  stream->free_fn = LazyFree;
  stream->attr = new LazyFile{path, size, nullptr};
  // The old copy goes only once its replacement is complete; freeing it is what releases the
  // JPEG's bytes from memory.
  if (image->stream != nullptr) HPDF_Stream_Free(image->stream);
  image->stream = stream;
  return true;
}

// The open ".tmp" the document is written into, and the first write failure.
struct FdSink {
  int fd = -1;
  int error = 0;
};

// write may take fewer bytes than asked: of 4096 it may take 1000, and the loop goes on with the
// other 3096. An interrupted call is repeated. The first real error stays in the sink, and every
// later call then fails without writing.
HPDF_STATUS WriteToSink(HPDF_Stream stream, const HPDF_BYTE* ptr, HPDF_UINT size) {
  auto* sink = static_cast<FdSink*>(stream->attr);
  while (size > 0 && sink->error == 0) {
    const ssize_t done = ::write(sink->fd, ptr, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      sink->error = errno;
      break;
    }
    ptr += done;
    size -= static_cast<HPDF_UINT>(done);
  }
  return sink->error == 0 ? HPDF_OK : HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, static_cast<HPDF_STATUS>(sink->error));
}

enum class PictureKind { Unknown, Jpeg, Png };

// The whole file, when it is a regular file of a size a picture may have.
std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path) {
  // The error_code overloads make a missing file a nullopt instead of an exception.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0 || size > 0x7FFFFFF) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

// A decoded picture handed to libharu as raw samples, top row first, with its alpha as a soft
// mask when it has any. libharu never sees the PNG itself: its own libpng reader ends the
// process on damaged data.
HPDF_Image RawImageOf(HPDF_Doc doc, const Image& picture) {
  const int w = picture.Width(), h = picture.Height();
  const int channels = picture.Channels();
  std::vector<HPDF_BYTE> rgb(static_cast<size_t>(w) * h * 3);
  std::vector<HPDF_BYTE> alpha(static_cast<size_t>(w) * h);
  bool isOpaque = true;
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = picture.Row(h - 1 - row);  // Image rows count from the bottom
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(row) * w + x;
      rgb[i * 3] = src[x * channels];
      rgb[i * 3 + 1] = src[x * channels + 1];
      rgb[i * 3 + 2] = src[x * channels + 2];
      alpha[i] = channels == 4 ? src[x * channels + 3] : 255;
      if (alpha[i] != 255) isOpaque = false;
    }
  }
  HPDF_Image image = HPDF_LoadRawImageFromMem(doc, rgb.data(), static_cast<HPDF_UINT>(w), static_cast<HPDF_UINT>(h),
                                              HPDF_CS_DEVICE_RGB, 8);
  if (image == nullptr || isOpaque) return image;
  HPDF_Image mask = HPDF_LoadRawImageFromMem(doc, alpha.data(), static_cast<HPDF_UINT>(w), static_cast<HPDF_UINT>(h),
                                             HPDF_CS_DEVICE_GRAY, 8);
  // A failed mask gives up the whole picture, so it is never drawn with its transparency lost.
  if (mask == nullptr || HPDF_Image_AddSMask(image, mask) != HPDF_OK) return nullptr;
  return image;
}

// Judges by the leading bytes, not the file name. The length is tested first, so short or empty
// data is never read past its end.
PictureKind KindOf(const unsigned char* head, size_t n) {
  if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::Jpeg;
  if (n >= 8 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') return PictureKind::Png;
  return PictureKind::Unknown;
}

}  // namespace

// The page, images and fonts are handles into doc and die with it, so Drop clears them together.
// The destructor body runs before the members are destroyed, so error still exists if libharu
// reports something while being freed.
struct PdfDocument::Impl {
  HPDF_Doc doc = nullptr;
  HPDF_Page page = nullptr;
  float pageHeight = 0;
  std::map<std::string, HPDF_Image> images;  // by path or key
  std::map<std::string, HPDF_Font> fonts;    // by font file
  std::string error;

  ~Impl() { Drop(); }
  void Drop() {
    if (doc != nullptr) HPDF_Free(doc);
    doc = nullptr;
    page = nullptr;
    images.clear();
    fonts.clear();
  }
};

PdfDocument::PdfDocument() : _impl(std::make_unique<Impl>()) {}
PdfDocument::~PdfDocument() = default;

// The libharu text is appended before it is cleared, and cleared so that the next call is not
// blamed for it. HPDF_ResetError is needed because libharu refuses further work while an error is
// pending. The result is always false, so callers can return it directly.
bool PdfDocument::Fail(const std::string& text) {
  _lastError = text;
  if (!_impl->error.empty()) _lastError += " (" + _impl->error + ")";
  _impl->error.clear();
  if (_impl->doc != nullptr) HPDF_ResetError(_impl->doc);
  Log::Warning("Erreur: PDF : " + _lastError);
  return false;
}

bool PdfDocument::Create() {
  _impl->Drop();
  _pageCount = 0;
  _lastError.clear();
  _impl->doc = HPDF_New(OnHpdfError, &_impl->error);
  if (_impl->doc == nullptr) return Fail("cannot start a document");
  HPDF_SetCompressionMode(_impl->doc, HPDF_COMP_ALL);  // JPEG data keeps its own coding
  // The "UTF-8" encoding that FontFor asks for exists only after this call.
  HPDF_UseUTFEncodings(_impl->doc);
  return true;
}

bool PdfDocument::IsCreated() const { return _impl->doc != nullptr; }

bool PdfDocument::AddPage(float width, float height) {
  if (_impl->doc == nullptr) return Fail("no document");
  EndPage();
  _impl->page = HPDF_AddPage(_impl->doc);
  if (_impl->page == nullptr) return Fail("cannot add a page");
  HPDF_Page_SetWidth(_impl->page, width);
  HPDF_Page_SetHeight(_impl->page, height);
  _impl->pageHeight = height;
  ++_pageCount;
  return true;
}

// libharu keeps the finished page; only the handle is forgotten, and drawing fails until the next
// AddPage.
bool PdfDocument::EndPage() {
  _impl->page = nullptr;
  return true;
}

// top counts down from the page's upper edge, while PDF's y counts up from the lower one: on a
// page 1120 high, top 579 and height 252 give y = 1120 - 579 - 252 = 289. Callers must have
// checked that a page is open.
bool PdfDocument::DrawXObject(void* image, float left, float top, float width, float height, Turn turn) {
  HPDF_Page page = _impl->page;
  const float x = left;
  const float y = _impl->pageHeight - top - height;  // bottom of the rectangle
  // The picture's unit square mapped onto the rectangle; a turned picture runs its own width
  // along the rectangle's height.
  float a = width, b = 0, c = 0, d = height, e = x, f = y;
  // Point (u, v) of the unit square lands on (a*u + c*v + e, b*u + d*v + f). With left 432, y 289,
  // width 162 and height 252, counter-clockwise puts the picture's bottom-left corner at (594,
  // 289) and its bottom-right at (594, 541), so its lower edge climbs the rectangle's right side.
  // Clockwise, that edge runs down the left side, from (432, 541) to (432, 289).
  if (turn == Turn::CounterClockwise) {
    a = 0, b = height, c = -width, d = 0, e = x + width, f = y;
  } else if (turn == Turn::Clockwise) {
    a = 0, b = -height, c = width, d = 0, e = x, f = y + height;
  }
  // Concat multiplies into the current matrix; without the save and restore, the next picture
  // would be placed inside this one.
  HPDF_Page_GSave(page);
  HPDF_Page_Concat(page, a, b, c, d, e, f);
  HPDF_Page_ExecuteXObject(page, static_cast<HPDF_Image>(image));
  HPDF_Page_GRestore(page);
  if (!_impl->error.empty()) return Fail("cannot draw a picture");
  return true;
}

bool PdfDocument::DrawImageFile(const std::string& path, float left, float top, float width, float height,
                                Turn turn) {
  if (_impl->page == nullptr) return Fail("no page for " + path);
  HPDF_Image image = nullptr;
  // A path drawn again reuses the loaded image without touching the file. Failures are not stored,
  // so a bad picture is tried again at the next call.
  if (auto it = _impl->images.find(path); it != _impl->images.end()) {
    image = it->second;
  } else {
    // Every picture goes through our own decoder first: a damaged file draws nothing instead
    // of reaching libharu.
    const std::optional<std::vector<uint8_t>> bytes = ReadPictureFile(path);
    if (!bytes) return Fail("cannot read picture " + path);
    const PictureKind kind = KindOf(bytes->data(), bytes->size());
    if (kind == PictureKind::Jpeg) {
      // The decoded pixels are thrown away; the decoding is only a check, and the JPEG bytes go
      // into the document as they are.
      if (JpegCodec::Decode(*bytes).Empty()) return Fail("damaged picture " + path);
      image = HPDF_LoadJpegImageFromMem(_impl->doc, bytes->data(), static_cast<HPDF_UINT>(bytes->size()));
      if (image != nullptr && !StreamFromFile(image, path, static_cast<HPDF_UINT32>(bytes->size()))) image = nullptr;
    } else if (kind == PictureKind::Png) {
      const Image picture = PngCodec::Decode(*bytes);
      if (picture.Empty()) return Fail("damaged picture " + path);
      image = RawImageOf(_impl->doc, picture);
    }
    if (image == nullptr) return Fail("cannot read picture " + path);
    _impl->images[path] = image;
  }
  return DrawXObject(image, left, top, width, height, turn);
}

bool PdfDocument::DrawJpegBytes(const std::string& key, std::vector<uint8_t> bytes, float left, float top,
                                float width, float height, Turn turn) {
  if (_impl->page == nullptr) return Fail("no page for " + key);
  HPDF_Image image = nullptr;
  // The \x01 prefix keeps keys apart from file paths in the same map. A known key draws the
  // picture stored first and ignores bytes, so one key must stand for one picture.
  if (auto it = _impl->images.find("\x01" + key); it != _impl->images.end()) {
    image = it->second;
  } else {
    if (KindOf(bytes.data(), bytes.size()) != PictureKind::Jpeg) return Fail("not a JPEG picture: " + key);
    if (JpegCodec::Decode(bytes).Empty()) return Fail("damaged picture " + key);
    image = HPDF_LoadJpegImageFromMem(_impl->doc, bytes.data(), static_cast<HPDF_UINT>(bytes.size()));
    if (image == nullptr) return Fail("cannot read picture " + key);
    _impl->images["\x01" + key] = image;
  }
  return DrawXObject(image, left, top, width, height, turn);
}

void* PdfDocument::FontFor(const std::string& language) {
  const PdfFontFile file = PdfFonts::ForLanguage(language);
  if (file.path.empty()) {
    Fail("no installed font for the language " + language);
    return nullptr;
  }
  // Languages that share a font file share one loaded font; the index separates the fonts of one
  // collection file, and a negative index means the file is loaded as a single font.
  const std::string id = file.path + "#" + std::to_string(file.index);
  if (auto it = _impl->fonts.find(id); it != _impl->fonts.end()) return it->second;
  const char* name = file.index >= 0
                         ? HPDF_LoadTTFontFromFile2(_impl->doc, file.path.c_str(), static_cast<HPDF_UINT>(file.index), HPDF_TRUE)
                         : HPDF_LoadTTFontFromFile(_impl->doc, file.path.c_str(), HPDF_TRUE);
  HPDF_Font font = name != nullptr ? HPDF_GetFont(_impl->doc, name, "UTF-8") : nullptr;
  if (font == nullptr) {
    Fail("cannot load the font " + file.path);
    return nullptr;
  }
  _impl->fonts[id] = font;
  return font;
}

bool PdfDocument::DrawCaption(const std::string& text, const std::string& language, float left, float top,
                              float width, float height, float size, Turn turn) {
  if (_impl->page == nullptr) return Fail("no page for a text");
  if (text.empty()) return true;
  auto font = static_cast<HPDF_Font>(FontFor(language));
  if (font == nullptr) return false;
  constexpr float kMargin = 4;
  const float x = left;
  const float y = _impl->pageHeight - top - height;  // bottom of the rectangle
  // Baseline direction (a, b), glyph up (c, d) and the baseline's start: the picture's own
  // bottom-left corner, moved inwards by the margin.
  float a = 1, b = 0, c = 0, d = 1, e = x + kMargin, f = y + kMargin;
  // For a rectangle at left 432, y 289, 162 wide and 252 high, counter-clockwise text starts at
  // (590, 293) and runs up; clockwise text starts at (436, 537) and runs down. These are the
  // corners where DrawXObject puts a turned picture's bottom-left, so a caption needs the same
  // turn as its picture. Text is not wrapped to the rectangle.
  if (turn == Turn::CounterClockwise) {
    a = 0, b = 1, c = -1, d = 0, e = x + width - kMargin, f = y + kMargin;
  } else if (turn == Turn::Clockwise) {
    a = 0, b = -1, c = 1, d = 0, e = x + kMargin, f = y + height - kMargin;
  }
  HPDF_Page page = _impl->page;
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_SetTextMatrix(page, a, b, c, d, e, f);
  HPDF_Page_ShowText(page, text.c_str());
  HPDF_Page_EndText(page);
  if (!_impl->error.empty()) return Fail("cannot write the text " + text);
  return true;
}

bool PdfDocument::Save(const std::string& folder, const std::string& fileName) {
  if (_impl->doc == nullptr) return Fail("no document to save");
  EndPage();
  if (_pageCount == 0) return Fail("a document without pages is not written: " + fileName);
  const fs::path target = fs::path(folder) / fileName;
  const fs::path tmp = fs::path(folder) / (fileName + ".tmp");
  // libharu writes the document into our own stream over a fresh ".tmp" (made anew with
  // O_EXCL and O_NOFOLLOW, never opened through a link planted there), piece by piece, so the
  // pictures are never all held at once.
  FdSink sink{CreateFreshFile(tmp.string()), 0};
  if (sink.fd < 0) return Fail("cannot write " + tmp.string() + " : " + std::strerror(errno));
  HPDF_Stream stream = HPDF_CallbackWriter_New(_impl->doc->mmgr, WriteToSink, &sink);
  bool written = false;
  if (stream != nullptr) {
    // HPDF_SaveToStream writes into the document's stream when it has one.
    _impl->doc->stream = stream;
    written = HPDF_SaveToStream(_impl->doc) == HPDF_OK && sink.error == 0;
    // Detached before the stream is freed, or the document would keep a dangling pointer to it.
    _impl->doc->stream = nullptr;
    HPDF_Stream_Free(stream);
  }
  // Flushed to disk before the rename, so that a crash cannot leave the target's name on unwritten
  // data.
  if (written && ::fsync(sink.fd) != 0) sink.error = errno;
  // Closed whether or not the writing worked; a close failure counts as a write failure unless an
  // earlier error is already recorded.
  if (::close(sink.fd) != 0 && sink.error == 0) sink.error = errno;
  if (!written || sink.error != 0) {
    (void)RemoveFile(tmp.string());
    return Fail("cannot write " + target.string() + (sink.error != 0 ? std::string(" : ") + std::strerror(sink.error) : ""));
  }
  std::error_code ec;
  // Both names are in one folder, so the rename replaces an old target in one step; until then the
  // old file is untouched.
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return Fail("cannot replace " + target.string());
  }
  return true;
}

}  // namespace plat
