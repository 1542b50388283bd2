#pragma once
// VideoDecoder: one video file (or its bytes) opened through FFmpeg: its picture stream decoded
// frame by frame and converted into a render target with a fit rule, and its sound track
// decoded whole into an audio clip. Depends on libavformat, libavcodec, libswscale and
// libswresample (hidden in the .cpp), RenderTarget and AudioClip.
//
// Frames are numbered from 0 in presentation order, as the decoder gives them out. Failures
// (missing file, no picture stream, unknown codec, corrupt data) leave an error text and stop
// the decoding; nothing throws.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/render_math.h"
#include "platform/render/render_target.h"

namespace plat {

// How a picture is placed in a render target of another shape.
enum class VideoAspectRatio {
  FitVertically,    // the picture's height fills the target; its width follows the ratio
  FitHorizontally,  // the picture's width fills the target; its height follows the ratio
  Stretch,          // the picture fills the target, ratio lost
};

// The rectangle (target pixels, bottom-left origin) the picture covers; centred, may reach
// outside the target (then it is cut). Empty for empty sizes.
RectInt FitVideoRect(int videoWidth, int videoHeight, int targetWidth, int targetHeight,
                     VideoAspectRatio fit);

struct VideoInfo {
  int width = 0;
  int height = 0;
  double frameRate = 0;  // frames per second
  int64_t frameCount = 0;
  double length = 0;     // seconds: frameCount / frameRate
  bool hasAudio = false;
};

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens a local file; false with Error() set.
  bool Open(const std::string& path);
  // Opens a file held in memory (named for the log lines).
  bool OpenBytes(std::vector<uint8_t> bytes, const std::string& name);
  void Close();
  bool IsOpen() const;

  // Decoder threads (0: FFmpeg chooses); read at Open. Default 1.
  void SetThreadCount(int threads) { _threads = threads; }

  const VideoInfo& Info() const { return _info; }
  const std::string& Error() const { return _error; }
  bool HasError() const { return !_error.empty(); }

  // Decodes the next picture; false at the end of the stream or on an error (see Error()).
  bool DecodeNext();
  // The number of the last decoded picture; -1 before the first.
  int64_t FrameIndex() const { return _frameIndex; }
  bool AtEnd() const { return _atEnd; }
  // Back to the first picture; false (with Error()) when the stream cannot seek.
  bool Rewind();

  // Writes the last decoded picture into the target, placed by the fit, the rest opaque black.
  // Nothing without a decoded picture or with an empty target. A picture already written there
  // while it was decoded (see ConvertWhileDecoding) is not written again.
  void ConvertInto(RenderTarget& target, VideoAspectRatio fit);
  // From the next DecodeNext on, each picture is written into the target band by band as the
  // decoder finishes its rows, while they are still in the processor's cache (when the codec
  // offers it and the picture fits inside the target; else ConvertInto does the whole picture).
  // nullptr stops it. The target must outlive the decoding or the next call.
  void ConvertWhileDecoding(RenderTarget* target, VideoAspectRatio fit);

  // The whole sound track as a clip (interleaved floats, one or two channels, the track's own
  // rate); nullptr when there is none or it cannot be decoded (logged). Reads the source
  // again, so the picture decoding is not disturbed.
  AudioClipPtr DecodeAudio(const std::string& clipName);

  // The FFmpeg side, known only to the .cpp (its decoder callback reaches it).
  struct Impl;

 private:
  bool OpenWith(const std::string& name);
  bool Fail(const std::string& what);
  std::unique_ptr<Impl> _impl;
  VideoInfo _info;
  std::string _error;
  std::string _name;
  std::string _path;
  std::shared_ptr<std::vector<uint8_t>> _bytes;
  int64_t _frameIndex = -1;
  bool _atEnd = false;
  int _threads = 1;
};

}  // namespace plat
