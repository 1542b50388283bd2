#pragma once
// Turns the sound recipes of content/audio/sounds.json into samples. A recipe is a list of
// layers mixed together; each layer has "start" and "length" in seconds, "gain", and an
// "env" ({ "attack", "hold", "decay", "release" }, see dsp.h). The kinds:
//   "noise"   white, pink or brown noise ("color") through an optional "filter"
//             ({ "type": "lowpass|highpass|bandpass", "hz": 800 or [u0, hz0, u1, hz1, ...], "q" }),
//             with an optional amplitude "lfo" ({ "hz", "depth" }).
//   "tone"    an oscillator swept along "hz" (a number or a curve over the layer's time), with
//             "harmonics" (amplitudes of partials 1, 2, 3 ...), "vibrato" ({ "hz", "cents" }) and a
//             "breath" of noise riding on it; never a bare sine.
//   "notes"   a phrase on a General MIDI instrument through the soundfont: "program", "tempo",
//             "velocity" and "notes" in the score notation of score.h.
//   "scatter" copies of its own "layers" dropped at random over the layer's span, one every
//             "every": [min, max] seconds, each with a random "pitch" factor [min, max] (scaling
//             its tones and filters) and "level" [min, max]; the seed makes it repeatable.
// Depends on dsp.h, score.h and nlohmann-json.

#include <string>

#include <nlohmann/json.hpp>

#include "tools/audio_gen/dsp.h"
#include "tools/audio_gen/score.h"

namespace audiogen {

class RecipeRenderer {
 public:
  RecipeRenderer(Synth& synth, int rate) : _synth(synth), _rate(rate) {}

  // The layers mixed over `length` seconds, their tones and filters scaled by `pitch`; false
  // with *error on a malformed layer.
  bool Render(const nlohmann::json& layers, double length, uint64_t seed, Buffer& out, std::string* error,
              double pitch = 1.0);

 private:
  bool RenderLayer(const nlohmann::json& layer, double spanLength, double pitch, uint64_t seed, Buffer& out,
                   std::string* error);
  Synth& _synth;
  int _rate;
};

}  // namespace audiogen
