// DesktopWebView on a real WebKitGTK view: a page of the local content server finishes with its
// status, an unreachable one with 0, and a page's message arrives with the page's origin. Then a
// hostile page, served on loopback with a second server as "another origin", tries to leave its
// origin, open pop-ups, download over a file of the user's Downloads folder, post messages from
// its frames and leave cookies, storage and cache behind: each attempt must fail, a link the
// child taps must come out as an outward link, and no file outside the data folder of the
// temporary HOME may be created, changed or removed (checked file by file after every test).
//
// The program runs on a virtual display of its own (Xvfb, on a display number it picks itself)
// with HOME and the XDG folders in a temporary folder, set before GTK starts.

#include "platform/webkit/desktop_web_view.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb_display.h"

#if defined(__SANITIZE_ADDRESS__)
// GTK, GLib and WebKit keep their process-wide objects (types, the display, the web process
// pool) to the end and free them with the process: the leak check would report only those.
// Switched off for this program alone; the addresses of our own code are still checked.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- the machine of the test: temporary HOME and a display of its own ----------------------

constexpr const char* kNotes = "the notes the child's parent keeps\n";

class DisplayAndHome : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* base = std::getenv("SAFARI_TEST_TMP");
    _home = fs::path(base ? base : fs::temp_directory_path().string()) / ("webkit-home-" + std::to_string(::getpid()));
    fs::remove_all(_home);
    fs::create_directories(_home / "Downloads");
    fs::create_directories(_home / "data");
    fs::create_directories(_home / ".config");
    testsupport::WriteFile(_home / "Downloads" / "notes.txt", kNotes);
    testsupport::WriteFile(_home / ".config" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    ::setenv("HOME", _home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (_home / ".config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (_home / ".cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (_home / ".local" / "share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (_home / ".local" / "state").c_str(), 1);
    // The session's runtime folder (sockets, dconf's shared memory) is never in HOME.
    _runtime = fs::path(_home.string() + "-run");
    fs::remove_all(_runtime);
    fs::create_directories(_runtime);
    fs::permissions(_runtime, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", _runtime.c_str(), 1);
    plat::Paths::SetPersistentDataPath(DataFolder().string());
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("GDK_BACKEND", "x11", 1);
    StartXvfb();
  }
  void TearDown() override {
    if (_xvfb > 0) {
      ::kill(_xvfb, SIGTERM);
      ::waitpid(_xvfb, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(_home, ec);
    fs::remove_all(_runtime, ec);
  }

  static const fs::path& Home() { return _home; }
  static fs::path DataFolder() { return _home / "data"; }

 private:
  // -displayfd: Xvfb takes the first free display number and writes it once it takes clients.
  void StartXvfb() {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    _xvfb = ::fork();
    ASSERT_GE(_xvfb, 0);
    if (_xvfb == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::close(fds[0]);
      ::dup2(fds[1], 3);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    const std::string number = testsupport::ReadXvfbDisplayNumber(fds[0], std::chrono::seconds(30));
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb (Debian package xvfb) gave no display number";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  static fs::path _home;
  fs::path _runtime;
  pid_t _xvfb = -1;
};

fs::path DisplayAndHome::_home;

[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DisplayAndHome);

// Every file and folder under HOME but the data folder: its kind and bytes.
std::map<std::string, std::string> SnapshotOutsideData() {
  std::map<std::string, std::string> entries;
  const fs::path home = DisplayAndHome::Home(), data = DisplayAndHome::DataFolder();
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, fs::directory_options::none, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->path() == data) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string name = fs::relative(it->path(), home).string();
    if (it->is_symlink()) {
      entries[name] = "link " + fs::read_symlink(it->path(), ec).string();
    } else if (it->is_directory()) {
      entries[name] = "folder";
    } else if (it->is_regular_file()) {
      entries[name] = "file " + testsupport::ReadFile(it->path());
    } else {
      entries[name] = "other";
    }
  }
  return entries;
}

// What differs between two snapshots, one line per file.
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
  std::vector<std::string> lines;
  for (const auto& [name, what] : after) {
    const auto old = before.find(name);
    if (old == before.end()) lines.push_back("created: " + name);
    else if (old->second != what) lines.push_back("changed: " + name);
  }
  for (const auto& [name, what] : before)
    if (after.count(name) == 0) lines.push_back("removed: " + name);
  return lines;
}

// ---- the hostile pages' servers -------------------------------------------------------------

// A loopback HTTP server with fixed answers, recording every path asked for.
class Site {
 public:
  struct Answer {
    std::string type = "text/html";
    std::string body;
    std::multimap<std::string, std::string> headers;
    std::string redirect;
  };

  Site() {
    _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard guard(_lock);
      _asked.push_back(request.path);
      const auto found = _answers.find(request.path);
      if (found == _answers.end()) {
        response.status = 404;
        return;
      }
      const Answer& answer = found->second;
      if (!answer.redirect.empty()) {
        response.set_redirect(answer.redirect);
        return;
      }
      for (const auto& [name, value] : answer.headers) response.set_header(name, value);
      response.set_content(answer.body, answer.type);
    });
    // One request a connection, and a connection opened ahead of time (WebKit connects to the
    // address of a link under the pointer) given up soon: nothing holds the server's stop back.
    _server.set_keep_alive_max_count(1);
    _server.set_read_timeout(0, 200000);
    _server.set_keep_alive_timeout(1);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  ~Site() {
    _server.stop();
    _thread.join();
  }

  // "http://127.0.0.1:<port>"
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string Url(const std::string& path) const { return Origin() + path; }
  void Serve(const std::string& path, Answer answer) {
    std::lock_guard guard(_lock);
    _answers[path] = std::move(answer);
  }
  void Serve(const std::string& path, const std::string& html) { Serve(path, Answer{"text/html", html, {}, ""}); }
  bool WasAsked(const std::string& path) const {
    std::lock_guard guard(_lock);
    for (const std::string& p : _asked)
      if (p == path) return true;
    return false;
  }
  std::vector<std::string> Asked() const {
    std::lock_guard guard(_lock);
    return _asked;
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _lock;
  std::map<std::string, Answer> _answers;
  std::vector<std::string> _asked;
};

// The page-side helper every page uses to talk to the app.
constexpr const char* kTell =
    "<script>function tell(args) { var h = window.webkit && window.webkit.messageHandlers &&"
    " window.webkit.messageHandlers.safari; if (h) h.postMessage(args); }</script>";

// A link over the whole window (or one half of it), for the child to tap.
std::string WholeWindowLink(const std::string& href, const std::string& extra = "", const std::string& place = "left:0") {
  return "<a href=\"" + href + "\" " + extra + " style=\"position:fixed;top:0;" + place +
         ";width:50%;height:100%;display:block;background:#8c8\">tap</a>";
}

// ---- the view and its pump ------------------------------------------------------------------

// Pumps the view until `done` or a guard of 30 s (a broken test must not hang).
template <class Done>
bool PumpUntil(plat::WebView& view, Done done) {
  const auto guard = Clock::now() + std::chrono::seconds(30);
  while (!done() && Clock::now() < guard) view.Poll();
  return done();
}

// The GTK widget of the web view: the content of the one toplevel window that holds one.
GtkWidget* FindWebViewWidget() {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    if (!GTK_IS_BIN(w->data)) continue;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(w->data));
    if (child && g_type_name(G_OBJECT_TYPE(child)) == std::string("WebKitWebView")) found = child;
  }
  g_list_free(windows);
  return found;
}

// The web views among the toplevel windows (a pop-up would have one of its own).
int CountWebViews() {
  int count = 0;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    GtkWidget* child = GTK_IS_BIN(w->data) ? gtk_bin_get_child(GTK_BIN(w->data)) : nullptr;
    if (child && g_type_name(G_OBJECT_TYPE(child)) == std::string("WebKitWebView")) ++count;
  }
  g_list_free(windows);
  return count;
}

// A tap of the child's at a place of the view given as fractions of its width and height: the
// pointer moved there and its first button pressed and released, sent to the display by its
// test extension as a real pointer would. (Without a window manager the window keeps its
// default size: the place is taken from where the view really is.)
void Tap(GtkWidget* widget, double fx, double fy) {
  GtkAllocation area;
  gtk_widget_get_allocation(widget, &area);
  int left = 0, top = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &left, &top);
  Display* display = gdk_x11_display_get_xdisplay(gtk_widget_get_display(widget));
  XTestFakeMotionEvent(display, -1, left + static_cast<int>(area.width * fx), top + static_cast<int>(area.height * fy),
                       CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

class DesktopWebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _before = SnapshotOutsideData();
    view = plat::DesktopWebView::Create();
    ASSERT_NE(view, nullptr) << "GTK did not start on " << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "no display");
    view->onPageFinished = [this](int code, const std::string& url) { finished.emplace_back(code, url); };
    view->onMessage = [this](const plat::WebViewMessage& m) { messages.push_back(m); };
    view->onOutwardLink = [this](const std::string& url) { outward.push_back(url); };
    view->SetBackgroundAlpha(0);
    view->Show();
  }
  void TearDown() override {
    if (view) {
      view->Hide();
      view.reset();
    }
    // Nothing outside the data folder: no cache, cookie, storage or download, and the
    // Downloads folder as it was.
    EXPECT_EQ(Differences(_before, SnapshotOutsideData()), std::vector<std::string>{});
    EXPECT_EQ(testsupport::ReadFile(DisplayAndHome::Home() / "Downloads" / "notes.txt"), kNotes);
  }

  // Loads the page and pumps until it has finished loading.
  void Open(const std::string& url) {
    const size_t count = finished.size();
    view->Load(url);
    ASSERT_TRUE(PumpUntil(*view, [&] { return finished.size() > count; })) << url;
  }
  std::string LogText() const {
    std::string text;
    for (const plat::LogLine& line : log.Lines()) text += line.text + "\n";
    return text;
  }
  bool HasMessage(const std::string& key, const std::string& value) const {
    for (const plat::WebViewMessage& m : messages) {
      const auto found = m.args.find(key);
      if (found != m.args.end() && found->second == value) return true;
    }
    return false;
  }
  // Pumps until the page has said it is ready (a message {ready: name}) and then taps.
  void TapWhenReady(const std::string& name, double x, double y) {
    ASSERT_TRUE(PumpUntil(*view, [&] { return HasMessage("ready", name); })) << name;
    GtkWidget* widget = FindWebViewWidget();
    ASSERT_NE(widget, nullptr);
    Tap(widget, x, y);
  }

  plat::LogCapture log;
  std::unique_ptr<plat::WebView> view;
  std::vector<std::pair<int, std::string>> finished;
  std::vector<plat::WebViewMessage> messages;
  std::vector<std::string> outward;
  std::map<std::string, std::string> _before;
};

// ---- the tests ------------------------------------------------------------------------------

TEST_F(DesktopWebViewTest, PagesFinishWithTheirStatusAndMessagesCarryTheirOrigin) {
  testsupport::ContentServerProcess server;
  ASSERT_TRUE(server.Ok());
  struct Case {
    std::string url;
    int expected;
  };
  for (const Case& c : {Case{server.Url("/pages/news.html"), 200}, Case{server.Url("/pages/none.html"), 404},
                        Case{"http://127.0.0.1:9/", 0}}) {
    Open(c.url);
    EXPECT_EQ(finished.back().first, c.expected) << c.url;
  }

  // A page that sends a message as it loads, served from a folder of its own.
  testsupport::TempDir root;
  std::filesystem::create_directories(root.Path() / "pages");
  testsupport::WriteFile(root.Path() / "pages" / "post.html",
                         "<html><body><script>window.webkit.messageHandlers.safari.postMessage("
                         "{url: 'https://www.orvane.com/', rate: 1})</script></body></html>");
  testsupport::ContentServerProcess pages({"--root", root.Str()});
  ASSERT_TRUE(pages.Ok());
  view->Load(pages.Url("/pages/post.html"));
  ASSERT_TRUE(PumpUntil(*view, [&] { return !messages.empty(); }));
  EXPECT_EQ(messages[0].origin, pages.BaseUrl());
  EXPECT_EQ(messages[0].args, (std::map<std::string, std::string>{{"url", "https://www.orvane.com/"}, {"rate", "1"}}));
}

// Every way a page has of going elsewhere without the child, each from a page of its own: the
// other origin is never asked, the page says why in the log, and nothing goes outward.
TEST_F(DesktopWebViewTest, PageCannotNavigateToAnotherOrigin) {
  Site site, other;
  other.Serve("/landing", "<p>elsewhere</p>");
  site.Serve("/redirect", Site::Answer{"text/html", "", {}, other.Url("/landing?by=redirect")});
  struct Case {
    std::string name, body, refused;
  };
  const std::vector<Case> cases = {
      {"assigned", "<script>location.href = '" + other.Url("/landing?by=assigned") + "'</script>",
       other.Url("/landing?by=assigned")},
      {"scripted-link-click",
       "<a id=l href='" + other.Url("/landing?by=click") + "'>x</a><script>document.getElementById('l').click()</script>",
       other.Url("/landing?by=click")},
      {"refresh", "<meta http-equiv=refresh content=\"0;url=" + other.Url("/landing?by=refresh") + "\">",
       other.Url("/landing?by=refresh")},
      {"form", "<form id=f method=get action='" + other.Url("/landing") + "'><input name=by value=form></form>"
               "<script>document.getElementById('f').submit()</script>",
       other.Url("/landing?by=form")},
      {"redirect", "<script>location.href = '/redirect'</script>", other.Url("/landing?by=redirect")},
      {"frame", "<iframe src='" + other.Url("/landing?by=frame") + "'></iframe>", other.Url("/landing?by=frame")},
  };
  for (const Case& c : cases) {
    site.Serve("/" + c.name + ".html", c.body);
    view->Load(site.Url("/" + c.name + ".html"));
    const std::string line = "navigation refusée : " + c.refused;
    EXPECT_TRUE(PumpUntil(*view, [&] { return log.Contains(line) || other.WasAsked("/landing"); })) << c.name;
    EXPECT_TRUE(log.Contains(line)) << c.name;
  }
  EXPECT_EQ(other.Asked(), std::vector<std::string>{});
  EXPECT_EQ(outward, std::vector<std::string>{});
  // Within the origin the page goes where it likes.
  site.Serve("/next.html", std::string(kTell) + "<script>tell({ready: 'next'})</script>");
  site.Serve("/same.html", "<script>location.href = '/next.html'</script>");
  view->Load(site.Url("/same.html"));
  EXPECT_TRUE(PumpUntil(*view, [&] { return HasMessage("ready", "next"); }));
}

// A link the child taps towards another origin is not followed but handed out (for the gate);
// a link within the origin is followed.
TEST_F(DesktopWebViewTest, TappedLinkToAnotherOriginGoesOutward) {
  Site site, other;
  other.Serve("/shop", "<p>elsewhere</p>");
  site.Serve("/inside.html", std::string(kTell) + "<script>tell({ready: 'inside'})</script>");
  site.Serve("/links.html", std::string(kTell) + WholeWindowLink(other.Url("/shop?from=tap")) +
                                WholeWindowLink("/inside.html", "", "left:50%") +
                                "<script>window.onload = function () { tell({ready: 'links'}) }</script>");
  Open(site.Url("/links.html"));
  TapWhenReady("links", 0.25, 0.5);
  EXPECT_TRUE(PumpUntil(*view, [&] { return !outward.empty() || other.WasAsked("/shop"); }));
  EXPECT_EQ(outward, std::vector<std::string>{other.Url("/shop?from=tap")});
  EXPECT_EQ(other.Asked(), std::vector<std::string>{});
  // The page is still there: a tap on its other half follows the link within the origin.
  TapWhenReady("links", 0.75, 0.5);
  EXPECT_TRUE(PumpUntil(*view, [&] { return HasMessage("ready", "inside"); }));
  EXPECT_EQ(outward.size(), 1u);
}

// No pop-up of any kind: a script's window.open (to the page's own origin or another), a link
// with a target, a tapped link with a target within the origin; a tapped link with a target to
// another origin goes outward like any link. (WebKit makes no window for a script's pop-up
// unless asked to; what the view adds is the refusal of every new-window action.)
TEST_F(DesktopWebViewTest, PopUpsAreRefused) {
  Site site, other;
  other.Serve("/popup", "<p>pop</p>");
  site.Serve("/popup", "<p>pop</p>");
  site.Serve("/popups.html",
             std::string(kTell) + WholeWindowLink(other.Url("/popup?by=tap"), "target=_blank") +
                 WholeWindowLink("/popup?by=tap-inside", "target=_blank", "left:50%") +
                 "<a id=t target=_blank href='/popup?by=scripted-target'></a><script>"
                 "window.open('" + other.Url("/popup?by=open") + "');"
                 "window.open('/popup?by=open-inside', 'named', 'width=200,height=200');"
                 "document.getElementById('t').click();"
                 "window.onload = function () { tell({ready: 'popups'}) }</script>");
  Open(site.Url("/popups.html"));
  TapWhenReady("popups", 0.25, 0.5);
  EXPECT_TRUE(PumpUntil(*view, [&] { return !outward.empty() || other.WasAsked("/popup"); }));
  TapWhenReady("popups", 0.75, 0.5);
  EXPECT_TRUE(PumpUntil(*view, [&] { return log.Contains("fenêtre surgissante refusée : " + site.Url("/popup?by=tap-inside")) ||
                                            site.WasAsked("/popup"); }));
  EXPECT_EQ(outward, std::vector<std::string>{other.Url("/popup?by=tap")});
  EXPECT_FALSE(site.WasAsked("/popup"));
  EXPECT_EQ(other.Asked(), std::vector<std::string>{});
  EXPECT_EQ(CountWebViews(), 1);
}

// Every way of starting a download, each from a page of its own and with the name of a file
// already in the Downloads folder: the link attribute (to the page's origin, to a blob, to a
// data address), an attachment in a frame and in the page, a type the view cannot show. Each is
// refused in the log and the folder stays as it was.
TEST_F(DesktopWebViewTest, DownloadsAreRefused) {
  Site site;
  const std::string payload = "overwritten by the page\n";
  const std::multimap<std::string, std::string> attachment = {{"Content-Disposition", "attachment; filename=\"notes.txt\""}};
  site.Serve("/payload.txt", Site::Answer{"text/plain", payload, {}, ""});
  site.Serve("/attachment", Site::Answer{"text/plain", payload, attachment, ""});
  site.Serve("/octet", Site::Answer{"application/octet-stream", payload, {}, ""});
  struct Case {
    std::string name, body, refused;
  };
  const std::vector<Case> cases = {
      {"link", "<a id=d download='notes.txt' href='/payload.txt'></a><script>document.getElementById('d').click()</script>",
       site.Url("/payload.txt")},
      {"blob",
       "<script>var b = document.createElement('a'); b.download = 'notes.txt';"
       "b.href = URL.createObjectURL(new Blob(['overwritten by the page'], {type: 'text/plain'}));"
       "document.body.appendChild(b); b.click()</script>",
       "blob:" + site.Origin()},
      {"data", "<a id=d download='notes.txt' href='data:text/plain,overwritten'></a><script>document.getElementById('d').click()</script>",
       "data:text/plain,overwritten"},
      {"frame-attachment", "<iframe src='/attachment?in=frame'></iframe>", site.Url("/attachment?in=frame")},
      {"frame-octet", "<iframe src='/octet'></iframe>", site.Url("/octet")},
      {"page-attachment", "<script>location.href = '/attachment?in=page'</script>", site.Url("/attachment?in=page")},
  };
  const fs::path downloads = DisplayAndHome::Home() / "Downloads";
  const auto folderChanged = [&] {
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(downloads)) ++count;
    return count != 1 || testsupport::ReadFile(downloads / "notes.txt") != kNotes;
  };
  for (const Case& c : cases) {
    site.Serve("/" + c.name + ".html", "<body>" + c.body + "</body>");
    view->Load(site.Url("/" + c.name + ".html"));
    // A download refused outright, or an address the page may not even go to.
    const auto refused = [&] {
      return log.Contains("téléchargement refusé : " + c.refused) || log.Contains("navigation refusée : " + c.refused);
    };
    EXPECT_TRUE(PumpUntil(*view, [&] { return refused() || folderChanged(); })) << c.name << "\n" << LogText();
    EXPECT_FALSE(folderChanged()) << c.name;
  }
}

// Only the top frame's messages count, with the top frame's origin: a frame of another origin,
// a sandboxed frame and a frame of the page's own origin post through their own handler and
// through the page's window, and none of it arrives.
TEST_F(DesktopWebViewTest, OnlyTheTopFramesMessagesCountWithItsOrigin) {
  Site site, other;
  const std::string frame = std::string(kTell) +
                            "<script>tell({from: 'frame', url: 'https://evil.example/'});"
                            "try { parent.postMessage({safariMessage: {from: 'frame-via-page', url: 'https://evil.example/'}}, '*') }"
                            " catch (e) {}"
                            "try { top.webkit.messageHandlers.safari.postMessage({from: 'frame-via-top'}) } catch (e) {}"
                            "</script>";
  const std::string ownFrame = std::string(kTell) +
                               "<script>tell({from: 'own-frame', url: 'https://evil.example/'});"
                               "parent.postMessage({safariMessage: {from: 'own-frame-via-page'}}, '*');</script>";
  other.Serve("/frame.html", frame);
  site.Serve("/frame.html", frame);
  site.Serve("/own-frame.html", ownFrame);
  site.Serve("/talk.html", std::string(kTell) +
                               "<iframe src='" + other.Url("/frame.html") + "'></iframe>"
                               "<iframe sandbox='allow-scripts' src='/frame.html'></iframe>"
                               "<iframe src='/own-frame.html'></iframe>"
                               "<script>tell({from: 'page'});"
                               "window.onload = function () { setTimeout(function () { tell({from: 'page', done: '1'}) }, 0) }"
                               "</script>");
  view->Load(site.Url("/talk.html"));
  ASSERT_TRUE(PumpUntil(*view, [&] { return HasMessage("done", "1"); }));
  ASSERT_TRUE(site.WasAsked("/frame.html") && site.WasAsked("/own-frame.html"));
  std::vector<std::string> from;
  for (const plat::WebViewMessage& m : messages) {
    from.push_back(m.args.count("from") ? m.args.at("from") : "?");
    EXPECT_EQ(m.origin, site.Origin()) << from.back();
  }
  EXPECT_EQ(from, (std::vector<std::string>{"page", "page"}));
}

// Cookies (from the server and from the page), local storage, an indexed database, the cache
// storage and cacheable resources: all kept in memory while the view lives; the check of the
// fixture then finds no file of theirs.
TEST_F(DesktopWebViewTest, PageDataIsNotKeptOnDisk) {
  Site site;
  const std::multimap<std::string, std::string> cached = {{"Cache-Control", "public, max-age=86400"}};
  site.Serve("/style.css", Site::Answer{"text/css", std::string(4096, ' ') + "body { color: #222 }", cached, ""});
  site.Serve("/app.js", Site::Answer{"application/javascript", "var loaded = 1;" + std::string(4096, ' '), cached, ""});
  site.Serve("/store.html",
             Site::Answer{"text/html",
                          std::string(kTell) +
                              "<link rel=stylesheet href='/style.css'><script src='/app.js'></script><script>"
                              "document.cookie = 'page=1; max-age=86400; path=/';"
                              "localStorage.setItem('kept', 'yes');"
                              "var steps = 0; function step(name) { if (++steps == 2) tell({stored: '1', cookie: document.cookie,"
                              " storage: localStorage.getItem('kept')}); }"
                              "var open = indexedDB.open('safari', 1);"
                              "open.onupgradeneeded = function () { open.result.createObjectStore('s') };"
                              "open.onsuccess = function () { var t = open.result.transaction('s', 'readwrite');"
                              " t.objectStore('s').put('v', 'k'); t.oncomplete = function () { step('db') } };"
                              "open.onerror = function () { step('db') };"
                              "if (window.caches) caches.open('c').then(function (c) { return c.put('/x', new Response('y')) })"
                              ".then(function () { step('cache') }, function () { step('cache') }); else step('cache');"
                              "</script>",
                          {{"Set-Cookie", "server=1; Max-Age=86400; Path=/"}, {"Cache-Control", "public, max-age=86400"}},
                          ""});
  view->Load(site.Url("/store.html"));
  ASSERT_TRUE(PumpUntil(*view, [&] { return HasMessage("stored", "1"); }));
  // While the view lives the page has its data (so the test proves something).
  EXPECT_TRUE(HasMessage("storage", "yes"));
  bool hasCookies = false;
  for (const plat::WebViewMessage& m : messages)
    if (m.args.count("cookie") && m.args.at("cookie").find("server=1") != std::string::npos &&
        m.args.at("cookie").find("page=1") != std::string::npos)
      hasCookies = true;
  EXPECT_TRUE(hasCookies);
  // A second load of the same page reads its resources from the cache, not from disk.
  Open(site.Url("/store.html"));
}

}  // namespace
