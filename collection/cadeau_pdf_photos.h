#pragma once
// CadeauPdfPhotos: the photo album's gift page: composes the current world's album as a PDF
// booklet (twelve entries a sheet between a back and a front cover, with a fold line and each
// entry's animal named on it) and offers it to share once the parental gate is passed. Depends
// on the event channels, the run state (current world), the preference store (album list and
// its changed flag), the profile's photo files, the addressable content (video stills and quiz
// pictures), the image codecs, the PDF composer (platform/pdf) and the share sheet.
//
// The album scene reaches it by building it under its gift page (BuildGiftPage) and showing
// that page: composition starts by itself when it is enabled, and the share button is bound to
// OnBtShareClick. IsBookReady tells whether there is a book to
// share; IsAlbumEmpty that the album has nothing to make a book of (the page then offers none).

#include <memory>
#include <string>

#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/pdf/pdf_document.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"
#include "profiles/save_photo.h"

namespace plat {
class Object;
}  // namespace plat

class CadeauPdfPhotos : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Object* _colDroiteCreationGO = nullptr;
  plat::Object* _colDroitePartageGO = nullptr;
  std::shared_ptr<const plat::Sprite> _spriteCouvPdf;
  std::shared_ptr<const plat::Sprite> _spriteDosPdf;

  // ---- page layout (composer units, origin at the top left) ----
  static constexpr float kPageWidth = 792;
  static constexpr float kPageHeight = 1120;
  static constexpr float kCoverWidth = 360;
  static constexpr float kCoverHeight = 252;
  static constexpr float kCellWidth = 162;
  static constexpr float kCellHeight = 252;
  static constexpr int kEntriesPerPage = 12;
  static constexpr float kCaptionSize = 9;
  // The paper the layout is printed on: A4 in points. The layout above is scaled by the same
  // factor both ways to fit it and centred, so that a parent prints it at 100 %.
  static constexpr float kPaperWidth = 595;
  static constexpr float kPaperHeight = 842;

  // The cell table: cell 1 to 16 gives its left and top; any other number gives (0, 0).
  static plat::Vector2 GetPositionSelonOrdre(int cell);
  // "<world>_photoBook_user<id>.pdf".
  static std::string FileNameFor(GameWorldID world, int32_t userId);

  // ---- bound to the page's button and the gate ----
  // Asks the parental gate for a share ("OnAskParentalControl" with Share).
  void OnBtShareClick();
  // The gate's answer: a passed gate hands the finished book to the share sheet.
  void OnAskForShare(bool isOk);

  // ---- composer ----
  // The composer's status line: logs "===Callback===" followed by the text.
  void CurrentStatus(const std::string& status);

  // ---- building ----
  // A gift page under `parent` (inactive until the album shows it): the creation column with
  // its text, the share column with its button bound to OnBtShareClick, and the covers.
  static CadeauPdfPhotos* BuildGiftPage(plat::Object* parent);

  // ---- state readers ----
  bool IsCreationEncours() const { return _isCreationEncours; }
  bool IsBookReady() const { return _isBookReady; }
  bool IsAlbumEmpty() const { return _isAlbumEmpty; }
  const std::string& FilePath() const { return _filePath; }
  const std::string& FileName() const { return _fileName; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  plat::Routine GeneratePDF();
  void InitPdf();
  void AddPagePdf();
  void AddImagePdf(const std::string& path, plat::Vector2 position, float w, float h,
                   plat::PdfDocument::Turn turn = plat::PdfDocument::Turn::None);
  void EndPagePdf();
  bool SavePdf();
  // Writes the sprite's rectangle as a PNG picture (a plain cover when there is no sprite).
  bool SaveSpriteAsPNG(const std::shared_ptr<const plat::Sprite>& sprite, const std::string& path);
  // One dash of the fold line: 50 x 50 opaque grey (175, 175, 175) as PNG.
  static bool SaveTraitAsPNG(const std::string& path);
  void ShowColumns(bool creation, bool share);
  std::string CaptionOf(const SavePhoto& entry) const;

  std::string _fileName;
  std::string _filePath;
  GameWorldID _currentGameWorldID = GameWorldID::farm;
  SavePhotoListPtr _listeSavePhotos;
  std::string _captionLanguage;
  bool _isWaitingForCreation = false;
  bool _isCreationEncours = false;
  bool _isBookReady = false;
  bool _isAlbumEmpty = false;
  plat::PdfDocument _pdf;
  plat::RoutineHandle _creationRoutine;
  std::shared_ptr<BoolGameEvent> _OnAskForShare;
  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
};
