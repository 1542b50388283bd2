/*
 * Runs the stored builder under a parent; an empty builder ends like one that returned nullptr,
 * with an error line.
 */
#include "platform/assets/template_asset.h"

#include "platform/runtime/log.h"

namespace plat {

Object* TemplateAsset::Instantiate(Object* parent) const {
  Object* instance = _builder ? _builder(parent) : nullptr;
  if (!instance) Log::Error("Erreur: le modèle " + _key + " n'a rien construit");
  return instance;
}

}  // namespace plat
