/*
 * Parses the text notation for notes and plays scores through FluidSynth into mono sample buffers.
 * ParseNotes splits the text into notes placed one after another in beats, using ParsePitch for
 * each key. Synth::Open has to succeed before anything is rendered. Render then turns the tracks
 * into a sorted list of note-on and note-off events and alternates between sending those that are
 * due and synthesising up to the next one. RenderLoop and RenderOnce are thin layers over it, and
 * all of them share one synth, which is reset at the start of each render.
 */
#include "tools/audio_gen/score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <fluidsynth.h>

namespace audiogen {

// Takes a capital letter, an optional # or b, and an octave of one digit with an optional minus.
// Semitones count from C and C-1 is key 0, so C4 is (4 + 1) * 12 + 0 = 60 and F#3 is 48 + 6 = 54.
// Accidentals may cross the octave: Cb4 is 59. Results outside 0 to 127 are refused, which makes
// G9 the highest.
std::optional<int> ParsePitch(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int key = kSemitone[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++key;
    ++at;
  } else if (name[at] == 'b') {
    --key;
    ++at;
  }
  if (at >= name.size()) return std::nullopt;
  int octave = 0;
  bool negative = false;
  if (name[at] == '-') {
    negative = true;
    ++at;
  }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
  octave = (name[at] - '0') * (negative ? -1 : 1);
  const int midi = (octave + 1) * 12 + key;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

// Tokens are split on whitespace and read as pitches/length: "C4+E4/2 r/1 G4/1" gives a chord at
// beat 0, a rest at 2 and a note at 3. Empty text gives an empty list, not an error.
std::optional<std::vector<ScoreNote>> ParseNotes(const std::string& text, std::string* error) {
  std::vector<ScoreNote> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    const size_t slash = token.find('/');
    double length = 0;
    if (slash != std::string::npos) {
      char* end = nullptr;
      const std::string number = token.substr(slash + 1);
      length = std::strtod(number.c_str(), &end);
      // The whole text after the slash must be a number; "1x" or nothing at all becomes 0, which
      // the range check below turns into an error.
      if (end == number.c_str() || *end != '\0') length = 0;
    }
    if (slash == std::string::npos || !(length > 0 && length <= 64)) {
      if (error) *error = "bad note length in \"" + token + "\"";
      return std::nullopt;
    }
    ScoreNote note;
    note.beat = beat;
    note.length = length;
    const std::string pitches = token.substr(0, slash);
    // A rest is stored as a note without keys, so its length still counts when the end of a track
    // is measured.
    if (pitches != "r") {
      std::istringstream parts(pitches);
      std::string part;
      while (std::getline(parts, part, '+')) {
        const auto key = ParsePitch(part);
        if (!key) {
          if (error) *error = "bad pitch \"" + part + "\" in \"" + token + "\"";
          return std::nullopt;
        }
        note.keys.push_back(*key);
      }
    }
    notes.push_back(std::move(note));
    beat += length;
  }
  return notes;
}

// Owned by Synth, which creates it in Open and releases it in the destructor.
struct Synth::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

namespace {

// Log callback that discards its message.
void Quiet(int, const char*, void*) {}

// One key press or release, at a sample position counted from the start of the render.
struct Event {
  int64_t sample;
  bool on;
  int channel;
  int key;
  int velocity;
};

}  // namespace

bool Synth::Open(const std::string& soundfont, int rate) {
  // Silences every log level except panic. The log functions belong to the library, not to one
  // synth, so this affects the whole process.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
    if (level != FLUID_PANIC) fluid_set_log_function(level, Quiet, nullptr);
  _impl = new Impl;
  _rate = rate;
  _impl->settings = new_fluid_settings();
  // Settings go in before new_fluid_synth, which reads the sample rate when it creates the synth.
  fluid_settings_setnum(_impl->settings, "synth.sample-rate", rate);
  fluid_settings_setnum(_impl->settings, "synth.gain", 0.4);
  fluid_settings_setint(_impl->settings, "synth.reverb.active", 1);
  fluid_settings_setint(_impl->settings, "synth.chorus.active", 0);
  fluid_settings_setint(_impl->settings, "synth.cpu-cores", 1);
  _impl->synth = new_fluid_synth(_impl->settings);
  if (_impl->synth == nullptr || fluid_synth_sfload(_impl->synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    std::fprintf(stderr, "audio_gen: cannot load the soundfont %s (Debian package fluid-soundfont-gm)\n",
                 soundfont.c_str());
    // What was created so far stays in _impl and is freed by the destructor.
    return false;
  }
  return true;
}

Synth::~Synth() {
  if (_impl == nullptr) return;
  // The synth goes first because it still refers to the settings.
  if (_impl->synth) delete_fluid_synth(_impl->synth);
  if (_impl->settings) delete_fluid_settings(_impl->settings);
  delete _impl;
}

Buffer Synth::Render(const Score& score, int passes, double tail) {
  fluid_synth_t* synth = _impl->synth;
  // Stops notes and clears controllers left by an earlier render, which would otherwise sound in
  // this one.
  fluid_synth_system_reset(synth);
  const double secondsPerBeat = 60.0 / score.tempo;
  const double loopSeconds = score.Seconds();
  std::vector<Event> events;
  int melodic = 0;
  for (const ScoreTrack& track : score.tracks) {
    const bool drums = track.program >= 128;
    // Channel 9 is percussion in General MIDI, so melodic tracks step over it: they take 0 to 8,
    // then 10 to 15, which leaves room for 15 of them.
    const int channel = drums ? 9 : (melodic < 9 ? melodic : melodic + 1);
    if (!drums) ++melodic;
    if (channel > 15) break;
    if (!drums) fluid_synth_program_change(synth, channel, track.program);
    double trackBeats = 0;
    for (const ScoreNote& note : track.notes) trackBeats = std::max(trackBeats, note.beat + note.length);
    // A track without length would never advance the repeat loop below.
    if (trackBeats <= 0) continue;
    for (int pass = 0; pass < passes; ++pass) {
      // Short tracks repeat until the score is full: 4 beats in a 16 beat score play 4 times. The
      // small margin keeps rounding in summed beats from starting an extra repeat at the very end.
      for (double offset = 0; offset < score.beats - 1e-9; offset += trackBeats) {
        for (const ScoreNote& note : track.notes) {
          const double beat = offset + note.beat;
          // Leaving the loop here relies on the notes being in order of beat, as ParseNotes
          // produces them.
          if (beat >= score.beats - 1e-9) break;
          // Notes reaching past the score are shortened to its end: at beat 15 of 16, a 4 beat
          // note counts as 1 beat. At tempo 120 that is 0.5 seconds, released after 0.475.
          const double start = pass * loopSeconds + beat * secondsPerBeat;
          // Legato but never overlapping the next start of the same key.
          const double end = start + std::min(note.length, score.beats - beat) * secondsPerBeat * 0.95;
          for (int key : note.keys) {
            // Velocity stays at 1 or more because MIDI treats a note-on with velocity 0 as a
            // note-off.
            events.push_back({static_cast<int64_t>(start * _rate), true, channel, key, std::clamp(track.velocity, 1, 127)});
            events.push_back({static_cast<int64_t>(end * _rate), false, channel, key, 0});
          }
        }
      }
    }
  }
  // Tracks and passes were appended one after the other, so events must be put in time order. With
  // the release first, a key struck again on the same sample is not cut off at once.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.sample != b.sample) return a.sample < b.sample;
    return !a.on && b.on;  // note-offs first at the same instant
  });
  const auto total = static_cast<int64_t>((passes * loopSeconds + tail) * _rate);
  Buffer out(static_cast<size_t>(total), 0.0f);
  std::vector<float> left(4096), right(4096);
  int64_t at = 0;
  size_t next = 0;
  while (at < total) {
    // Sends all events that are due before synthesising, so each takes effect on its exact sample
    // and not at the next block boundary.
    while (next < events.size() && events[next].sample <= at) {
      const Event& e = events[next++];
      if (e.on)
        fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else
        fluid_synth_noteoff(synth, e.channel, e.key);
    }
    // A block ends at the next event, the end of the output or 4096 frames, whichever comes first.
    int64_t until = total;
    if (next < events.size()) until = std::min(until, events[next].sample);
    const int n = static_cast<int>(std::min<int64_t>(until - at, static_cast<int64_t>(left.size())));
    if (n <= 0) continue;
    fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
    // Averages left and right into one channel, which cannot exceed the louder of the two.
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(at + i)] = 0.5f * (left[i] + right[i]);
    at += n;
  }
  return out;
}

// Plays the score twice and keeps the second pass, whose opening already carries the ringing and
// reverb of the first, so the end joins the start when looped.
Buffer Synth::RenderLoop(const Score& score) {
  const Buffer twice = Render(score, 2, 0.0);
  const auto loop = static_cast<size_t>(score.Seconds() * _rate);
  if (twice.size() < 2 * loop) return twice;
  // Counts back from the end because the two lengths are truncated separately: 1000.6 samples per
  // pass give a loop of 1000 but 2001 in total, so the copy starts at 1001.
  return Buffer(twice.begin() + static_cast<std::ptrdiff_t>(twice.size() - loop), twice.end());
}

Buffer Synth::RenderOnce(const Score& score, double tail) { return Render(score, 1, tail); }

}  // namespace audiogen
