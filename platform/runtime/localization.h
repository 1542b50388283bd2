#pragma once
// Localization: the available and selected locales, the start-up selector chain, the
// post-initialisation hooks and string tables by table and key, read from
// <content>/strings/<table>.json ({"key": {"en": "...", "fr": "..."}}).
// Depends on async_operation.h (initialisation completes when the runtime polls it).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/async_operation.h"

namespace plat {

struct Locale {
  std::string code;  // "en", "fr", "zh-Hans"
  std::string name;
};

// One step of the start-up chain: returns the locale to start in, or nullptr to let the next
// selector decide.
class IStartupLocaleSelector {
 public:
  virtual ~IStartupLocaleSelector() = default;
  virtual const Locale* GetStartupLocale(const std::vector<Locale>& available) = 0;
  // Runs once the system has started, with a locale selected.
  virtual void PostInitialization() {}
};

// The last step of a chain: always the locale of one code (when available).
class SpecificLocaleSelector : public IStartupLocaleSelector {
 public:
  explicit SpecificLocaleSelector(std::string code) : _code(std::move(code)) {}
  const Locale* GetStartupLocale(const std::vector<Locale>& available) override;

 private:
  std::string _code;
};

class Localization {
 public:
  // Sets the available locales (the first one is the fallback) and how many frames the
  // initialisation takes; drops any earlier state.
  static void Configure(std::vector<Locale> available, int initFrames = 2);
  static void AddStartupSelector(std::shared_ptr<IStartupLocaleSelector> selector);

  // Starts the initialisation on first call (polled by the current runtime) and returns it.
  static std::shared_ptr<AsyncOperation> InitializationOperation();
  static bool IsInitialized();

  static const std::vector<Locale>& AvailableLocales();
  static const Locale* GetLocale(const std::string& code);
  // The locale whose language is the device language name ("French" -> "fr"), or nullptr.
  static const Locale* GetLocaleForSystemLanguage(const std::string& languageName);
  static const Locale* SelectedLocale();
  static void SetSelectedLocale(const std::string& code);
  // Called after every change of the selected locale.
  static int AddSelectedLocaleChanged(std::function<void(const Locale&)> fn);
  static void RemoveSelectedLocaleChanged(int id);

  // The entry in the selected locale; empty (and a warning) when the table or key is missing.
  static std::string GetString(const std::string& table, const std::string& key);
  static std::string GetString(const std::string& table, const std::string& key,
                               const std::string& localeCode);
  static bool HasString(const std::string& table, const std::string& key);
  // Replaces "{n}" by the integer and "{language}" by the global string variable.
  static std::string Format(const std::string& text, std::optional<int> n = std::nullopt);
  static void SetGlobalLanguageVariable(const std::string& value);

  static void Reset();
};

}  // namespace plat
