#pragma once
// Scores and their rendering through FluidSynth with a General MIDI soundfont (Debian's
// fluidsynth and fluid-soundfont-gm). A score is note data written by us:
//   { "tempo": 84, "beats": 32, "tracks": [ { "program": 11, "velocity": 64,
//       "notes": "C5/1 E5/1 G5/2 r/1 C4+E4+G4/4" } ] }
// A note token is pitch names joined by '+' (a chord) or "r" (a rest), '/' and its length in
// beats; a pitch name is a letter, an optional '#' or 'b', and an octave (C4 = MIDI 60). A
// track whose notes last less than "beats" repeats them to fill the piece. Program 128 plays
// the General MIDI drum kit (channel 10). Depends on dsp.h and libfluidsynth.

#include <optional>
#include <string>
#include <vector>

#include "tools/audio_gen/dsp.h"

namespace audiogen {

struct ScoreNote {
  double beat = 0;      // start
  double length = 1;    // in beats
  std::vector<int> keys;  // MIDI note numbers; empty for a rest
};

struct ScoreTrack {
  int program = 0;
  int velocity = 80;
  std::vector<ScoreNote> notes;
};

struct Score {
  double tempo = 90;  // beats a minute
  double beats = 16;  // length of the piece (one loop)
  std::vector<ScoreTrack> tracks;
  double Seconds() const { return beats * 60.0 / tempo; }
};

// Parses "C5/1 E5/1 ..." into notes from beat 0; nothing (with *error) on a bad token.
std::optional<std::vector<ScoreNote>> ParseNotes(const std::string& text, std::string* error);
// The MIDI number of "C4", "F#3", "Bb5"; nothing for anything else.
std::optional<int> ParsePitch(const std::string& name);

class Synth {
 public:
  // False when the soundfont cannot be loaded (the reason on stderr).
  bool Open(const std::string& soundfont, int rate);
  ~Synth();

  // The score rendered as a seamless loop (mono): played twice, the second pass kept, so its
  // start already holds the reverb and release tails of its own end.
  Buffer RenderLoop(const Score& score);
  // The score played once, with `tail` seconds after its end for the last notes to ring out.
  Buffer RenderOnce(const Score& score, double tail);

 private:
  Buffer Render(const Score& score, int passes, double tail);
  struct Impl;
  Impl* _impl = nullptr;
  int _rate = 0;
};

}  // namespace audiogen
