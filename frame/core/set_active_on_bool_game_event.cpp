/*
 * Listens to its bool channel between OnEnable and OnDisable, and applies each raised value to an
 * object, a canvas or both; a missing target is simply passed over.
 */
#include "frame/core/set_active_on_bool_game_event.h"

#include "platform/runtime/log.h"

void SetActiveOnBoolGameEvent::Awake() {
  if (!_OnEvent) plat::Log::Error("Erreur: _OnEvent absent !");
  if (!_shownObject && !_canvas)
    plat::Log::Error("Erreur: ni objet ni canvas à afficher sur " + GetObject().Name());
}

void SetActiveOnBoolGameEvent::OnEnable() {
  if (_OnEvent) _OnEvent->AddListener(this, &SetActiveOnBoolGameEvent::SetBool);
}

void SetActiveOnBoolGameEvent::OnDisable() {
  if (_OnEvent) _OnEvent->RemoveListener(this, &SetActiveOnBoolGameEvent::SetBool);
}

void SetActiveOnBoolGameEvent::SetBool(bool value) {
  // Inequality flips the value when _isInverseValue is set: a raised true then gives false, a
  // raised false gives true.
  bool v = value != _isInverseValue;
  if (auto* shown = _shownObject.Get()) shown->SetActive(v);
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(v);
}
