#pragma once
// DesktopAudio: the machine's sound devices for one audio system: the output device, fed each
// frame with what our mixer rendered, and the capture devices, added to the system's microphone
// and opened only while a capture runs. Depends on SDL2's audio part and AudioSystem.
//
// A machine without an output device plays nothing (the mixer stays off, the frame loop runs
// on); one without a capture device refuses the recording permission, so every capture is
// refused. Neither stops the game. With capture devices they replace the headless stand-in. Output waits in SDL's queue, kept short (kMaxLatencySeconds) so that sounds
// follow the picture; a frame that finds the queue full drops its sound rather than lag.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace plat {

class AudioSystem;

class DesktopAudio {
 public:
  static constexpr int kPreferredRate = 48000;
  static constexpr double kMaxLatencySeconds = 0.15;

  DesktopAudio();
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  bool HasOutput() const { return _output != 0; }
  int OutputRate() const { return _rate; }
  // Names of the capture devices found (empty without a microphone).
  const std::vector<std::string>& CaptureDevices() const { return _captureNames; }

  // Starts the system's mix at the device's rate and adds the capture devices to its microphone.
  void Attach(AudioSystem& system);
  // After each frame: moves what the mix rendered to the device.
  void Feed(AudioSystem& system);
  // The app goes to the background and back: the device stops and its queue is emptied.
  void SetPaused(bool paused);

 private:
  struct Capture;

  bool _audioStarted = false;
  SDL_AudioDeviceID _output = 0;
  int _rate = 0;
  bool _paused = false;
  std::vector<float> _scratch;
  std::vector<std::string> _captureNames;
  // Shared with the microphone's hooks, which may outlive this object inside their system.
  std::vector<std::shared_ptr<Capture>> _captures;
};

}  // namespace plat
