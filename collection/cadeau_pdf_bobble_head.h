#pragma once
// CadeauPdfBobbleHead: the card album's gift page: downloads the current world's ready-made
// card book (a PDF) from the content server, shows the download's progress, keeps the book in
// the data folder and offers it to share once the parental gate is passed. Depends on the
// event channels, the run state (current world), the preference store (content-server
// addresses), FileDownloader, localisation and the share sheet.
//
// The book is kept as "<world>_cardBook_<lang>.pdf", <lang> being the locale sent in the
// request (so a book is never shown in another language than the one it was asked in); without
// one, the first name language of the active profile. The album scene reaches it by building
// it under its gift page (BuildGiftPage) and showing that page; the buttons are bound to
// OnBtDownloadClick and OnBtShareClick. A failed
// download shows its error in red and the download button again, so it can be retried.
//
// The book is fetched beside its file ("<file>.download", at most kMaxBookBytes) and kept only
// when it is a readable PDF (plat::PdfFileCheck); anything else is discarded, shown as an error
// and offered again. A kept file that is no readable PDF is discarded when the page shows.

#include <cstdint>
#include <memory>
#include <string>

#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "profiles/file_downloader.h"

namespace plat {
class Object;
class TextLabel;
}  // namespace plat

class CadeauPdfBobbleHead : public plat::Component {
 public:
  // A localised text: the table and key of its string.
  struct LocalizedStringSource {
    std::string table = "Interface_strings";
    std::string key;  // empty: the plain "{n} %"
  };

  // ---- authored fields ----
  plat::Object* _colDroiteTelechargementGO = nullptr;
  plat::Object* _colDroitePartageGO = nullptr;
  plat::Object* _btDownloadGO = nullptr;
  plat::TextLabel* _strTelechargementEncours = nullptr;
  LocalizedStringSource _localizedStringEventDownload;

  static constexpr char kDefaultProgress[] = "{n} %";
  // The largest card book kept.
  static constexpr std::int64_t kMaxBookBytes = 32LL << 20;

  // "<world>_cardBook_<lang>.pdf".
  static std::string FileNameFor(GameWorldID world, const std::string& language);
  // The value of "lang=" in an address's query, or empty.
  static std::string LanguageOfRequest(const std::string& url);
  // The address with its query's "lang=" set to `language` (added when it has none).
  static std::string WithLanguage(const std::string& url, const std::string& language);

  // ---- bound to the page's buttons and the gate ----
  void OnBtDownloadClick();
  // Asks the parental gate for a share ("OnAskParentalControl" with Share).
  void OnBtShareClick();
  // The gate's answer: a passed gate hands the downloaded book to the share sheet.
  void OnAskForShare(bool isOk);

  // ---- building ----
  // A gift page under `parent` (inactive until the album shows it): the download column with
  // its button (OnBtDownloadClick) and progress text, the share column with its button
  // (OnBtShareClick).
  static CadeauPdfBobbleHead* BuildGiftPage(plat::Object* parent);

  // ---- state readers ----
  bool IsDownloading() const { return _isDownloading; }
  bool IsBookReady() const;
  const std::string& FileURL() const { return _fileURL; }
  const std::string& FilePath() const { return _filePath; }
  const std::string& FileName() const { return _fileName; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowColumns(bool download, bool share);
  std::string StagingPath() const { return _filePath + ".download"; }
  // True when the file is a readable PDF; otherwise removes it, logs and keeps why in _refusal.
  bool DiscardUnlessReadable(const std::string& path);

  std::string _fileName;
  std::string _filePath;
  std::string _fileURL;
  std::string _localizedString;
  std::unique_ptr<FileDownloader> _downloader;
  plat::RoutineHandle _downloadRoutine;
  bool _isDownloading = false;
  std::string _refusal;
  std::shared_ptr<BoolGameEvent> _OnAskForShare;
  std::shared_ptr<IntGameEvent> _OnAskParentalControl;
};
