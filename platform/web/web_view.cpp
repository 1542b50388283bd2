/*
 * Turns a page's JSON into string arguments, reduces addresses to comparable origins and creates
 * web views. The factory is one process-wide slot behind a mutex, which Create() copies and
 * SetFactory() replaces. Without a factory, or when it returns null, Create() gives a
 * HeadlessWebView.
 */
#include "platform/web/web_view.h"

#include <cctype>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/web/headless_web_view.h"

namespace plat {
namespace {

std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

// The reference is to shared state, so callers hold FactoryLock() while using it.
WebViews::Factory& CurrentFactory() {
  static WebViews::Factory factory;
  return factory;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::map<std::string, std::string> WebViewMessage::ArgsFromJson(const std::string& text) {
  std::map<std::string, std::string> args;
  // With exceptions turned off, malformed text gives a discarded value and so an empty map.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) return args;
  for (const auto& [key, value] : data.items()) {
    if (value.is_string()) {
      args[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      args[key] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      // Numbers keep their JSON form, so 1.5 becomes "1.5"; nulls, arrays and nested objects are
      // left out.
      args[key] = value.dump();
    }
  }
  return args;
}

std::string WebView::OriginOf(const std::string& url) {
  const size_t sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return "";
  const size_t hostStart = sep + 3;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd == std::string::npos) hostEnd = url.size();
  std::string authority = url.substr(hostStart, hostEnd - hostStart);
  // Credentials never count as part of the host.
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return "";
  const std::string scheme = Lower(url.substr(0, sep));
  authority = Lower(authority);
  // The scheme's own port is no part of the origin, as browsers write it.
  const std::string defaultPort = scheme == "http" ? ":80" : scheme == "https" ? ":443" : "";
  // The colon is part of the compared suffix, so "host:8080" keeps its port.
  if (!defaultPort.empty() && authority.size() > defaultPort.size() &&
      authority.compare(authority.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
    authority.resize(authority.size() - defaultPort.size());
  return scheme + "://" + authority;
}

std::unique_ptr<WebView> WebViews::Create() {
  Factory factory;
  {
    // The lock covers only the copy, so a factory that calls SetFactory() does not deadlock.
    std::lock_guard guard(FactoryLock());
    factory = CurrentFactory();
  }
  if (factory) {
    if (std::unique_ptr<WebView> view = factory()) return view;
  }
  return std::make_unique<HeadlessWebView>();
}

void WebViews::SetFactory(Factory factory) {
  std::lock_guard guard(FactoryLock());
  CurrentFactory() = std::move(factory);
}

}  // namespace plat
