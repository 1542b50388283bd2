// The card book's gift page against the local content server: the address and the file name
// per requested language, a download that ends on the share column and a PDF, a missing book
// (404) and a stalled server shown in red with the button back for a retry in the same visit,
// a download stopped by leaving the page offered again, sharing only a book that is there
// once the gate is passed, and anything but a readable PDF within the cap discarded and offered
// again, whether just downloaded or kept from before.

#include "collection/cadeau_pdf_bobble_head.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "platform/net/http.h"
#include "platform/net/http_client.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "profiles/file_manager.h"
#include "tests/collection/book_testing.h"
#include "tests/collection/video_fixture.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The fixture wires the page by hand to four bare objects instead of its built layout, so a test
// can read the column, button and label states directly. The server addresses and the download
// limits are static, shared by the whole test process. They are copied in SetUp and put back in
// TearDown, otherwise one test's dead port or short timeout would carry over into the next.
class CadeauPdfBobbleHeadTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    plat::ShareSheet::ClearShared();
    // The order matters: TearDown restores these by index, 0 for domainURL, 1 for localDomainURL
    // and 2 for pathURL.
    _saved = {PreferencesManager::domainURL, PreferencesManager::localDomainURL, PreferencesManager::pathURL};
    _savedLimits = plat::Http::DownloadLimits();
    PreferencesManager::pathURL = "/books/";
  }
  void TearDown() override {
    PreferencesManager::domainURL = _saved[0];
    PreferencesManager::localDomainURL = _saved[1];
    PreferencesManager::pathURL = _saved[2];
    plat::Http::DownloadLimits() = _savedLimits;
    VideoFixture::TearDown();
  }

  // Each call overwrites the fixture's pointers, so a test that opens a second page destroys the
  // first root beforehand while it can still reach it.
  CadeauPdfBobbleHead* OpenPage() {
    root = plat::Object::Create("CadeauPdfBobbleHead");
    // The root stays inactive until the four references are set, so the page is first activated
    // with all of them in place.
    root->SetActive(false);
    column = plat::Object::Create("ColTelechargement", root);
    share = plat::Object::Create("ColPartage", root);
    button = plat::Object::Create("BtDownload", column);
    label = plat::Object::Create("Progress", column)->AddComponent<plat::TextLabel>();
    page = root->AddComponentWith<CadeauPdfBobbleHead>([&](CadeauPdfBobbleHead& c) {
      c._colDroiteTelechargementGO = column;
      c._colDroitePartageGO = share;
      c._btDownloadGO = button;
      c._strTelechargementEncours = label;
    });
    root->SetActive(true);
    Step(2);
    return page;
  }
  // The server both builds (release and debug) ask.
  static void UseServer(const std::string& base) {
    PreferencesManager::domainURL = base;
    PreferencesManager::localDomainURL = base;
  }
  // Clicks and then runs the download to its end, whether success or error; the caller checks
  // which. The transfer uses real sockets while the page advances on stepped frames, so each turn
  // waits briefly for network activity and then steps one frame. The 30 second limit is real time,
  // so a hung transfer fails the test instead of blocking it.
  void Download() {
    page->OnBtDownloadClick();
    // Checked before any frame is stepped: the click itself has to hide the button and show the
    // progress label.
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(label->GetObject().ActiveSelf());
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (page->IsDownloading() && std::chrono::steady_clock::now() < guard) {
      if (plat::HttpClient* client = plat::Http::Client()) client->WaitForActivity(20);
      Step(1);
    }
    ASSERT_FALSE(page->IsDownloading());
  }

  plat::Object* root = nullptr;
  plat::Object* column = nullptr;
  plat::Object* share = nullptr;
  plat::Object* button = nullptr;
  plat::TextLabel* label = nullptr;
  CadeauPdfBobbleHead* page = nullptr;
  std::vector<std::string> _saved;
  plat::HttpOptions _savedLimits;
};

TEST_F(CadeauPdfBobbleHeadTest, LanguageOfTheRequestNamesTheFile) {
  EXPECT_EQ(CadeauPdfBobbleHead::LanguageOfRequest("http://h/url.php?action=getCardBook&module=dino&package=p&lang=fr&pf=android"), "fr");
  EXPECT_EQ(CadeauPdfBobbleHead::LanguageOfRequest("http://h/url.php?lang=zh-Hans"), "zh-Hans");
  // The name "slang" ends in "lang", so a plain search for "lang=" would wrongly give "ru"; the
  // parameter name must match as a whole.
  EXPECT_EQ(CadeauPdfBobbleHead::LanguageOfRequest("http://h/url.php?action=x&slang=ru"), "");
  EXPECT_EQ(CadeauPdfBobbleHead::LanguageOfRequest("http://h/page"), "");
  EXPECT_EQ(CadeauPdfBobbleHead::FileNameFor(GameWorldID::dino, "ko"), "dino_cardBook_ko.pdf");

  struct Address {
    const char* url;
    const char* language;
    const char* with;
  };
  // The four addresses cover a value replaced in the middle with the rest kept, a value replaced
  // at the end, a parameter added with "&" to an existing query, and one added with "?" where
  // there is no query.
  for (const Address& a : {Address{"http://h/url.php?action=x&lang=fr&pf=android", "ja", "http://h/url.php?action=x&lang=ja&pf=android"},
                           Address{"http://h/url.php?lang=fr", "zh-Hans", "http://h/url.php?lang=zh-Hans"},
                           Address{"http://h/url.php?action=x", "de", "http://h/url.php?action=x&lang=de"},
                           Address{"http://h/page", "ko", "http://h/page?lang=ko"}})
    EXPECT_EQ(CadeauPdfBobbleHead::WithLanguage(a.url, a.language), a.with);

  // The book comes in the profile's first name language, whatever the instruction locale, and
  // two first name languages keep two books.
  UseServer("http://127.0.0.1:9");
  struct Case {
    const char* locale;
    std::vector<std::string> names;
    const char* file;
  };
  std::vector<std::string> names;
  // In each case the locale differs from the first name language, so the two cannot be confused.
  // The locale is second in the name order in the first and third cases and absent from it in the
  // second.
  for (const Case& c : {Case{"fr", {"de", "fr"}, "dino_cardBook_de.pdf"}, Case{"fr", {"ja", "en"}, "dino_cardBook_ja.pdf"},
                        Case{"de", {"fr", "de"}, "dino_cardBook_fr.pdf"}}) {
    SCOPED_TRACE(c.file);
    plat::Localization::SetSelectedLocale(c.locale);
    store->SetLanguageOrderForNameForUserId(user, c.names);
    OpenPage();
    EXPECT_NE(page->FileURL().find("url.php?action=getCardBook&module=dino"), std::string::npos) << page->FileURL();
    // The "&" on both sides pins the whole value, so a longer code that merely starts with the
    // same letters would not match.
    EXPECT_NE(page->FileURL().find("&lang=" + c.names.front() + "&"), std::string::npos) << page->FileURL();
    EXPECT_EQ(page->FileURL().find(std::string("&lang=") + c.locale + "&"), std::string::npos) << page->FileURL();
    EXPECT_EQ(page->FileName(), c.file);
    plat::Object::Destroy(root);
    Step(1);
  }
}

TEST_F(CadeauPdfBobbleHeadTest, DownloadEndsOnTheShareColumnWithTheBookOfItsLanguage) {
  testsupport::ContentServerProcess server;
  ASSERT_TRUE(server.Ok());
  UseServer(server.BaseUrl());
  plat::Localization::SetSelectedLocale("fr");
  // Japanese comes first while the locale is French, so the byte comparison below can tell which
  // of the two chose the book.
  store->SetLanguageOrderForNameForUserId(user, {"ja", "fr"});
  OpenPage();
  EXPECT_EQ(page->FileName(), "dino_cardBook_ja.pdf");
  EXPECT_TRUE(column->ActiveSelf());
  EXPECT_FALSE(share->ActiveSelf());
  EXPECT_FALSE(label->GetObject().ActiveSelf());
  // The argument stands for a passed gate, so the missing book is the only thing left to hold the
  // share back.
  page->OnAskForShare(true);
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());  // nothing downloaded yet
  Download();
  EXPECT_FALSE(column->ActiveSelf());
  EXPECT_TRUE(share->ActiveSelf());
  EXPECT_EQ(label->text, "100 %");
  ASSERT_TRUE(fs::is_regular_file(page->FilePath()));
  EXPECT_EQ(booktest::PageCount(page->FilePath()), 24);  // one page per card of the world
  // The book of the first name language, not the instruction locale's nor the default one.
  EXPECT_EQ(testsupport::ReadFile(page->FilePath()),
            testsupport::ReadFile(fs::path(SAFARI_GENERATED_DIR) / "cardbooks/dino_cardBook_ja.pdf"));
  page->OnAskForShare(true);
  EXPECT_EQ(plat::ShareSheet::Shared(), std::vector<std::string>{page->FilePath()});
}

// Download() works on the fixture's own pointers, which stay null here, so the wait loop is
// repeated on the built page. Raising the button's onClick, rather than calling the handler,
// checks that the builder connected the two.
TEST_F(CadeauPdfBobbleHeadTest, BuiltGiftPageDownloadsFromItsButton) {
  testsupport::ContentServerProcess server;
  ASSERT_TRUE(server.Ok());
  UseServer(server.BaseUrl());
  plat::Object* album = plat::Object::Create("Album");
  CadeauPdfBobbleHead* built = CadeauPdfBobbleHead::BuildGiftPage(album);
  ASSERT_NE(built, nullptr);
  built->GetObject().SetActive(true);
  Step(2);
  EXPECT_TRUE(built->_colDroiteTelechargementGO->ActiveSelf());
  EXPECT_FALSE(built->_strTelechargementEncours->GetObject().ActiveSelf());
  built->_btDownloadGO->GetComponent<plat::Button>()->onClick.Raise();
  EXPECT_TRUE(built->IsDownloading());
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (built->IsDownloading() && std::chrono::steady_clock::now() < guard) {
    if (plat::HttpClient* client = plat::Http::Client()) client->WaitForActivity(20);
    Step(1);
  }
  EXPECT_TRUE(built->IsBookReady());
  EXPECT_TRUE(built->_colDroitePartageGO->ActiveSelf());
  plat::Object::Destroy(album);
  Step(1);
}

TEST_F(CadeauPdfBobbleHeadTest, MissingBookShowsTheErrorAndCanBeRetried) {
  testsupport::TempDir serverRoot;
  fs::create_directories(serverRoot.Path() / "cardbooks");
  // The server starts on an empty book folder, so the first request finds nothing. Copying a file
  // into that folder later changes the answer without a restart.
  testsupport::ContentServerProcess server({"--root", serverRoot.Path().string()});
  ASSERT_TRUE(server.Ok());
  UseServer(server.BaseUrl());
  OpenPage();
  Download();
  EXPECT_EQ(label->text.rfind("Error: ", 0), 0u) << label->text;
  EXPECT_EQ(label->color.r, 1.0f);
  EXPECT_EQ(label->color.g, 0.0f);
  EXPECT_TRUE(column->ActiveSelf());
  EXPECT_FALSE(share->ActiveSelf());
  EXPECT_TRUE(button->ActiveSelf());  // a retry is offered
  EXPECT_FALSE(fs::exists(page->FilePath()));

  fs::copy_file(fs::path(SAFARI_CONTENT_DIR) / "server/cardbooks/dino_cardBook.pdf",
                serverRoot.Path() / "cardbooks/dino_cardBook.pdf");
  Download();
  EXPECT_TRUE(share->ActiveSelf());
  // Green is 0 in the red error text and 1 again here, so the retry has to reset the colour as
  // well as the text.
  EXPECT_EQ(label->color.g, 1.0f);
  EXPECT_GE(booktest::PageCount(page->FilePath()), 1);
}

TEST_F(CadeauPdfBobbleHeadTest, StalledServerEndsInAnErrorAndLeavingThePageStopsTheDownload) {
  // A server that takes the connection and never answers.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port is left at zero, so the system picks a free one; getsockname reads it back for the
  // address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Nothing calls accept: the system completes connections from the backlog by itself, so the
  // client connects and then waits for a reply that never comes.
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t length = sizeof(address);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  UseServer("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  {
    // Leaving the page stops the download; coming back offers it again.
    OpenPage();
    page->OnBtDownloadClick();
    Step(3);
    ASSERT_TRUE(page->IsDownloading());
    // The stall limit has not been lowered yet, so it is the deactivation that ends this download,
    // not the short timeout used below.
    root->SetActive(false);
    Step(1);
    root->SetActive(true);
    Step(1);
    EXPECT_FALSE(page->IsDownloading());
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(column->ActiveSelf());
    EXPECT_FALSE(label->GetObject().ActiveSelf());
    plat::Object::Destroy(root);
    Step(1);
  }
  plat::Http::DownloadLimits().stallTimeoutMs = 400;
  OpenPage();
  Download();
  // The listener stays open until the download has ended; closed earlier, it would give a
  // connection error instead of a stall.
  close(listener);
  EXPECT_EQ(label->text.rfind("Error: ", 0), 0u) << label->text;
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_FALSE(share->ActiveSelf());
  EXPECT_FALSE(fs::exists(page->FilePath()));
}

TEST_F(CadeauPdfBobbleHeadTest, AnythingButAReadablePdfIsDiscardedAndOfferedAgain) {
  testsupport::TempDir serverRoot;
  fs::create_directories(serverRoot.Path() / "cardbooks");
  const fs::path served = serverRoot.Path() / "cardbooks/dino_cardBook.pdf";
  testsupport::ContentServerProcess server({"--root", serverRoot.Path().string()});
  ASSERT_TRUE(server.Ok());
  UseServer(server.BaseUrl());
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // The fourth case passes the signature check and fails only when the file is read as a PDF. The
  // last is 33 << 20 = 34603008 bytes, above the cap of 33554432. It has no signature either, yet
  // the size error is expected, so the size has to be refused first.
  const std::vector<Case> cases = {
      {"a page", "<!DOCTYPE html><html><body>Maintenance</body></html>", "Error: no PDF signature"},
      {"JSON", R"({"error": "no book"})", "Error: no PDF signature"},
      {"garbage", std::string(5000, '\x07'), "Error: no PDF signature"},
      {"a signature and a trailer around nothing", "%PDF-1.4\nZZZZ\n%%EOF\n", "Error: not a readable PDF"},
      // Refused as soon as its length is announced.
      {"33 MiB of Z", std::string(33 << 20, 'Z'), "Error: file larger than 33554432 bytes"},
  };
  OpenPage();
  // One page serves all the cases, so each round after the first is also a retry from the button
  // that the previous error brought back.
  for (const Case& c : cases) {
    testsupport::WriteFile(served, c.bytes);
    Download();
    EXPECT_EQ(label->text, c.error) << c.what;
    EXPECT_EQ(label->color.g, 0.0f) << c.what;
    EXPECT_TRUE(column->ActiveSelf()) << c.what;
    EXPECT_FALSE(share->ActiveSelf()) << c.what;
    EXPECT_TRUE(button->ActiveSelf()) << c.what;
    EXPECT_FALSE(page->IsBookReady()) << c.what;
    EXPECT_FALSE(fs::exists(page->FilePath())) << c.what;
    // The partial file beside the book must go too, not only the book itself.
    EXPECT_FALSE(fs::exists(page->FilePath() + ".download")) << c.what;
  }
  page->OnAskForShare(true);
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());

  // A page kept in the book's place by an earlier run is no book: the download is offered.
  const std::string kept = page->FilePath();
  plat::Object::Destroy(root);
  Step(1);
  // Written while no page exists, so the next page meets the file as it opens and has to remove it
  // without any click.
  testsupport::WriteFile(kept, "<html>stored as a book</html>");
  OpenPage();
  EXPECT_TRUE(column->ActiveSelf());
  EXPECT_FALSE(share->ActiveSelf());
  EXPECT_FALSE(fs::exists(kept));

  // A real book is kept.
  fs::copy_file(fs::path(SAFARI_CONTENT_DIR) / "server/cardbooks/dino_cardBook.pdf", served,
                fs::copy_options::overwrite_existing);
  Download();
  EXPECT_TRUE(share->ActiveSelf());
  // This book has one page, unlike the 24 of the generated Japanese one.
  EXPECT_EQ(booktest::PageCount(page->FilePath()), 1);
}

}  // namespace
