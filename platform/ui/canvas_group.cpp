/*
 * Answers opacity and touch questions by one shared walk from an element up through its parents,
 * combining the groups met; with none, the result is 1 or true.
 */
#include "platform/ui/canvas_group.h"

#include "platform/runtime/object.h"

namespace plat {
namespace {

// Calls fn for every enabled group from the element up, honouring ignoreParentGroups.
template <class Fn>
void ForGroups(const Object& element, Fn fn) {
  for (const Object* o = &element; o; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      // A disabled group neither contributes nor ends the walk.
      if (!g->Enabled()) continue;
      fn(*g);
      stop = stop || g->ignoreParentGroups;
    }
    // Checked after the inner loop, so the other groups on the same object still count.
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Object& element) {
  float a = 1;
  ForGroups(element, [&](CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::IsInteractable(const Object& element) {
  bool yes = true;
  ForGroups(element, [&](CanvasGroup& g) { yes = yes && g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycasts(const Object& element) {
  bool yes = true;
  ForGroups(element, [&](CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
  return yes;
}

}  // namespace plat
