#pragma once
// Microphone: capture devices that record a fixed length at a given rate into a clip.
// Depends on AudioClip and the log; AudioSystem owns one and advances its captures with time.
//
// A microphone starts with no capture device (the runtime's audio system adds the headless
// stand-in, see below). An added device hears its signal (silence unless one is given), sampled at capture time. A window backend adds its real
// devices with a CaptureControl: the device is opened when a capture starts (it may refuse: no
// permission, unplugged) and closed when the capture ends, and its signal hands out the samples
// heard since, in order. A capture buffer is `seconds` long: without loop the capture stops by itself
// when full, with loop it wraps and overwrites from the start.
//
// A headless run has a stand-in device (HeadlessMicrophoneInput: a tone or a file as its signal)
// until a real device is added, which takes its place. A capture starts only while the
// recording permission is granted.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/microphone_permission.h"

namespace plat {

class Microphone {
 public:
  // The capture's value at a time in seconds since its start, in [-1, 1].
  using Signal = std::function<float(double seconds)>;
  static constexpr int kMaxSeconds = 3600;

  // How a backend opens and closes a real device around each capture.
  struct CaptureControl {
    // Opens the device for a capture at that rate; false: refused, the capture does not start.
    std::function<bool(int sampleRate)> start;
    // Closes it: the capture was full, ended, restarted, or the microphone is going away.
    std::function<void()> stop;
  };

  Microphone() = default;
  ~Microphone();
  Microphone(const Microphone&) = delete;
  Microphone& operator=(const Microphone&) = delete;

  // A device; the first one added removes the stand-ins (a capture running on one is dropped).
  void AddDevice(std::string name, Signal signal = {});
  void AddDevice(std::string name, Signal signal, CaptureControl control);
  // A device that stands in while the machine has no real one: listed and captured like any
  // other, and removed when a real device is added.
  void AddStandInDevice(std::string name, Signal signal);
  const std::vector<std::string>& Devices() const { return _names; }

  // Starts capturing `seconds` (1..kMaxSeconds) at `sampleRate`, mono, on the named device
  // (empty: the first). False (logged) without such a device, with bad arguments or without the
  // recording permission; a capture already running on the device is restarted.
  bool Start(std::string_view device, bool loop, int seconds, int sampleRate);
  bool IsRecording(std::string_view device) const;
  // Frames written so far into the capture buffer (wraps when looping).
  int64_t Position(std::string_view device) const;
  // Ends the capture and gives its whole buffer as a clip named "Microphone": every frame of the
  // requested length, the ones not yet heard silent. Nothing (logged) when no capture was made.
  AudioClipPtr End(std::string_view device);

  // The recording permission of this machine.
  MicrophonePermission& Permission() { return _permission; }
  const MicrophonePermission& Permission() const { return _permission; }

  // Called by AudioSystem::Advance.
  void Advance(double seconds);

 private:
  struct Device {
    std::string name;
    Signal signal;
    CaptureControl control;
    bool isStandIn = false;
    bool recording = false;
    bool captured = false;  // a buffer exists to End
    bool loop = false;
    int rate = 0;
    double elapsed = 0.0;   // capture time
    int64_t written = 0;    // frames heard since Start
    std::vector<float> buffer;
  };
  Device* Find(std::string_view name);
  static void StopDevice(Device& device);
  const Device* Find(std::string_view name) const;

  std::vector<Device> _devices;
  std::vector<std::string> _names;
  MicrophonePermission _permission;
};

}  // namespace plat
