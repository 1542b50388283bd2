/*
 * Answers static queries through the function pointers given to SetLookup, with a fallback
 * wherever a pointer is null.
 */
#include "frame/core/frame_preferences.h"

FramePreferences::Lookup FramePreferences::_lookup;

void FramePreferences::SetLookup(Lookup lookup) { _lookup = lookup; }

FramePreferences* FramePreferences::Store() { return _lookup.find ? _lookup.find() : nullptr; }

bool FramePreferences::HasStore() { return _lookup.exists && _lookup.exists(); }

bool FramePreferences::IsNeedDisplayPrivacy() {
  return _lookup.isNeedDisplayPrivacy ? _lookup.isNeedDisplayPrivacy() : true;
}

std::string FramePreferences::GetLanguageForInstruction(int32_t userId) {
  // Asked before Store(), whose lookup may create a store; reading a language must not do that.
  if (!HasStore()) return languageForInstructionStandIn;
  const FramePreferences* store = Store();
  if (!store) return languageForInstructionStandIn;
  return store->LanguageForInstructionOf(userId);
}
