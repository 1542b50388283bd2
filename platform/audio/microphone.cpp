/*
 * Records devices into fixed-length mono buffers by sampling each device's signal function at
 * capture time. Start checks the request and resets the capture state, Advance fills in the frames
 * that have come due, and End moves the buffer out as a clip. A full capture stops recording while
 * its buffer still waits for End, so recording and captured are separate flags.
 */
#include "platform/audio/microphone.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/log.h"

namespace plat {

// Closes devices that are still recording, so their stop callbacks must remain callable until the
// Microphone is gone.
Microphone::~Microphone() {
  for (Device& d : _devices) StopDevice(d);
}

void Microphone::AddDevice(std::string name, Signal signal) { AddDevice(std::move(name), std::move(signal), {}); }

void Microphone::AddDevice(std::string name, Signal signal, CaptureControl control) {
  // A real device replaces the stand-ins: only the first device is ever recorded from.
  for (Device& d : _devices)
    if (d.isStandIn) StopDevice(d);
  std::erase_if(_devices, [](const Device& d) { return d.isStandIn; });
  // _names mirrors _devices in order, so it is rebuilt after the removal.
  _names.clear();
  for (const Device& d : _devices) _names.push_back(d.name);
  _names.push_back(name);
  Device device;
  device.name = std::move(name);
  device.signal = std::move(signal);
  device.control = std::move(control);
  _devices.push_back(std::move(device));
}

void Microphone::AddStandInDevice(std::string name, Signal signal) {
  _names.push_back(name);
  Device device;
  device.name = std::move(name);
  device.signal = std::move(signal);
  device.isStandIn = true;
  _devices.push_back(std::move(device));
}

// Clears the flag before calling stop and ignores an idle device, so a capture is closed once even
// if it fills up and is then ended.
void Microphone::StopDevice(Device& device) {
  if (!device.recording) return;
  device.recording = false;
  if (device.control.stop) device.control.stop();
}

// With duplicate names the earliest device wins. The pointer goes into _devices, so adding a
// device can invalidate it.
Microphone::Device* Microphone::Find(std::string_view name) {
  if (_devices.empty()) return nullptr;
  if (name.empty()) return &_devices.front();
  for (Device& d : _devices)
    if (d.name == name) return &d;
  return nullptr;
}

const Microphone::Device* Microphone::Find(std::string_view name) const {
  return const_cast<Microphone*>(this)->Find(name);
}

bool Microphone::Start(std::string_view device, bool loop, int seconds, int sampleRate) {
  Device* d = Find(device);
  if (d == nullptr) {
    Log::Warning("Microphone: no capture device \"" + std::string(device) + "\"");
    return false;
  }
  if (seconds < 1 || seconds > kMaxSeconds || sampleRate < 1 || sampleRate > AudioClip::kMaxSampleRate) {
    Log::Warning("Microphone: capture of " + std::to_string(seconds) + " s at " +
                 std::to_string(sampleRate) + " Hz refused");
    return false;
  }
  if (!_permission.IsGranted()) {
    Log::Warning(std::string("Microphone: no permission to record (") + MicrophonePermission::Name(_permission.State()) +
                 ")");
    return false;
  }
  // A request refused by the checks above leaves a running capture alone. From here the old
  // capture is closed before the device is opened again, possibly at another rate.
  StopDevice(*d);
  if (d->control.start && !d->control.start(sampleRate)) {
    Log::Warning("Microphone: the device \"" + d->name + "\" refused the capture");
    return false;
  }
  d->recording = true;
  d->captured = true;
  d->loop = loop;
  d->rate = sampleRate;
  d->elapsed = 0.0;
  d->written = 0;
  d->buffer.assign(static_cast<size_t>(seconds) * static_cast<size_t>(sampleRate), 0.0f);
  return true;
}

bool Microphone::IsRecording(std::string_view device) const {
  const Device* d = Find(device);
  return d != nullptr && d->recording;
}

// written is a running total. A looping buffer of 48000 frames with 50000 written reports 2000,
// while a full capture without loop reports its size.
int64_t Microphone::Position(std::string_view device) const {
  const Device* d = Find(device);
  if (d == nullptr || !d->captured || d->buffer.empty()) return 0;
  auto size = static_cast<int64_t>(d->buffer.size());
  return d->loop ? d->written % size : std::min(d->written, size);
}

void Microphone::Advance(double seconds) {
  for (Device& d : _devices) {
    if (!d.recording) continue;
    // Time accumulates so that part frames carry over: at 22050 Hz, two steps of 1/60 s bring the
    // frames due to 367 and then 735.
    d.elapsed += seconds;
    auto size = static_cast<int64_t>(d.buffer.size());
    // Frames due by now; the small allowance keeps stepped time from losing the last one.
    auto due = static_cast<int64_t>(std::floor(d.elapsed * d.rate + 1e-6));
    if (!d.loop) due = std::min(due, size);
    // A looping capture keeps only its last buffer's worth of a long step.
    int64_t from = std::max(d.written, due - size);
    // With a looping buffer of 48000 frames, 40000 written and 100000 due, this starts at frame
    // 52000, index 4000, and fills each slot once.
    for (int64_t f = from; f < due; ++f) {
      float value = d.signal ? d.signal(static_cast<double>(f) / d.rate) : 0.0f;
      // std::clamp lets NaN through, hence the separate test.
      d.buffer[static_cast<size_t>(f % size)] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    }
    d.written = std::max(d.written, due);
    if (!d.loop && d.written >= size) StopDevice(d);
  }
}

AudioClipPtr Microphone::End(std::string_view device) {
  Device* d = Find(device);
  if (d == nullptr || !d->captured) {
    Log::Warning("Microphone: End without a capture on \"" + std::string(device) + "\"");
    return nullptr;
  }
  StopDevice(*d);
  // With the flag cleared, a second End is refused and Position gives 0, as the buffer is handed
  // over below.
  d->captured = false;
  return AudioClip::FromFloat("Microphone", d->rate, 1, std::move(d->buffer));
}

}  // namespace plat
