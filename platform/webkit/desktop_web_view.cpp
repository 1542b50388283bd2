#include "platform/webkit/desktop_web_view.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace plat {

struct DesktopWebView::Widgets {
  DesktopWebView* owner = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebContext* context = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  // The origin of the page given to Load: the only one the view may show.
  std::string origin;
  bool isFailed = false;
};

namespace {

// The script world of our own bridge; the page's scripts run in another and cannot reach it.
constexpr const char* kBridgeWorld = "safari-bridge";
constexpr const char* kHandler = "safari";

// In the page's world of the top frame: the handler the page calls posts to its own window.
constexpr const char* kPageScript = R"JS((function () {
  var post = window.postMessage.bind(window);
  var safari = { postMessage: function (args) { post({ safariMessage: args }, '*'); } };
  try {
    Object.defineProperty(window, 'webkit', { value: { messageHandlers: { safari: safari } } });
  } catch (e) {}
})();)JS";

// In our world of the top frame: only what the top frame posted to itself is passed on, with
// the frame's own origin (a sub-frame's window.parent.postMessage has another source).
constexpr const char* kBridgeScript = R"JS(window.addEventListener('message', function (event) {
  if (event.source !== window) return;
  var data = event.data;
  if (data === null || typeof data !== 'object' || !('safariMessage' in data)) return;
  window.webkit.messageHandlers.safari.postMessage({ origin: window.location.origin, args: data.safariMessage });
});)JS";

// The caches the view's processes keep for themselves whatever the page does (the plug-in
// registry of GStreamer, the shaders Mesa compiles) go in the data folder, not the user's.
// Set once, before the first web process starts; the processes inherit them.
void KeepProcessCachesInDataFolder() {
  const std::string& data = Paths::PersistentDataPath();
  if (data.empty()) return;
  const std::string folder = data + "/webkit";
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
    Log::Warning("Attention: dossier des caches de la vue web non créé : " + folder);
    return;
  }
  g_setenv("GST_REGISTRY", (folder + "/gstreamer-registry.bin").c_str(), TRUE);
  g_setenv("MESA_SHADER_CACHE_DIR", (folder + "/mesa-shader-cache").c_str(), TRUE);
}

bool StartGtk() {
  static const bool started = [] {
    KeepProcessCachesInDataFolder();
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

// Whether a frame may go to the address: the loaded page's origin, or an empty document.
bool IsWithin(const std::string& uri, const std::string& origin) {
  if (uri == "about:blank" || uri == "about:srcdoc") return true;
  return !origin.empty() && WebView::OriginOf(uri) == origin;
}

bool IsWebAddress(const std::string& uri) {
  const std::string origin = WebView::OriginOf(uri);
  return origin.rfind("http://", 0) == 0 || origin.rfind("https://", 0) == 0;
}

// A link the child tapped (not a script's click, not a redirect).
bool IsTappedLink(WebKitNavigationAction* action) {
  return webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
         webkit_navigation_action_is_user_gesture(action) && !webkit_navigation_action_is_redirect(action);
}

// A navigation or a new window to an address outside the page's origin: refused; a tapped
// link to a web address is handed to the caller, which sends it through the parental gate.
void RefuseLeaving(DesktopWebView::Widgets* widgets, WebKitNavigationAction* action, const std::string& uri,
                   bool isNewWindow) {
  if (IsTappedLink(action) && IsWebAddress(uri) && !IsWithin(uri, widgets->origin)) {
    Log::Info("Lien vers l'extérieur de la page : " + uri);
    widgets->owner->ReportOutwardLink(uri);
    return;
  }
  Log::Warning(std::string(isNewWindow ? "Attention: fenêtre surgissante refusée : " : "Attention: navigation refusée : ") +
               uri);
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  auto* widgets = static_cast<DesktopWebView::Widgets*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const gchar* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      const std::string uri = raw ? raw : "";
      const bool isNewWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
      if (!isNewWindow && IsWithin(uri, widgets->origin)) {
        webkit_policy_decision_use(decision);
        return TRUE;
      }
      webkit_policy_decision_ignore(decision);
      RefuseLeaving(widgets, action, uri, isNewWindow);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
      const char* disposition = nullptr;
      if (SoupMessageHeaders* headers = answer ? webkit_uri_response_get_http_headers(answer) : nullptr)
        disposition = soup_message_headers_get_one(headers, "Content-Disposition");
      const bool isAttachment = disposition && g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
      // What the view cannot show would become a download: refused, like attachments.
      if (isAttachment || !webkit_response_policy_decision_is_mime_type_supported(response)) {
        const gchar* uri = answer ? webkit_uri_response_get_uri(answer) : nullptr;
        Log::Warning(std::string("Attention: téléchargement refusé : ") + (uri ? uri : "?"));
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    default:
      webkit_policy_decision_ignore(decision);
      return TRUE;
  }
}

// Pop-ups that get past the policy (none should): no view is made for them.
GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  Log::Warning(std::string("Attention: fenêtre surgissante refusée : ") + (uri ? uri : "?"));
  return nullptr;
}

// Any download (a link with "download", a script's blob): cancelled before it has a file.
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  Log::Warning(std::string("Attention: téléchargement refusé : ") + (uri ? uri : "?"));
  webkit_download_cancel(download);
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* widgets = static_cast<DesktopWebView::Widgets*>(data);
  if (event == WEBKIT_LOAD_STARTED) widgets->isFailed = false;
  if (event != WEBKIT_LOAD_FINISHED) return;
  int status = 0;
  if (!widgets->isFailed) {
    if (WebKitWebResource* resource = webkit_web_view_get_main_resource(view))
      if (WebKitURIResponse* response = webkit_web_resource_get_response(resource))
        status = static_cast<int>(webkit_uri_response_get_status_code(response));
  }
  widgets->owner->ReportFinished(status);
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  auto* widgets = static_cast<DesktopWebView::Widgets*>(data);
  widgets->isFailed = true;
  Log::Warning(std::string("Attention: page non chargée ") + (uri ? uri : "") + " : " +
               (error && error->message ? error->message : "?"));
  return FALSE;
}

// What our bridge passes on: {origin: the top frame's origin, args: what the page posted}.
void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* widgets = static_cast<DesktopWebView::Widgets*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (value == nullptr || !jsc_value_is_object(value)) return;
  WebViewMessage message;
  JSCValue* origin = jsc_value_object_get_property(value, "origin");
  if (origin && jsc_value_is_string(origin)) {
    char* text = jsc_value_to_string(origin);
    message.origin = WebView::OriginOf(text ? text : "");
    g_free(text);
  }
  if (origin) g_object_unref(origin);
  JSCValue* args = jsc_value_object_get_property(value, "args");
  char* json = args ? jsc_value_to_json(args, 0) : nullptr;
  if (json) {
    message.args = WebViewMessage::ArgsFromJson(json);
    g_free(json);
  }
  if (args) g_object_unref(args);
  widgets->owner->ReportMessage(message);
}

void AddScript(WebKitUserContentManager* content, const char* source, const char* world) {
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
            : webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                     nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

std::unique_ptr<WebView> DesktopWebView::Create() {
  if (!StartGtk()) {
    Log::Warning("Attention: WebKitGTK indisponible (pas d'écran GTK), vue web sans affichage");
    return nullptr;
  }
  return std::unique_ptr<WebView>(new DesktopWebView());
}

DesktopWebView::DesktopWebView() : _widgets(std::make_unique<Widgets>()) {
  _widgets->owner = this;
  // Nothing of the page's is kept on disk: no cache, cookie, storage or database.
  _widgets->context = webkit_web_context_new_ephemeral();
  g_signal_connect(_widgets->context, "download-started", G_CALLBACK(OnDownloadStarted), _widgets.get());
  _widgets->content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_in_world(_widgets->content, kHandler, kBridgeWorld);
  g_signal_connect(_widgets->content, "script-message-received::safari", G_CALLBACK(OnScriptMessage), _widgets.get());
  AddScript(_widgets->content, kPageScript, nullptr);
  AddScript(_widgets->content, kBridgeScript, kBridgeWorld);
  _widgets->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", _widgets->context,
                                                "user-content-manager", _widgets->content, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(_widgets->view);
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  webkit_settings_set_media_playback_allows_inline(settings, TRUE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(_widgets->view, "load-changed", G_CALLBACK(OnLoadChanged), _widgets.get());
  g_signal_connect(_widgets->view, "load-failed", G_CALLBACK(OnLoadFailed), _widgets.get());
  g_signal_connect(_widgets->view, "decide-policy", G_CALLBACK(OnDecidePolicy), _widgets.get());
  g_signal_connect(_widgets->view, "create", G_CALLBACK(OnCreate), _widgets.get());
  _widgets->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(_widgets->window), FALSE);
  if (GdkScreen* screen = gtk_widget_get_screen(_widgets->window)) {
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(_widgets->window, visual);
  }
  gtk_widget_set_app_paintable(_widgets->window, TRUE);
  gtk_container_add(GTK_CONTAINER(_widgets->window), GTK_WIDGET(_widgets->view));
}

DesktopWebView::~DesktopWebView() {
  // No handler may reach this object once it is gone.
  g_signal_handlers_disconnect_by_data(_widgets->view, _widgets.get());
  g_signal_handlers_disconnect_by_data(_widgets->content, _widgets.get());
  g_signal_handlers_disconnect_by_data(_widgets->context, _widgets.get());
  if (_widgets->window) gtk_widget_destroy(_widgets->window);
  if (_widgets->content) g_object_unref(_widgets->content);
  if (_widgets->context) g_object_unref(_widgets->context);
  Poll();
}

void DesktopWebView::Load(const std::string& url) {
  _url = url;
  _widgets->origin = OriginOf(url);
  webkit_web_view_load_uri(_widgets->view, url.c_str());
}

void DesktopWebView::Show() {
  _isVisible = true;
  gtk_window_fullscreen(GTK_WINDOW(_widgets->window));
  gtk_widget_show_all(_widgets->window);
}

void DesktopWebView::Hide() {
  _isVisible = false;
  gtk_widget_hide(_widgets->window);
}

void DesktopWebView::SetBackgroundAlpha(float alpha) {
  const GdkRGBA colour{1, 1, 1, alpha};
  webkit_web_view_set_background_color(_widgets->view, &colour);
}

void DesktopWebView::Poll() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace plat
