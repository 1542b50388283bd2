#pragma once
// FramePreferences: what the frame (the loading screen, the audio manager and the voice keys,
// the screen and device components) asks of the preference store, and the edition's switches.
// Depends on the platform's math only: the preference store (profiles/) implements it and
// installs the lookup through which the frame finds it, so the frame never includes a higher
// layer.

#include <cstdint>
#include <string>

#include "platform/runtime/math.h"

class FramePreferences {
 public:
  virtual ~FramePreferences() = default;

  // ---- the store ----------------------------------------------------------------------------
  struct Lookup {
    // Finds the store, or creates it.
    FramePreferences* (*find)() = nullptr;
    // Whether a store is present; creates nothing.
    bool (*exists)() = nullptr;
    // The app-wide "isNeedDisplayPrivacy" flag, stored on its first read; needs no store.
    bool (*isNeedDisplayPrivacy)() = nullptr;
  };
  // Installed by the store when it wakes and by the start-up bundle (the loading screen creates
  // the store at launch); installing again replaces it.
  static void SetLookup(Lookup lookup);
  // The store, found or created; none without a lookup.
  static FramePreferences* Store();
  // Whether a store is present; false without a lookup.
  static bool HasStore();
  // Whether the privacy page is still to be shown; true without a lookup, as at a first launch.
  static bool IsNeedDisplayPrivacy();

  // ---- for the audio manager and the voice keys ----
  // The instruction language of a profile (0: the active one), read from the running store.
  // Without a store (tools, tests of other subsystems) every profile speaks
  // `languageForInstructionStandIn`.
  static inline std::string languageForInstructionStandIn = "en";
  static std::string GetLanguageForInstruction(int32_t userId);
  // Edition switches of this edition: no per-edition suffix on character voices, not the tales.
  static std::string GetSuffixPersonnageIfNeeded() { return ""; }
  static bool IsConteVersion() { return false; }

  // ---- what the store answers -------------------------------------------------------------
  // Start-up has opened a profile.
  virtual bool IsPreferencesInitOk() const = 0;
  // The instruction language in a profile's record (0: the active one).
  virtual std::string LanguageForInstructionOf(int32_t userId) const = 0;
  virtual std::string GetBakLanguageForInstruction(int32_t userId) const = 0;
  // A language change waits for its pack; the loading screen confirms or refuses it.
  virtual bool IsWaitingForLanguageChange() const = 0;
  virtual void ConfirmLanguageChange(bool isOk, bool isAppLaunch) = 0;
  virtual bool IsAdsAuthorized() = 0;
  // The screen size in pixels at start-up, before any resolution scaling.
  virtual plat::Vector2 OriginalScreenSize() const = 0;

 private:
  static Lookup _lookup;
};
