#pragma once
// EspeakProcess: runs the espeak-ng program on one line of text, started with an argument
// vector (posix_spawnp, no shell), the text handed over in a UTF-8 file, the speech written as
// a WAV file. Several run at once; the caller polls them. Depends on POSIX only.

#include <string>
#include <sys/types.h>

namespace voicegen {

// How a language is spoken: the espeak-ng voice name, its pitch (0..99) and rate (words a minute).
struct VoiceSettings {
  std::string voice;
  int pitch = 50;
  int rate = 150;
};

class EspeakProcess {
 public:
  // The program started ("espeak-ng", found on the PATH).
  static constexpr const char* kProgram = "espeak-ng";

  // Whether the program is found on the PATH.
  static bool IsInstalled();
  // Starts espeak-ng reading textFile into wavFile; false (with `error` set) when it cannot start.
  bool Start(const VoiceSettings& settings, const std::string& textFile, const std::string& wavFile,
             std::string* error);
  // Whether the process has ended; once it has, Succeeded tells whether it exited with 0.
  bool Poll();
  // Waits for the end.
  void Wait();
  bool Succeeded() const { return _ended && _exitCode == 0; }
  bool Running() const { return _pid > 0 && !_ended; }

 private:
  pid_t _pid = -1;
  bool _ended = false;
  int _exitCode = -1;
};

}  // namespace voicegen
