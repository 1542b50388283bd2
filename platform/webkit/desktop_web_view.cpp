#include "platform/webkit/desktop_web_view.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/runtime/log.h"

namespace plat {

struct DesktopWebView::Widgets {
  DesktopWebView* owner = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  bool isFailed = false;
};

namespace {

bool StartGtk() {
  static const bool started = gtk_init_check(nullptr, nullptr);
  return started;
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

void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* widgets = static_cast<DesktopWebView::Widgets*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  char* json = value ? jsc_value_to_json(value, 0) : nullptr;
  WebViewMessage message;
  const gchar* uri = webkit_web_view_get_uri(widgets->view);
  message.origin = WebView::OriginOf(uri ? uri : "");
  if (json) {
    message.args = WebViewMessage::ArgsFromJson(json);
    g_free(json);
  }
  widgets->owner->ReportMessage(message);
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
  _widgets->content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(_widgets->content, "safari");
  g_signal_connect(_widgets->content, "script-message-received::safari", G_CALLBACK(OnScriptMessage), _widgets.get());
  _widgets->view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(_widgets->content));
  WebKitSettings* settings = webkit_web_view_get_settings(_widgets->view);
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  webkit_settings_set_media_playback_allows_inline(settings, TRUE);
  g_signal_connect(_widgets->view, "load-changed", G_CALLBACK(OnLoadChanged), _widgets.get());
  g_signal_connect(_widgets->view, "load-failed", G_CALLBACK(OnLoadFailed), _widgets.get());
  _widgets->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(_widgets->window), FALSE);
  if (GdkScreen* screen = gtk_widget_get_screen(_widgets->window)) {
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(_widgets->window, visual);
  }
  gtk_widget_set_app_paintable(_widgets->window, TRUE);
  gtk_container_add(GTK_CONTAINER(_widgets->window), GTK_WIDGET(_widgets->view));
}

DesktopWebView::~DesktopWebView() {
  if (_widgets->window) gtk_widget_destroy(_widgets->window);
  if (_widgets->content) g_object_unref(_widgets->content);
  Poll();
}

void DesktopWebView::Load(const std::string& url) {
  _url = url;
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
