/*
 * Mixes a JSON list of layers into one buffer of samples. Render sizes the output, derives a seed
 * for each layer and passes it to RenderLayer, which builds the layer in a buffer of its own,
 * shapes it with the envelope and adds it at its start offset and gain. Scatter layers call
 * RenderLayer again for their inner layers, handing down a shorter span, a scaled pitch and
 * another seed. Random choices come from a Noise built on that seed, so changing the number or
 * order of draws changes the sound. The first layer that fails ends the render.
 */
#include "tools/audio_gen/recipe.h"

#include <cmath>
#include <numbers>

namespace audiogen {
namespace {

// Fields left out of "env" keep the defaults of Envelope, as does the whole envelope when "env" is
// missing or not an object.
Envelope EnvelopeOf(const nlohmann::json& layer) {
  Envelope env;
  const auto it = layer.find("env");
  if (it == layer.end() || !it->is_object()) return env;
  env.attack = it->value("attack", env.attack);
  env.hold = it->value("hold", env.hold);
  env.decay = it->value("decay", env.decay);
  env.release = it->value("release", env.release);
  return env;
}

// A number, or a curve [u0, v0, u1, v1 ...] over the layer's normalised time.
std::vector<double> CurveOf(const nlohmann::json& value, double fallback) {
  // A plain number becomes a curve with a single point at u = 0.
  if (value.is_number()) return {0.0, value.get<double>()};
  std::vector<double> points;
  if (value.is_array())
    for (const auto& v : value)
      if (v.is_number()) points.push_back(v.get<double>());
  // Points come in (u, value) pairs, so an odd count drops the whole curve: [0, 800, 1] yields the
  // fallback, not 800.
  if (points.size() < 2 || points.size() % 2 != 0) return {0.0, fallback};
  return points;
}

FilterType FilterTypeOf(const std::string& name) {
  if (name == "lowpass") return FilterType::LowPass;
  if (name == "highpass") return FilterType::HighPass;
  if (name == "bandpass") return FilterType::BandPass;
  return FilterType::None;
}

// A single number gives a range with equal ends, and any other shape than two numbers gives lo and
// hi. The order of the pair is kept as written.
std::pair<double, double> RangeOf(const nlohmann::json& layer, const char* key, double lo, double hi) {
  const auto it = layer.find(key);
  if (it == layer.end()) return {lo, hi};
  if (it->is_number()) return {it->get<double>(), it->get<double>()};
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
  return {lo, hi};
}

}  // namespace

bool RecipeRenderer::Render(const nlohmann::json& layers, double length, uint64_t seed, Buffer& out,
                            std::string* error, double pitch) {
  out.assign(static_cast<size_t>(length * _rate), 0.0f);
  if (!layers.is_array()) {
    if (error) *error = "\"layers\" is not a list";
    return false;
  }
  // Seeds depend on the layer's position, so appending a layer leaves the noise of the earlier
  // ones unchanged, while inserting one reseeds all that follow.
  uint64_t n = 0;
  for (const auto& layer : layers)
    if (!RenderLayer(layer, length, pitch, seed * 7919 + ++n, out, error)) return false;
  // Holds the result to the requested length, whatever the mixing did to the buffer's size.
  out.resize(static_cast<size_t>(length * _rate), 0.0f);
  return true;
}

bool RecipeRenderer::RenderLayer(const nlohmann::json& layer, double spanLength, double pitch, uint64_t seed,
                                 Buffer& out, std::string* error) {
  if (!layer.is_object() || !layer.contains("kind")) {
    if (error) *error = "a layer without \"kind\": " + layer.dump();
    return false;
  }
  const std::string kind = layer.value("kind", std::string());
  const double start = layer.value("start", 0.0);
  // Without "length" a layer fills the rest of the span, and a longer one is cut: start 1.5 and
  // length 2 in a 2 second span leave 0.5 seconds.
  const double length = std::min(layer.value("length", spanLength - start), spanLength - start);
  const auto gain = static_cast<float>(layer.value("gain", 1.0));
  // A layer starting at or after the end of its span adds nothing and counts as success. Written
  // as a negation so that a NaN length also ends here.
  if (!(length > 0)) return true;
  const auto frames = static_cast<size_t>(length * _rate);
  const auto offset = static_cast<int64_t>(start * _rate);
  const Envelope env = EnvelopeOf(layer);
  Noise noise(seed);
  Buffer own(frames, 0.0f);

  if (kind == "noise") {
    const std::string color = layer.value("color", std::string("white"));
    const nlohmann::json filter = layer.value("filter", nlohmann::json::object());
    const FilterType type = FilterTypeOf(filter.value("type", std::string()));
    const std::vector<double> hz = CurveOf(filter.value("hz", nlohmann::json(1000.0)), 1000.0);
    const double q = filter.value("q", 0.7);
    const nlohmann::json lfo = layer.value("lfo", nlohmann::json::object());
    const double lfoHz = lfo.value("hz", 0.0);
    const double lfoDepth = lfo.value("depth", 0.0);
    // Drawn even when there is no LFO, so adding one to a recipe leaves the noise samples beneath
    // it as they were.
    const double lfoPhase = noise.Uniform(0, 2 * std::numbers::pi);
    Biquad biquad;
    Biquad second;  // two in series for a steeper slope
    for (size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / _rate;
      // Coefficients follow the curve in steps of 32 samples to save work; sample 0 always sets
      // them, so the filters are never run unset when a type is given. Both stages get the same
      // settings.
      if (i % 32 == 0 && type != FilterType::None) {
        const double f = Curve(hz, t / length) * pitch;
        biquad.Set(type, f, q, _rate);
        second.Set(type, f, q, _rate);
      }
      float x = color == "pink" ? noise.Pink() : color == "brown" ? noise.Brown() : noise.White();
      x = second.Process(biquad.Process(x));
      double level = env.At(t, length);
      // The factor swings between 1 - depth and 1, so the LFO only ever lowers the level: depth
      // 0.5 moves it between 0.5 and 1.
      if (lfoHz > 0) level *= 1.0 - lfoDepth * 0.5 * (1.0 + std::sin(2 * std::numbers::pi * lfoHz * t + lfoPhase));
      own[i] = static_cast<float>(x * level);
    }
  } else if (kind == "tone") {
    const std::vector<double> hz = CurveOf(layer.value("hz", nlohmann::json(440.0)), 440.0);
    std::vector<double> harmonics = {1.0, 0.5, 0.25};
    if (const auto it = layer.find("harmonics"); it != layer.end() && it->is_array() && !it->empty()) {
      harmonics.clear();
      // A non-number counts as a silent partial instead of being skipped, so later entries keep
      // their partial numbers.
      for (const auto& h : *it) harmonics.push_back(h.is_number() ? h.get<double>() : 0.0);
    }
    const nlohmann::json vibrato = layer.value("vibrato", nlohmann::json::object());
    const double vibHz = vibrato.value("hz", 0.0);
    const double vibCents = vibrato.value("cents", 0.0);
    const double breath = layer.value("breath", 0.05);
    Biquad breathFilter;
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / _rate;
      double f = Curve(hz, t / length) * pitch;
      // 1200 cents make an octave: 50 cents on 440 Hz swings between about 427.5 and 452.9 Hz.
      if (vibHz > 0) f *= std::pow(2.0, vibCents / 1200.0 * std::sin(2 * std::numbers::pi * vibHz * t));
      if (i % 32 == 0) breathFilter.Set(FilterType::BandPass, f * 2, 1.0, _rate);
      // Phase is accumulated from the current frequency rather than computed as f * t, which would
      // make the pitch wrong while f moves.
      phase += 2 * std::numbers::pi * f / _rate;
      // Keeps the phase small for precision. Dropping whole turns is inaudible because partials
      // are integer multiples of the phase.
      if (phase > 2 * std::numbers::pi * 1024) phase -= 2 * std::numbers::pi * 1024;
      // Partials at or above 0.45 of the sample rate are left out before they can alias: at 48000
      // Hz the limit is 21600, so a tone of 8000 Hz keeps partials 1 and 2 and loses 3.
      double x = 0;
      for (size_t h = 0; h < harmonics.size(); ++h)
        if (f * static_cast<double>(h + 1) < _rate * 0.45) x += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
      x += breath * 4.0 * breathFilter.Process(noise.White());
      own[i] = static_cast<float>(x * env.At(t, length));
    }
  } else if (kind == "notes") {
    Score score;
    score.tempo = layer.value("tempo", 120.0);
    ScoreTrack track;
    track.program = layer.value("program", 0);
    track.velocity = layer.value("velocity", 90);
    std::string parseError;
    const auto notes = ParseNotes(layer.value("notes", std::string()), &parseError);
    if (!notes) {
      if (error) *error = parseError;
      return false;
    }
    track.notes = *notes;
    // The score lasts until its latest note end, rests included.
    double beats = 0;
    for (const ScoreNote& note : track.notes) beats = std::max(beats, note.beat + note.length);
    score.beats = beats;
    score.tracks.push_back(std::move(track));
    // The tail fills what the phrase leaves of the layer, letting the last notes ring out; a
    // phrase longer than the layer gets none and is cut by the resize below. The pitch factor is
    // not applied to notes.
    const double tail = std::max(0.0, length - score.Seconds());
    own = _synth.RenderOnce(score, tail);
    own.resize(frames, 0.0f);
    for (size_t i = 0; i < frames; ++i) own[i] *= static_cast<float>(env.At(static_cast<double>(i) / _rate, length));
  } else if (kind == "scatter") {
    const auto [everyLo, everyHi] = RangeOf(layer, "every", 0.5, 1.0);
    const auto [pitchLo, pitchHi] = RangeOf(layer, "pitch", 1.0, 1.0);
    const auto [levelLo, levelHi] = RangeOf(layer, "level", 1.0, 1.0);
    const nlohmann::json inner = layer.value("layers", nlohmann::json::array());
    double at = noise.Uniform(0, everyHi);
    uint64_t n = 0;
    // A lower bound of zero or less yields no events, since the gap added at the end of each round
    // might then never carry the loop to its end.
    while (at < length && everyLo > 0) {
      // Factors multiply through nested scatters: 1.5 inside 2 plays at 3 times the written
      // frequency.
      const double eventPitch = pitch * noise.Uniform(pitchLo, pitchHi);
      const double level = noise.Uniform(levelLo, levelHi);
      Buffer event;
      // The event must hold the inner layer that ends last. Here a missing "length" counts as 1
      // second, so start 0.2 alone asks for 1.2.
      double innerLength = 0.01;
      for (const auto& sub : inner)
        if (sub.is_object()) innerLength = std::max(innerLength, sub.value("start", 0.0) + sub.value("length", 1.0));
      const double eventLength = std::max(0.01, std::min(length - at, innerLength));
      event.assign(static_cast<size_t>(eventLength * _rate), 0.0f);
      // n runs on across events, so copies of the same inner layer get different seeds.
      for (const auto& sub : inner)
        if (!RenderLayer(sub, eventLength, eventPitch, seed * 31 + ++n, event, error)) return false;
      AddInto(own, event, static_cast<int64_t>(at * _rate), static_cast<float>(level));
      at += noise.Uniform(everyLo, everyHi);
    }
    // An event near the end is at least 0.01 seconds long and may reach past the layer, so the
    // excess is cut before the envelope is applied.
    own.resize(frames);
    for (size_t i = 0; i < frames; ++i) own[i] *= static_cast<float>(env.At(static_cast<double>(i) / _rate, length));
  } else {
    if (error) *error = "unknown layer kind \"" + kind + "\"";
    return false;
  }
  AddInto(out, own, offset, gain);
  return true;
}

}  // namespace audiogen
