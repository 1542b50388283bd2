/*
 * Composes a printable photo book from the current world's album, as a PDF in the data folder, and
 * hands it on for sharing. Each showing of the page either offers the book already there, shows
 * nothing for an empty album, or starts the GeneratePDF routine, which lays the album out page by
 * page and may wait for bundled pictures to load. Update watches the routine's flags and swaps the
 * columns when it ends. Positions are in layout units and pass through OnPaper exactly once before
 * they are drawn. The album's changed flag links the visits: it causes an old book to be removed,
 * and is cleared only after a successful save.
 */
#include "collection/cadeau_pdf_photos.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "frame/core/localization_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/assets/assets.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "platform/render/texture.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager_base.h"
#include "services/gate/parental_control_destination.h"

namespace {

namespace fs = std::filesystem;

// Top left corners of the cells in layout units, for cells 1 to 16. Cells 1 to 8 go down the left
// half in pairs and 9 to 16 come back up the right half, so the order of the entries matters:
// GeneratePDF reaches them by number.
constexpr plat::Vector2 kCells[16] = {{198, 0},   {0, 0},     {198, 289}, {0, 289},   {198, 579}, {0, 579},
                                      {198, 868}, {0, 868},   {432, 868}, {630, 868}, {432, 579}, {630, 579},
                                      {432, 289}, {630, 289}, {432, 0},   {630, 0}};

using scene_layout::Rect;

// Any error, such as an unreachable folder, counts as no file.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Whether a book picture written by an earlier visit can be used again: a regular file that
// decodes. Anything else in its place (cut short, damaged, a folder, a FIFO, a link) is
// moved out of the way, so the picture is made again.
bool IsUsableBookPicture(const std::string& path) {
  std::error_code ec;
  // Looks at the entry itself, not at what a link points to, so a link is taken away and the new
  // picture is not written through it.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) return false;
  if (fs::is_regular_file(status) && !plat::ImageFile::Load(path).Empty()) return true;
  plat::Log::Warning("Attention: image du livre illisible, refaite : " + path);
  if (fs::is_directory(status)) {
    // A folder is set aside because remove fails on one that is not empty.
    if (!plat::KeepAsideAsBad(path)) plat::Log::Warning("Erreur: suppression impossible : " + path);
  } else if (!fs::remove(path, ec) || ec) {
    plat::Log::Warning("Erreur: suppression impossible : " + path);
  }
  return false;
}

// ---- from the layout's units to the paper ----

constexpr float kPaperScale = std::min(CadeauPdfPhotos::kPaperWidth / CadeauPdfPhotos::kPageWidth,
                                       CadeauPdfPhotos::kPaperHeight / CadeauPdfPhotos::kPageHeight);
// The scale is the smaller of the two ratios, so the layout fills the paper in one direction.
// These offsets split the space left over in the other, which centres it.
constexpr float kPaperLeft = (CadeauPdfPhotos::kPaperWidth - CadeauPdfPhotos::kPageWidth * kPaperScale) / 2;
constexpr float kPaperTop = (CadeauPdfPhotos::kPaperHeight - CadeauPdfPhotos::kPageHeight * kPaperScale) / 2;

// Used both for layout units and for paper units; the type does not tell them apart, so each
// function's units have to be kept in mind.
struct Box {
  float left, top, width, height;
};

// The front cover's two photo frames, in cover units from its top left (as the cover picture
// draws them: tools/content_gen/book_art.h); each of a photo's proportions (700 x 450).
constexpr Box kCoverPhotoWindows[2] = {{226, 34, 120, 77}, {226, 141, 120, 77}};

// Layout units to paper units. Converting a box twice would shrink and shift it a second time.
Box OnPaper(const Box& b) {
  return {kPaperLeft + b.left * kPaperScale, kPaperTop + b.top * kPaperScale, b.width * kPaperScale,
          b.height * kPaperScale};
}

// Width and height of a JPEG picture, from its frame header.
std::optional<std::pair<int, int>> JpegSize(std::span<const uint8_t> bytes) {
  // A JPEG starts with the bytes FF D8; the segments follow from offset 2.
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    // A marker may be preceded by extra FF fill bytes; step over them one at a time.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // The length is big-endian and counts its own two bytes but not the marker. A segment at
    // offset 2 with length bytes 00 10 is 16 long, so the next one starts at 2 + 2 + 16 = 20.
    const size_t length = (static_cast<size_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    // The codes C0 to CF are frame headers except C4, C8 and CC, which lie in the same range but
    // carry no picture size.
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      // Marker 2, length 2, sample precision 1, height 2, width 2: nine bytes are needed. Height
      // comes before width.
      if (at + 9 > bytes.size()) return std::nullopt;
      const int height = (bytes[at + 5] << 8) | bytes[at + 6];
      const int width = (bytes[at + 7] << 8) | bytes[at + 8];
      // A zero side is refused because FittedInCell divides by both.
      if (width <= 0 || height <= 0) return std::nullopt;
      return std::pair{width, height};
    }
    // A length below 2 cannot even cover its own field, so the data is malformed and the walk
    // ends.
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

// The rectangle a picture of that size takes in a cell once turned a quarter (its width along
// the cell's height): as large as fits, its proportions kept, centred. An unknown size fills
// the cell.
Box FittedInCell(plat::Vector2 cell, std::optional<std::pair<int, int>> size) {
  const float cw = CadeauPdfPhotos::kCellWidth;
  const float ch = CadeauPdfPhotos::kCellHeight;
  if (!size) return {cell.x, cell.y, cw, ch};
  const float along = static_cast<float>(size->first);   // runs along the cell's height
  const float across = static_cast<float>(size->second);  // runs along the cell's width
  // The picture's width is measured against the cell's height because it is turned. In a cell of
  // 200 by 290, a picture of 580 by 200 gets min(290/580, 200/200) = 0.5, so it takes 100 by 290
  // and is moved in by 50 on the left.
  const float scale = std::min(ch / along, cw / across);
  const float w = across * scale;
  const float h = along * scale;
  return {cell.x + (cw - w) / 2, cell.y + (ch - h) / 2, w, h};
}

}  // namespace

// Cells count from 1: cell 5 is {198, 579}. A number out of range gives {0, 0}, which is also the
// corner of cell 2, so the caller cannot tell the two apart.
plat::Vector2 CadeauPdfPhotos::GetPositionSelonOrdre(int cell) {
  if (cell < 1 || cell > 16) return {0, 0};
  return kCells[cell - 1];
}

std::string CadeauPdfPhotos::FileNameFor(GameWorldID world, int32_t userId) {
  return AlbumPhotoUtils::GetPhotoBookName(world, userId);
}

void CadeauPdfPhotos::Awake() {
  _OnAskForShare = SOManager::Channel<BoolGameEvent>("OnAskForShare");
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
}

void CadeauPdfPhotos::OnEnable() {
  if (_OnAskForShare) _OnAskForShare->AddHandler(this, "CadeauPdfPhotos", [this](const bool& ok) { OnAskForShare(ok); });
  PreferencesManagerBase* store = PreferencesManagerBase::Instance();
  // World, profile, list and caption language are read again at each showing, as they may have
  // changed since the last one.
  _currentGameWorldID = VideoWorld::CurrentOrFirst();
  _listeSavePhotos = store != nullptr ? store->GetPhotoListForWorld(_currentGameWorldID) : nullptr;
  _fileName = FileNameFor(_currentGameWorldID, store != nullptr ? store->currentUserId : 0);
  _filePath = FileManager::Instance()->defaultPath();
  _captionLanguage.clear();
  if (store != nullptr) {
    if (auto order = store->GetLanguageOrderForName(0); order && !order->empty()) _captionLanguage = order->front();
  }
  _isBookReady = false;
  _isWaitingForCreation = false;
  const std::string book = _filePath + _fileName;
  // The album has changed since the book was made, so the old book is removed before the test
  // below could offer it.
  if (store != nullptr && store->GetIsAlbumPhotoModifiedForWorld(_currentGameWorldID) && Exists(book)) {
    std::error_code ec;
    fs::remove(book, ec);
    if (ec) plat::Log::Warning("Erreur: suppression impossible : " + book);
  }
  _isAlbumEmpty = !_listeSavePhotos || _listeSavePhotos->empty();
  // Tested before the empty album: a book still on disk is offered without looking at the list.
  if (Exists(book)) {
    _isBookReady = true;
    ShowColumns(false, true);
    return;
  }
  if (_isAlbumEmpty) {
    // Nothing to make a book of: the page offers none.
    plat::Log::Info("Remarque: album vide, pas de livre photo pour " + std::string(ToString(_currentGameWorldID)));
    ShowColumns(false, false);
    return;
  }
  ShowColumns(true, false);
  _creationRoutine = StartRoutine(GeneratePDF());
}

// Catches the end of a creation: the waiting flag stays up while the routine runs, and the first
// update after it swaps the columns once. If the book could not be saved, both columns are hidden.
void CadeauPdfPhotos::Update() {
  if (_isCreationEncours) {
    _isWaitingForCreation = true;
  } else if (_isWaitingForCreation) {
    _isWaitingForCreation = false;
    ShowColumns(false, _isBookReady);
  }
}

void CadeauPdfPhotos::OnDisable() {
  if (_OnAskForShare) _OnAskForShare->RemoveHandler(this, "CadeauPdfPhotos");
  // A stopped routine never reaches its last lines, so its flags are cleared here by hand. The
  // book is saved only at the very end, so a creation stopped midway leaves the album's changed
  // flag alone and the next showing starts over.
  if (_creationRoutine.IsRunning()) StopRoutine(_creationRoutine);
  _isCreationEncours = false;
  _isWaitingForCreation = false;
  _listeSavePhotos.reset();
}

void CadeauPdfPhotos::ShowColumns(bool creation, bool share) {
  if (_colDroiteCreationGO != nullptr) _colDroiteCreationGO->SetActive(creation);
  if (_colDroitePartageGO != nullptr) _colDroitePartageGO->SetActive(share);
}

void CadeauPdfPhotos::OnBtShareClick() {
  if (_OnAskParentalControl) _OnAskParentalControl->Raise(static_cast<int>(ParentalControlDestination::Share));
}

void CadeauPdfPhotos::OnAskForShare(bool isOk) {
  if (!isOk) return;
  if (!_isBookReady) {
    plat::Log::Warning("Remarque: pas de livre photo à partager");
    return;
  }
  plat::ShareSheet::ShareFile(_filePath + _fileName);
}

void CadeauPdfPhotos::CurrentStatus(const std::string& status) { plat::Log::Info("===Callback===" + status); }

// ---- composition ----

plat::Routine CadeauPdfPhotos::GeneratePDF() {
  _isCreationEncours = true;
  // Raised here as well as in Update, so that a creation that ends before any update has run is
  // still noticed.
  _isWaitingForCreation = true;
  // Own copies of the list and the world, valid across the wait below whatever happens to the
  // members, which OnDisable and OnEnable change.
  const SavePhotoListPtr list = _listeSavePhotos;
  const GameWorldID world = _currentGameWorldID;
  const std::string worldName(ToString(world));
  // The covers are the world's own (drawn at build time), the authored ones without them.
  const std::string couv = _filePath + "pdf_couv_" + worldName + ".png";
  const std::string dos = _filePath + "pdf_dos_" + worldName + ".png";
  const std::string trait = _filePath + "pdf_trait.png";
  // The pictures are drawn from files, so they are written to the data folder once and reused by
  // later books. The covers carry the world's name; the dash is shared by all worlds.
  if (!IsUsableBookPicture(couv)) {
    std::shared_ptr<const plat::Sprite> front = scene_layout::Picture("book_cover_" + worldName);
    SaveSpriteAsPNG(front ? front : _spriteCouvPdf, couv);
  }
  if (!IsUsableBookPicture(dos)) {
    std::shared_ptr<const plat::Sprite> back = scene_layout::Picture("book_back_" + worldName);
    SaveSpriteAsPNG(back ? back : _spriteDosPdf, dos);
  }
  if (!IsUsableBookPicture(trait)) SaveTraitAsPNG(trait);

  // The child's first photos, shown in the front cover's frames.
  std::vector<std::string> coverPhotos;
  // Stops once each frame has a photo. Empty entries, videos and quiz pictures are passed over, so
  // an album without photos leaves the frames as the cover draws them.
  for (size_t i = 0; list && i < list->size() && coverPhotos.size() < std::size(kCoverPhotoWindows); ++i) {
    const SavePhotoPtr& entry = (*list)[i];
    if (!entry || entry->isVide || entry->type != SavePhotoType::Photo) continue;
    const std::string photo = AlbumPhotoUtils::GetPhotoUrl(entry->id, true);
    if (!photo.empty()) coverPhotos.push_back(photo);
  }

  const size_t count = list ? list->size() : 0;
  // Rounded up: at 8 entries a page, 17 entries give (17 + 7) / 8 = 3 pages. Empty entries count
  // too, since they keep their slot.
  const size_t pages = (count + kEntriesPerPage - 1) / kEntriesPerPage;
  InitPdf();
  size_t index = 0;
  for (size_t page = 0; page < pages; ++page) {
    AddPagePdf();
    AddImagePdf(dos, {0, 0}, kCoverWidth, kCoverHeight);
    AddImagePdf(couv, {0, 289}, kCoverWidth, kCoverHeight);
    for (size_t p = 0; p < coverPhotos.size(); ++p) {
      const Box& w = kCoverPhotoWindows[p];
      // The windows are relative to the cover, which is placed at y 289 just above; the two values
      // must change together. The second frame's top is 289 + 141 = 430.
      const Box box = OnPaper({w.left, 289 + w.top, w.width, w.height});
      // Drawn directly because the box is already in paper units, and AddImagePdf would convert it
      // again.
      _pdf.DrawImageFile(coverPhotos[p], box.left, box.top, box.width, box.height);
    }
    for (int k = 1; k <= kEntriesPerPage && index < count; ++k) {
      // The index moves on before the empty test, so an empty entry leaves its slot blank and the
      // following pictures do not shift.
      const SavePhotoPtr entry = (*list)[index++];
      if (!entry || entry->isVide) continue;
      // Slots of the right half turn counter-clockwise, those of the left half clockwise, so
      // each half reads upright once the sheet is folded.
      const auto turn = k > 4 ? plat::PdfDocument::Turn::CounterClockwise : plat::PdfDocument::Turn::Clockwise;
      // Entries take cells 5 onwards: k = 1 gives cell 5 in the left half, k = 5 gives cell 9 in
      // the right half. This matches the turn chosen above, which changes after k = 4.
      const plat::Vector2 cell = GetPositionSelonOrdre(k + 4);
      // Where the picture lands on the paper; a photo, of the cell's proportions, fills it.
      Box picture = OnPaper({cell.x, cell.y, kCellWidth, kCellHeight});
      bool drawn = false;
      if (entry->type == SavePhotoType::Photo) {
        const std::string photo = AlbumPhotoUtils::GetPhotoUrl(entry->id, true);
        if (!photo.empty()) {
          AddImagePdf(photo, cell, kCellWidth, kCellHeight, turn);
          drawn = true;
        }
      } else {
        // Videos are shown by a still. The rest use the quiz picture's key, where id 3 gives
        // "<world>_photoQuiz3_jpg".
        const std::string key = entry->type == SavePhotoType::Video
                                    ? VideoWorld::StillAssetKey(world, entry->externalPhotoID)
                                    : worldName + "_photoQuiz" + std::to_string(entry->externalPhotoID) + "_jpg";
        auto operation = plat::Assets::LoadBytesAsync(key);
        // The page stays open while the routine waits here, so nothing else may draw into _pdf in
        // the meantime.
        co_await operation;
        std::vector<uint8_t> bytes;
        if (operation->Succeeded() && operation->Result()) {
          const auto view = operation->Result()->Bytes();
          // Copied out, because the view belongs to the operation, which is released just below.
          bytes.assign(view.begin(), view.end());
        }
        plat::Assets::Release(operation);
        if (bytes.empty()) {
          // A missing picture costs only its own slot: it stays blank without a caption, and the
          // book goes on.
          plat::Log::Warning("Attention: image introuvable pour le livre photo : " + key);
        } else {
          // A still or a quiz picture keeps its proportions in the cell.
          picture = OnPaper(FittedInCell(cell, JpegSize(bytes)));
          drawn = _pdf.DrawJpegBytes(key, std::move(bytes), picture.left, picture.top, picture.width, picture.height,
                                     turn);
        }
      }
      // The caption follows the box the picture really takes, not the cell. That box is in paper
      // units, so the text size is scaled the same way.
      if (drawn)
        _pdf.DrawCaption(CaptionOf(*entry), _captionLanguage, picture.left, picture.top, picture.width, picture.height,
                         kCaptionSize * kPaperScale, turn);
    }
    // A dashed line between the two halves: 11 dashes, 30 long and 60 apart, from y 260 to the end
    // of the last one at 860 + 30 = 890.
    for (int dash = 0; dash < 11; ++dash) AddImagePdf(trait, {396, 260.0f + 60.0f * dash}, 1, 30);
    EndPagePdf();
  }
  const bool saved = SavePdf();
  // There is no wait between these two assignments, so Update does not see the creation ended with
  // the readiness still unset.
  _isCreationEncours = false;
  _isBookReady = saved;
  // A failed book keeps the album's changed flag, so the next visit composes it again.
  if (saved) {
    if (PreferencesManagerBase* store = PreferencesManagerBase::Instance()) store->SetIsAlbumPhotoModifiedForWorld(world, false);
  }
}

// Gives an empty text when the entry names no animal, the profile has no name order, or the table
// lacks the key. The name is asked for in the caption language, not the interface's.
std::string CadeauPdfPhotos::CaptionOf(const SavePhoto& entry) const {
  if (entry.mainCible == CibleDefinitionID::None || _captionLanguage.empty()) return {};
  LocalizationManager* names = LocalizationManager::Instance();
  const std::string table = names != nullptr ? names->GetNameTableName() : std::string("Name_strings");
  const std::string key(ToString(entry.mainCible));
  if (!plat::Localization::HasString(table, key)) return {};
  return plat::Localization::GetString(table, key, _captionLanguage);
}

void CadeauPdfPhotos::InitPdf() {
  CurrentStatus(_pdf.Create() ? "document créé" : "échec de la création du document");
}

void CadeauPdfPhotos::AddPagePdf() { _pdf.AddPage(kPaperWidth, kPaperHeight); }

void CadeauPdfPhotos::AddImagePdf(const std::string& path, plat::Vector2 position, float w, float h,
                                  plat::PdfDocument::Turn turn) {
  // Takes layout units and converts them here. The position is cut to whole units first (433.7
  // becomes 433), while width and height keep their fractions.
  const Box box = OnPaper({static_cast<float>(static_cast<int>(position.x)),
                           static_cast<float>(static_cast<int>(position.y)), w, h});
  _pdf.DrawImageFile(path, box.left, box.top, box.width, box.height, turn);
}

void CadeauPdfPhotos::EndPagePdf() { _pdf.EndPage(); }

bool CadeauPdfPhotos::SavePdf() {
  const bool ok = _pdf.Save(_filePath, _fileName);
  // The error text is read before the Create below starts a new document.
  CurrentStatus(ok ? "document enregistré : " + _filePath + _fileName : "échec de l'enregistrement : " + _pdf.LastError());
  _pdf.Create();  // drops the pictures held for the document
  return ok;
}

bool CadeauPdfPhotos::SaveSpriteAsPNG(const std::shared_ptr<const plat::Sprite>& sprite, const std::string& path) {
  plat::Image picture;
  if (sprite && !sprite->Empty()) {
    const plat::RectInt& r = sprite->TextureRect();
    const plat::Texture* texture = sprite->GetTexture();
    std::vector<plat::Color32> pixels;
    pixels.reserve(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    // A sprite may be just one rectangle of a larger texture, so its pixels are copied out one by
    // one, offset by the rectangle's corner.
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) pixels.push_back(texture->GetPixel(r.x + x, r.y + y));
    picture = plat::Image::FromPixels32(r.width, r.height, pixels);
  } else {
    // No authored cover: a plain light page of the cover's size.
    const int w = static_cast<int>(kCoverWidth), h = static_cast<int>(kCoverHeight);
    std::vector<plat::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), plat::Color32{246, 238, 214, 255});
    picture = plat::Image::FromPixels32(w, h, pixels);
  }
  if (!plat::ImageFile::SavePng(picture, path)) {
    plat::Log::Warning("Erreur: image du livre non écrite : " + path);
    return false;
  }
  plat::Log::Info("Sprite sauvegardé en PNG : " + path);
  return true;
}

bool CadeauPdfPhotos::SaveTraitAsPNG(const std::string& path) {
  // One flat grey, so the square can be stretched to the 1 by 30 dash without any visible
  // distortion.
  std::vector<plat::Color32> pixels(50 * 50, plat::Color32{175, 175, 175, 255});
  if (!plat::ImageFile::SavePng(plat::Image::FromPixels32(50, 50, pixels), path)) {
    plat::Log::Warning("Erreur: image du livre non écrite : " + path);
    return false;
  }
  return true;
}

// ---- building ----

CadeauPdfPhotos* CadeauPdfPhotos::BuildGiftPage(plat::Object* parent) {
  plat::Object* root = plat::Object::Create("CadeauPdfPhotos", parent);
  root->SetActive(false);
  Rect(root)->SetSizeDelta({800, 600});
  plat::Object* creation = plat::Object::Create("ColDroiteCreation", root);
  Rect(creation)->SetSizeDelta({400, 120});
  auto* text = creation->AddComponent<plat::TextLabel>();
  // Stands in the creation column for as long as the book is being composed.
  text->text = "...";
  text->align = plat::TextAlign::Center;
  plat::Object* share = plat::Object::Create("ColDroitePartage", root);
  Rect(share)->SetSizeDelta({200, 200});
  auto* icon = share->AddComponent<plat::UiImage>();
  icon->sprite = scene_layout::Picture("bt_share");
  auto* button = share->AddComponent<plat::Button>();
  CadeauPdfPhotos* page = root->AddComponentWith<CadeauPdfPhotos>([&](CadeauPdfPhotos& c) {
    c._colDroiteCreationGO = creation;
    c._colDroitePartageGO = share;
  });
  // Looked up at each click, so a click after the page is gone does nothing.
  plat::Ref<CadeauPdfPhotos> ref = page->RefAs<CadeauPdfPhotos>();
  button->onClick.Add(page, [ref] {
    if (CadeauPdfPhotos* p = ref.Get()) p->OnBtShareClick();
  });
  // Both columns start hidden, and OnEnable decides between them; for an empty album without a
  // book they stay so.
  creation->SetActive(false);
  share->SetActive(false);
  return page;
}
