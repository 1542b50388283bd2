#pragma once
// Ease: the named easing curves of the tweens, mapping linear progress 0..1 to eased progress.
// Depends on nothing; tweens look a curve up by its name from their parameter table.

#include <string_view>

namespace plat {

enum class EaseType { Linear, EaseInQuad, EaseOutQuad, EaseOutElastic, EaseOutBounce };

class Ease {
 public:
  // Eased progress for t in 0..1 (t is clamped). Every curve gives exactly 0 at 0 and 1 at 1;
  // the elastic one overshoots 1 on the way.
  static float Evaluate(EaseType type, float t);
  // "linear", "easeInQuad", "easeOutQuad", "easeOutElastic", "easeOutBounce", compared
  // without regard to case. False (and `out` unchanged) for any other name.
  static bool Parse(std::string_view name, EaseType& out);
  static const char* Name(EaseType type);
};

}  // namespace plat
