/*
 * Fetches one PDF for the current world and hands it on for sharing. Awake fixes the address,
 * language and file path once; each showing of the page then checks the kept file and picks the
 * download or the share column. A click starts a routine that writes to the staging path, and
 * Update polls it, prints the progress and, once the file has passed the PDF check, renames it
 * into place. Sharing takes two steps over event channels: the click raises a request to the
 * parental gate, and the answer comes back through OnAskForShare, heard only while the page is
 * enabled.
 */
#include "collection/cadeau_pdf_bobble_head.h"

#include <filesystem>

#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/pdf/pdf_file_check.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager_base.h"
#include "services/gate/parental_control_destination.h"

namespace {

namespace fs = std::filesystem;

using scene_layout::Rect;

}  // namespace

// The language goes in unchanged, and an empty one leaves "_cardBook_.pdf" at the end. A kept book
// is found again by this name alone, so a changed pattern would no longer find the books already
// on the device.
std::string CadeauPdfBobbleHead::FileNameFor(GameWorldID world, const std::string& language) {
  return std::string(ToString(world)) + "_cardBook_" + language + ".pdf";
}

// Steps through the parameters after the first '?', testing each at its first character, so
// "xlang=fr" does not match. For "url.php?action=a&lang=fr" it tests "action=a", jumps past the
// '&', and returns "fr". The value is returned as written, with no percent-decoding.
std::string CadeauPdfBobbleHead::LanguageOfRequest(const std::string& url) {
  const size_t query = url.find('?');
  if (query == std::string::npos) return {};
  size_t at = query + 1;
  while (at < url.size()) {
    size_t end = url.find('&', at);
    if (end == std::string::npos) end = url.size();
    // The 5 is the length of "lang=". A tail shorter than that simply compares unequal, since
    // compare stops at the string's end.
    if (url.compare(at, 5, "lang=") == 0) return url.substr(at + 5, end - at - 5);
    at = end + 1;
  }
  return {};
}

// Same walk as LanguageOfRequest, but it rebuilds the address around the first match:
// "u?lang=en&x=1" with "fr" becomes "u?lang=fr&x=1". Later parameters keep their place.
std::string CadeauPdfBobbleHead::WithLanguage(const std::string& url, const std::string& language) {
  const size_t query = url.find('?');
  if (query == std::string::npos) return url + "?lang=" + language;
  size_t at = query + 1;
  while (at < url.size()) {
    size_t end = url.find('&', at);
    if (end == std::string::npos) end = url.size();
    if (url.compare(at, 5, "lang=") == 0) return url.substr(0, at + 5) + language + url.substr(end);
    at = end + 1;
  }
  // There is a query without "lang=". The '&' is left out when the address already ends in a
  // separator: "u?" gives "u?lang=fr", "u?x=1" gives "u?x=1&lang=fr". The string holds at least
  // the '?', so back() is defined.
  return url + (url.back() == '?' || url.back() == '&' ? "" : "&") + "lang=" + language;
}

void CadeauPdfBobbleHead::Awake() {
  _OnAskForShare = SOManager::Channel<BoolGameEvent>("OnAskForShare");
  _OnAskParentalControl = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  // World and language are read once, here; the page keeps the same address and file for its whole
  // life.
  const GameWorldID world = VideoWorld::CurrentOrFirst();
  const std::string worldName(ToString(world));
  _fileURL = PreferencesManagerBase::BuildDynamicURL("url.php?action=getCardBook&module=" + worldName);
  // The book holds the cards' names in the profile's first name language: the server is asked
  // for that language, and the file is kept under it. Without a name order, the request's own
  // language (the instruction locale's) names both.
  std::string language;
  if (PreferencesManagerBase* store = PreferencesManagerBase::Instance()) {
    if (auto order = store->GetLanguageOrderForName(0); order && !order->empty()) language = order->front();
  }
  if (language.empty()) language = LanguageOfRequest(_fileURL);
  else _fileURL = WithLanguage(_fileURL, language);
  _fileName = FileNameFor(world, language);
  _filePath = FileManager::Instance()->defaultPath() + _fileName;
  plat::Log::Info("Livre des cartes : " + _fileURL + " -> " + _filePath);
}

void CadeauPdfBobbleHead::Start() {
  const auto& source = _localizedStringEventDownload;
  // The key is looked up before it is fetched, so an unset or unknown key falls back to the plain
  // percentage text.
  _localizedString = !source.key.empty() && plat::Localization::HasString(source.table, source.key)
                         ? plat::Localization::GetString(source.table, source.key)
                         : std::string(kDefaultProgress);
}

// False during a download even if a file is there. The error_code form makes an unreachable path
// count as no book instead of throwing.
bool CadeauPdfBobbleHead::IsBookReady() const {
  std::error_code ec;
  return !_isDownloading && fs::is_regular_file(_filePath, ec);
}

// _refusal is written only on a refusal, so it is meaningful only right after a false result,
// which is when Update reads it.
bool CadeauPdfBobbleHead::DiscardUnlessReadable(const std::string& path) {
  const plat::PdfFileCheck::Result check = plat::PdfFileCheck::Check(path, kMaxBookBytes);
  if (check.ok) return true;
  plat::Log::Warning("Attention: livre des cartes refusé (" + check.why + ") : " + path);
  std::error_code ec;
  fs::remove(path, ec);
  _refusal = check.why;
  return false;
}

void CadeauPdfBobbleHead::OnEnable() {
  // A book kept earlier that is no readable PDF is no book: it goes, and the download is offered.
  std::error_code ec;
  // Must come before IsBookReady below, which tests only that a file exists, not that it can be
  // read.
  if (!_isDownloading && fs::exists(_filePath, ec)) DiscardUnlessReadable(_filePath);
  if (_OnAskForShare)
    _OnAskForShare->AddHandler(this, "CadeauPdfBobbleHead", [this](const bool& ok) { OnAskForShare(ok); });
  if (_isDownloading && !_downloadRoutine.IsRunning()) {
    // The page was left during a download, which stopped with it: the child may start again.
    _isDownloading = false;
    _downloader.reset();
    if (_btDownloadGO != nullptr) _btDownloadGO->SetActive(true);
  }
  const bool ready = IsBookReady();
  if (!_isDownloading) ShowColumns(!ready, ready);
  // Also hides the red error text that a failed try in an earlier visit may have left.
  if (_strTelechargementEncours != nullptr) _strTelechargementEncours->GetObject().SetActive(_isDownloading);
}

// The download is not handled here: OnEnable notices on the next showing that its routine no
// longer runs, and resets the state.
void CadeauPdfBobbleHead::OnDisable() {
  if (_OnAskForShare) _OnAskForShare->RemoveHandler(this, "CadeauPdfBobbleHead");
}

void CadeauPdfBobbleHead::ShowColumns(bool download, bool share) {
  if (_colDroiteTelechargementGO != nullptr) _colDroiteTelechargementGO->SetActive(download);
  if (_colDroitePartageGO != nullptr) _colDroitePartageGO->SetActive(share);
}

void CadeauPdfBobbleHead::OnBtDownloadClick() {
  // A second click during a download would replace the downloader whose routine is still at work.
  if (_isDownloading) return;
  if (_btDownloadGO != nullptr) _btDownloadGO->SetActive(false);
  if (_strTelechargementEncours != nullptr) {
    // Back to white, because a failed try leaves the text red.
    _strTelechargementEncours->color = {1, 1, 1, 1};
    _strTelechargementEncours->text = plat::Localization::Format(_localizedString, 0);
    _strTelechargementEncours->GetObject().SetActive(true);
  }
  // A new downloader for each try, so no error or progress carries over from the last one. It is a
  // member because Update reads it while the routine runs, and its size limit must be set before
  // the routine starts.
  _downloader = std::make_unique<FileDownloader>();
  _downloader->limits.maxFileBytes = kMaxBookBytes;
  _downloadRoutine = StartRoutine(_downloader->DownloadAndSaveFile(_fileURL, StagingPath()));
  _isDownloading = true;
}

void CadeauPdfBobbleHead::Update() {
  if (!_isDownloading || !_downloader) return;
  if (_strTelechargementEncours != nullptr)
    _strTelechargementEncours->text = plat::Localization::Format(_localizedString, _downloader->downloadProgress);
  // Both must have ended: only then are the error text and the staged file final.
  if (_downloader->isDownloading || _downloadRoutine.IsRunning()) return;
  _isDownloading = false;
  // The book takes its place only once it is known to be a readable PDF.
  std::string error = _downloader->strError;
  // The file is checked only when the transfer itself reported no error; otherwise the transfer's
  // own message is the one shown.
  if (error.empty() && !DiscardUnlessReadable(StagingPath())) error = _refusal;
  if (error.empty()) {
    std::error_code ec;
    // The staging file lies in the same folder as the book, so a rename is enough and no
    // half-written book appears under the final name.
    fs::rename(StagingPath(), _filePath, ec);
    if (ec) {
      // The message is built first, because the remove below reuses ec and would overwrite the
      // reason.
      error = "cannot keep " + _filePath + ": " + ec.message();
      fs::remove(StagingPath(), ec);
    }
  }
  if (!error.empty()) {
    if (_strTelechargementEncours != nullptr) {
      _strTelechargementEncours->text = "Error: " + error;
      _strTelechargementEncours->color = {1, 0, 0, 1};
    }
    // The child may try again in the same visit.
    if (_btDownloadGO != nullptr) _btDownloadGO->SetActive(true);
    // The download column stays up, since it holds both the error text and the button.
    return;
  }
  ShowColumns(false, true);
}

void CadeauPdfBobbleHead::OnBtShareClick() {
  if (_OnAskParentalControl) _OnAskParentalControl->Raise(static_cast<int>(ParentalControlDestination::Share));
}

void CadeauPdfBobbleHead::OnAskForShare(bool isOk) {
  if (!isOk) return;
  // The gate's answer arrives on a shared channel, so the book is looked for again at that moment.
  if (!IsBookReady()) {
    plat::Log::Warning("Remarque: pas de livre des cartes à partager : " + _filePath);
    return;
  }
  plat::ShareSheet::ShareFile(_filePath);
}

// ---- building ----

CadeauPdfBobbleHead* CadeauPdfBobbleHead::BuildGiftPage(plat::Object* parent) {
  plat::Object* root = plat::Object::Create("CadeauPdfBobbleHead", parent);
  root->SetActive(false);
  Rect(root)->SetSizeDelta({800, 600});
  plat::Object* column = plat::Object::Create("ColDroiteTelechargement", root);
  Rect(column)->SetSizeDelta({400, 400});
  plat::Object* download = plat::Object::Create("BtDownload", column);
  Rect(download)->SetSizeDelta({200, 200});
  download->AddComponent<plat::UiImage>()->sprite = scene_layout::Picture("bt_play");
  auto* downloadButton = download->AddComponent<plat::Button>();
  plat::Object* progress = plat::Object::Create("StrTelechargementEncours", column);
  Rect(progress)->SetSizeDelta({400, 80});
  auto* label = progress->AddComponent<plat::TextLabel>();
  label->align = plat::TextAlign::Center;
  plat::Object* share = plat::Object::Create("ColDroitePartage", root);
  Rect(share)->SetSizeDelta({200, 200});
  share->AddComponent<plat::UiImage>()->sprite = scene_layout::Picture("bt_share");
  auto* shareButton = share->AddComponent<plat::Button>();
  // The parts are handed over in the initialiser, so the component has its fields before its first
  // use.
  CadeauPdfBobbleHead* page = root->AddComponentWith<CadeauPdfBobbleHead>([&](CadeauPdfBobbleHead& c) {
    c._colDroiteTelechargementGO = column;
    c._colDroitePartageGO = share;
    c._btDownloadGO = download;
    c._strTelechargementEncours = label;
  });
  // The click handlers hold a reference that is looked up at each click, not a raw pointer, so a
  // click after the page is gone does nothing.
  plat::Ref<CadeauPdfBobbleHead> ref = page->RefAs<CadeauPdfBobbleHead>();
  downloadButton->onClick.Add(page, [ref] {
    if (CadeauPdfBobbleHead* p = ref.Get()) p->OnBtDownloadClick();
  });
  shareButton->onClick.Add(page, [ref] {
    if (CadeauPdfBobbleHead* p = ref.Get()) p->OnBtShareClick();
  });
  // Both start hidden; OnEnable chooses what to show.
  progress->SetActive(false);
  share->SetActive(false);
  return page;
}
