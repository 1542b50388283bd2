#pragma once
// Microphone: capture devices that record a fixed length at a given rate into a clip.
// Depends on AudioClip and the log; AudioSystem owns one and advances its captures with time.
//
// Headless, the machine has no capture device until one is added. An added device hears its
// signal (silence unless one is given), sampled at capture time; a window backend would feed real
// samples instead. A capture buffer is `seconds` long: without loop the capture stops by itself
// when full, with loop it wraps and overwrites from the start.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace plat {

class Microphone {
 public:
  // The capture's value at a time in seconds since its start, in [-1, 1].
  using Signal = std::function<float(double seconds)>;
  static constexpr int kMaxSeconds = 3600;

  void AddDevice(std::string name, Signal signal = {});
  const std::vector<std::string>& Devices() const { return _names; }

  // Starts capturing `seconds` (1..kMaxSeconds) at `sampleRate`, mono, on the named device
  // (empty: the first). False (logged) without such a device or with bad arguments; a capture
  // already running on the device is restarted.
  bool Start(std::string_view device, bool loop, int seconds, int sampleRate);
  bool IsRecording(std::string_view device) const;
  // Frames written so far into the capture buffer (wraps when looping).
  int64_t Position(std::string_view device) const;
  // Ends the capture and gives its whole buffer as a clip named "Microphone": every frame of the
  // requested length, the ones not yet heard silent. Nothing (logged) when no capture was made.
  AudioClipPtr End(std::string_view device);

  // Called by AudioSystem::Advance.
  void Advance(double seconds);

 private:
  struct Device {
    std::string name;
    Signal signal;
    bool recording = false;
    bool captured = false;  // a buffer exists to End
    bool loop = false;
    int rate = 0;
    double elapsed = 0.0;   // capture time
    int64_t written = 0;    // frames heard since Start
    std::vector<float> buffer;
  };
  Device* Find(std::string_view name);
  const Device* Find(std::string_view name) const;

  std::vector<Device> _devices;
  std::vector<std::string> _names;
};

}  // namespace plat
