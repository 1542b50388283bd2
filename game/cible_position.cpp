/*
 * Turns a slot's template key into a target id by dropping one trailing digit and looking up the
 * rest: "x12" becomes "x1", and a lone "7" becomes an empty name.
 */
#include "game/cible_position.h"

#include "platform/runtime/log.h"

std::string CiblePosition::GetReference() const {
  if (!file.empty() && file.back() >= '0' && file.back() <= '9') {
    return file.substr(0, file.size() - 1);
  }
  return file;
}

CibleDefinitionID CiblePosition::GetCibleDefinitionID() const {
  const std::string reference = GetReference();
  if (const auto id = CibleDefinitionIDFromString(reference)) return *id;
  plat::Log::Error("Attention: impossible de transformer " + reference + "en CibleDefinitionID !");
  return CibleDefinitionID::None;
}
