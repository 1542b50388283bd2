// PreferencesManager's content-server side: the server settings, the address builder and the
// online-parameters request.

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "platform/net/http.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "profiles/preference_params_online.h"
#include "profiles/preferences_manager.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// A base address: http(s) scheme and a host, kept without a trailing slash.
void OverrideAddress(const char* variable, std::string& setting) {
  std::string value = Environment(variable);
  if (value.empty()) return;
  while (!value.empty() && value.back() == '/') value.pop_back();
  const bool hasScheme = StartsWith(value, "http://") || StartsWith(value, "https://");
  if (!hasScheme || value.find("://") + 3 >= value.size()) {
    plat::Log::Warning(std::string("Attention: ") + variable + " n'est pas une adresse http(s), ignorée : " + value);
    return;
  }
  setting = value;
}

// A download path: leading and trailing "/" added when missing.
void OverridePath(const char* variable, std::string& setting) {
  std::string value = Environment(variable);
  if (value.empty()) return;
  if (value.front() != '/') value.insert(value.begin(), '/');
  if (value.back() != '/') value.push_back('/');
  setting = value;
}

// The keys of the preference store that the reply sets (they reach the file with the next flush).
void StoreParamsOnline(const PreferenceParamsOnline& params) {
  PreferencesManagerBase::SetIdNews(params.idNews);
  // No news: the last one shown is forgotten too, so the badge stays off.
  if (params.idNews == 0) PreferencesManagerBase::SetLastIdNews(0);
  PreferencesManagerBase::SetGamesAvailabilityOnStore(params.isGameAnimalAvailable, params.isGameDinoAvailable,
                                                      params.isGameConteAvailable, params.isGamePetAvailable);
}

}  // namespace

// ---- settings and addresses ----------------------------------------------------------------

void PreferencesManager::LoadServerSettings() {
  OverrideAddress("SAFARI_CONTENT_SERVER_URL", domainURL);
  OverrideAddress("SAFARI_DEV_CONTENT_SERVER_URL", localDomainURL);
  OverridePath("SAFARI_CONTENT_SERVER_PATH", pathURL);
  if (std::string mail = Environment("SAFARI_SUPPORT_MAIL"); !mail.empty()) {
    if (mail.find('@') == std::string::npos) {
      plat::Log::Warning("Attention: SAFARI_SUPPORT_MAIL n'est pas une adresse mail, ignorée : " + mail);
    } else {
      mailTo = mail;
    }
  }
}

std::string PreferencesManagerBase::GetContentServerRoot() {
  const bool debug = plat::Device::Info().isDebugBuild;
  return (debug ? PreferencesManager::localDomainURL : PreferencesManager::domainURL) + PreferencesManager::pathURL;
}

std::string PreferencesManagerBase::BuildDynamicURL(const std::string& page) {
  std::string url = GetContentServerRoot() + page;
  if (url.find('?') == std::string::npos) url += "?";
  url += "&package=" + plat::Device::Info().applicationIdentifier;
  const plat::Locale* locale = plat::Localization::SelectedLocale();
  url += "&lang=" + (locale ? locale->code : std::string());
  url += "&pf=android";
  url += "&store=googleplay";
  if (plat::Device::Info().isDebugBuild) url += "&isDebug=1";
  return url;
}

// ---- online parameters -----------------------------------------------------------------------

std::string PreferencesManager::GetParamsOnlineURL() {
  // Its own source: the game's random source starts from the same seed every run, which
  // would send the same number each time and let a cache answer with an old reply.
  static std::mt19937 draws{std::random_device{}()};
  std::uniform_int_distribution<int> nocache(1, 999);
  return BuildDynamicURL("params.php?action=getParams&nocache=" + std::to_string(nocache(draws)));
}

plat::FormFields PreferencesManager::GetParamsOnlineForm() {
  plat::FormFields form;
  if (UsageStatisticsSink* stats = UsageStatistics()) form = stats->GetStatsForServer();
  form.push_back({"userid", GetUniqueAppID()});
  return form;
}

bool PreferencesManager::ApplyParamsOnline(std::string_view reply) {
  PreferenceParamsOnline params;
  if (!PreferenceParamsOnline::FromJson(reply, params)) {
    plat::Log::Error("CheckParamsOnline error: the reply could not be read as online parameters");
    return false;
  }
  StoreParamsOnline(params);
  if (CrossPromotionSink* ads = CrossPromotion()) ads->SetZubAdsFromParamsOnLine(std::move(params.zubAds));
  return true;
}

plat::Routine PreferencesManager::CheckParamsOnline() {
  const std::string url = GetParamsOnlineURL();
  const plat::FormFields form = GetParamsOnlineForm();
  plat::HttpClient* client = plat::Http::Client();
  if (!client) {
    plat::Log::Error("CheckParamsOnline error: no HTTP client");
    co_return;
  }
  std::unique_ptr<plat::HttpRequest> request = client->PostForm(url, form, plat::Http::RequestLimits());
  while (!request->IsDone()) {
    co_await plat::NextFrame();
  }
  if (!request->Succeeded()) {
    const std::string& why = request->ErrorText();
    plat::Log::Error("CheckParamsOnline error: " + (why.empty() ? std::string(plat::HttpErrorName(request->Error())) : why));
    co_return;
  }
  ApplyParamsOnline(request->Text());
}
