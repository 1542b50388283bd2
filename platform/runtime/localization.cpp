/*
 * Picks the application's locale during a polled start-up and serves texts from JSON tables, with
 * all state in one process-wide object. Configure comes first, because it clears selectors and
 * listeners; then selectors are added, and InitializationOperation starts the work that
 * InitOperation::Poll finishes. Tables are loaded on first use and kept until Reset. Nothing here
 * takes a lock, so calls must not overlap between threads.
 */
#include "platform/runtime/localization.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

class InitOperation : public AsyncOperation {
 public:
  explicit InitOperation(int frames) : _frames(frames) {}
  void Poll() override;

 private:
  int _frames;
};

struct State {
  // GetLocale and SelectedLocale hand out pointers into this vector, so they do not survive the
  // next Configure.
  std::vector<Locale> available;
  int initFrames = 2;
  std::vector<std::shared_ptr<IStartupLocaleSelector>> selectors;
  std::shared_ptr<InitOperation> init;
  bool initialized = false;
  // An index into available; empty until a locale is chosen.
  std::optional<size_t> selected;
  // Ordered by id, and ids only rise, so listeners are called in the order they were added.
  std::map<int, std::function<void(const Locale&)>> changed;
  // Not set back by Reset, so an id from before it cannot remove a newer listener.
  int nextId = 1;
  std::map<std::string, nlohmann::json> tables;
  std::string languageVariable;
};

State& S() {
  static State s;
  return s;
}

const nlohmann::json* Table(const std::string& name) {
  auto it = S().tables.find(name);
  if (it != S().tables.end()) return &it->second;
  std::string path = Paths::ContentPath() + "/strings/" + name + ".json";
  // A missing or unreadable file leaves this empty object, which is cached too: the disk is not
  // asked again until Reset.
  nlohmann::json table = nlohmann::json::object();
  if (std::filesystem::exists(path)) {
    if (auto text = ReadWholeFile(path)) {
      // Parsing with exceptions off returns a discarded value for bad JSON, which fails the
      // is_object test like any other wrong type.
      auto parsed = nlohmann::json::parse(*text, nullptr, false);
      if (parsed.is_object())
        table = std::move(parsed);
      else
        Log::Error("Localization: unreadable string table " + path);
    }
  }
  // Inserting into a std::map does not move its other entries, so table pointers stay valid until
  // Reset.
  return &S().tables.emplace(name, std::move(table)).first->second;
}

// The index must lie within available; callers check this first.
void SelectIndex(size_t index) {
  S().selected = index;
  Locale locale = S().available[index];
  // The listeners and the locale are copied, so a listener may add or remove listeners, or select
  // again, without disturbing this loop.
  auto listeners = S().changed;
  for (auto& [id, fn] : listeners) fn(locale);
}

void InitOperation::Poll() {
  // With 2 frames the first poll leaves 1 and returns, and the second reaches 0 and goes on. The
  // IsDone test makes polls after completion do nothing.
  if (IsDone() || --_frames > 0) return;
  State& s = S();
  // A locale set before start-up finished is kept, and the selectors are not asked.
  if (!s.selected && !s.available.empty()) {
    const Locale* chosen = nullptr;
    for (auto& selector : s.selectors) {
      chosen = selector->GetStartupLocale(s.available);
      // Selectors are asked in the order they were added, and the first to answer wins.
      if (chosen) break;
    }
    // Matched by code rather than by pointer; with no answer or an unknown code, the first
    // available locale is used.
    size_t index = 0;
    if (chosen)
      for (size_t i = 0; i < s.available.size(); ++i)
        if (s.available[i].code == chosen->code) index = i;
    SelectIndex(index);
  }
  // Set before the PostInitialization calls, so selectors already see IsInitialized as true, while
  // the operation completes only after them.
  s.initialized = true;
  auto selectors = s.selectors;
  for (auto& selector : selectors) selector->PostInitialization();
  Complete();
}

}  // namespace

const Locale* SpecificLocaleSelector::GetStartupLocale(const std::vector<Locale>&) {
  // Searches the configured locales, not the list passed in. A code that is not among them gives
  // null, and the next selector is asked.
  return Localization::GetLocale(_code);
}

void Localization::Configure(std::vector<Locale> available, int initFrames) {
  // Must come before the new values are stored, and it drops selectors, so those are added after
  // Configure.
  Reset();
  S().available = std::move(available);
  S().initFrames = initFrames < 1 ? 1 : initFrames;
}

void Localization::AddStartupSelector(std::shared_ptr<IStartupLocaleSelector> selector) {
  S().selectors.push_back(std::move(selector));
}

std::shared_ptr<AsyncOperation> Localization::InitializationOperation() {
  State& s = S();
  // Created once and shared by all callers until Reset.
  if (!s.init) s.init = std::make_shared<InitOperation>(s.initFrames);
  // The operation outlives the runtime that first asked for it: a runtime booted after that one
  // ended while it was still running (a second one in the same process) polls it from then on,
  // or whoever waits on it would wait for ever.
  if (!s.init->IsDone() && Runtime::HasCurrent()) Runtime::Current().Track(s.init);
  return s.init;
}

bool Localization::IsInitialized() { return S().initialized; }

const std::vector<Locale>& Localization::AvailableLocales() { return S().available; }

const Locale* Localization::GetLocale(const std::string& code) {
  for (auto& l : S().available)
    if (l.code == code) return &l;
  return nullptr;
}

const Locale* Localization::GetLocaleForSystemLanguage(const std::string& languageName) {
  static const std::map<std::string, std::string> kCodes = {
      {"English", "en"}, {"French", "fr"},     {"German", "de"},  {"Spanish", "es"},
      {"Portuguese", "pt"}, {"Italian", "it"}, {"Russian", "ru"}, {"Japanese", "ja"},
      {"Korean", "ko"},  {"Dutch", "nl"},      {"Polish", "pl"},  {"Swedish", "sv"},
      {"Turkish", "tr"}, {"Arabic", "ar"},     {"Chinese", "zh-Hans"},
      {"ChineseSimplified", "zh-Hans"}, {"ChineseTraditional", "zh-Hant"},
  };
  auto it = kCodes.find(languageName);
  // Null means either a name outside the table, such as "Unknown", or, from the line below, a
  // language that is not among the available locales.
  if (it == kCodes.end()) return nullptr;
  return GetLocale(it->second);
}

const Locale* Localization::SelectedLocale() {
  if (!S().selected) return nullptr;
  return &S().available[*S().selected];
}

void Localization::SetSelectedLocale(const std::string& code) {
  for (size_t i = 0; i < S().available.size(); ++i)
    if (S().available[i].code == code) {
      // Listeners are called even when this locale was already selected.
      SelectIndex(i);
      return;
    }
  Log::Warning("Localization: no available locale " + code);
}

int Localization::AddSelectedLocaleChanged(std::function<void(const Locale&)> fn) {
  int id = S().nextId++;
  S().changed.emplace(id, std::move(fn));
  return id;
}

void Localization::RemoveSelectedLocaleChanged(int id) { S().changed.erase(id); }

std::string Localization::GetString(const std::string& table, const std::string& key) {
  const Locale* locale = SelectedLocale();
  // Before any selection the first available locale decides, or "en" when none is configured.
  return GetString(table, key, locale ? locale->code : (S().available.empty() ? "en" : S().available[0].code));
}

std::string Localization::GetString(const std::string& table, const std::string& key,
                                    const std::string& localeCode) {
  const nlohmann::json* t = Table(table);
  auto entry = t->find(key);
  // An entry must be an object from locale codes to texts; anything else is treated as missing.
  if (entry == t->end() || !entry->is_object()) {
    Log::Warning("Localization: no entry " + key + " in table " + table);
    return "";
  }
  auto value = entry->find(localeCode);
  if (value == entry->end() || !value->is_string()) {
    // Fall back on the first available locale's text, then English.
    for (const std::string& fallback : {S().available.empty() ? std::string("en") : S().available[0].code,
                                        std::string("en")}) {
      auto f = entry->find(fallback);
      if (f != entry->end() && f->is_string()) return f->get<std::string>();
    }
    return "";
  }
  return value->get<std::string>();
}

bool Localization::HasString(const std::string& table, const std::string& key) {
  const nlohmann::json* t = Table(table);
  // Tells only that the key is present; GetString can still return "" for it when no usable text
  // exists.
  return t->contains(key);
}

std::string Localization::Format(const std::string& text, std::optional<int> n) {
  std::string out = text;
  auto replace = [&out](const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a value that contains its own placeholder
    // cannot loop for ever.
    for (size_t pos = out.find(from); pos != std::string::npos; pos = out.find(from, pos + to.size()))
      out.replace(pos, from.size(), to);
  };
  // Without a number "{n}" stays in the text; with 3, "Level {n}" becomes "Level 3".
  if (n) replace("{n}", std::to_string(*n));
  replace("{language}", S().languageVariable);
  return out;
}

void Localization::SetGlobalLanguageVariable(const std::string& value) { S().languageVariable = value; }

// Keeps the available locales, the frame count and the language variable, so start-up can run
// again without Configure.
void Localization::Reset() {
  State& s = S();
  s.selectors.clear();
  s.init.reset();
  s.initialized = false;
  s.selected.reset();
  s.changed.clear();
  s.tables.clear();
}

}  // namespace plat
