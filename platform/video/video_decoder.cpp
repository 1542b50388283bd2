/*
 * Decodes a video file or in-memory bytes with FFmpeg, one picture at a time, and converts
 * pictures to RGBA in a RenderTarget. Open or OpenBytes builds an Impl holding container and
 * decoder; DecodeNext then feeds packets until a picture comes out, and ConvertInto writes it.
 * After ConvertWhileDecoding, a decoder that supports it calls ConvertBand during DecodeNext, and
 * ConvertInto has nothing left to do once all rows were converted that way. Rewind restarts the
 * same container, while DecodeAudio opens a second one so the picture position is not disturbed.
 */
#include "platform/video/video_decoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/runtime/log.h"

namespace plat {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, text, sizeof(text));
  return text;
}

// A read-only view of bytes in memory for libavformat's custom input.
struct MemoryInput {
  std::shared_ptr<std::vector<uint8_t>> bytes;
  int64_t position = 0;

  static int Read(void* opaque, uint8_t* buffer, int size) {
    auto* self = static_cast<MemoryInput*>(opaque);
    const int64_t left = static_cast<int64_t>(self->bytes->size()) - self->position;
    // The end of the data is reported as AVERROR_EOF, not as 0 bytes. With 1000 bytes and position
    // 990, a request for 4096 copies 10 and the next one ends here.
    if (left <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, self->bytes->data() + self->position, n);
    self->position += n;
    return n;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<MemoryInput*>(opaque);
    const int64_t size = static_cast<int64_t>(self->bytes->size());
    if (whence & AVSEEK_SIZE) return size;
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: break;
      case SEEK_CUR: target = self->position + offset; break;
      case SEEK_END: target = size + offset; break;
      default: return -1;
    }
    if (target < 0 || target > size) return -1;
    self->position = target;
    return target;
  }
};

// Only local files are ever opened: whatever the name says ("tcp:", "pipe:", "http:"), FFmpeg
// opens no other protocol, also for the files a container names inside itself.
constexpr const char* kProtocolWhitelist = "file";
// Limits of one blocking FFmpeg call, past which it is interrupted and fails: opening and
// probing a file, and reading one packet (or seeking).
constexpr std::chrono::seconds kOpenLimit{5};
constexpr std::chrono::seconds kReadLimit{2};

// An opened container: the format context, with its memory input when it reads bytes.
struct Container {
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  std::unique_ptr<MemoryInput> memory;
  std::chrono::steady_clock::time_point deadline{};

  // Gives the next blocking call this long before FFmpeg's interrupt callback stops it.
  void Arm(std::chrono::steady_clock::duration limit) { deadline = std::chrono::steady_clock::now() + limit; }
  // FFmpeg polls this while it may block. A deadline left over from an earlier call may have
  // passed already, so Arm comes before a new blocking call.
  static int Interrupted(void* self) {
    return std::chrono::steady_clock::now() > static_cast<Container*>(self)->deadline ? 1 : 0;
  }

  ~Container() {
    // The format goes first because it still refers to io, which avformat_close_input leaves to
    // its owner when it was supplied from outside.
    if (format != nullptr) avformat_close_input(&format);
    if (io != nullptr) {
      // Freed through io rather than through the pointer first allocated, since libavformat may
      // have swapped the buffer for another.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  // Opens a path, or the bytes when given; the error text on failure.
  std::string Open(const std::string& path, const std::shared_ptr<std::vector<uint8_t>>& bytes) {
    format = avformat_alloc_context();
    if (format == nullptr) return "out of memory";
    if (bytes) {
      constexpr int kBufferSize = 1 << 16;
      memory = std::make_unique<MemoryInput>();
      memory->bytes = bytes;
      auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
      io = avio_alloc_context(buffer, kBufferSize, 0, memory.get(), &MemoryInput::Read, nullptr,
                              &MemoryInput::Seek);
      if (io == nullptr) {
        av_free(buffer);
        return "out of memory";
      }
      format->pb = io;
    }
    format->interrupt_callback.callback = &Container::Interrupted;
    // FFmpeg keeps this pointer, and the one to memory above, so a container must stay at its
    // address while open. Impl sits on the heap, and moving its unique_ptr does not move it.
    format->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kProtocolWhitelist, 0);
    Arm(kOpenLimit);
    int code = avformat_open_input(&format, bytes ? nullptr : path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) {
      format = nullptr;  // freed by avformat_open_input
      return AvError(code);
    }
    code = avformat_find_stream_info(format, nullptr);
    if (code < 0) return AvError(code);
    return {};
  }
};

// The decoder's band callback: converts rows [y, y + height) of the picture being decoded.
void ConvertBand(AVCodecContext* codec, const AVFrame* src, int offset[AV_NUM_DATA_POINTERS], int y, int type,
                 int height);

// A decoder of one stream of a container.
struct StreamDecoder {
  AVCodecContext* codec = nullptr;
  int stream = -1;
  ~StreamDecoder() {
    if (codec != nullptr) avcodec_free_context(&codec);
  }
  // With bandOwner, a one-thread decoder that offers it hands its rows to ConvertBand as it
  // finishes them.
  std::string Open(AVFormatContext* format, AVMediaType type, int threads, void* bandOwner = nullptr) {
    const AVCodec* found = nullptr;
    stream = av_find_best_stream(format, type, -1, -1, &found, 0);
    if (stream < 0) return stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for the stream" : "no stream";
    codec = avcodec_alloc_context3(found);
    if (codec == nullptr) return "out of memory";
    int code = avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    if (code < 0) return AvError(code);
    codec->thread_count = threads;
    // With a single decoding thread, ConvertBand runs within DecodeNext on the caller's thread and
    // can use the target and the Impl fields without locks. Otherwise the callback stays unset and
    // whole pictures are converted by ConvertInto.
    if (bandOwner != nullptr && threads == 1 && (found->capabilities & AV_CODEC_CAP_DRAW_HORIZ_BAND)) {
      codec->opaque = bandOwner;
      codec->draw_horiz_band = &ConvertBand;
    }
    code = avcodec_open2(codec, found, nullptr);
    if (code < 0) return AvError(code);
    return {};
  }
};

}  // namespace

struct VideoDecoder::Impl {
  Container container;
  StreamDecoder video;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool hasFrame = false;
  bool flushing = false;
  // The converter and the buffer of a picture cut by the fit.
  SwsContext* scaler = nullptr;
  std::vector<uint8_t> cutBuffer;
  // Conversion band by band during decoding: where to, the picture's bands converted so far
  // (its rows, counted from its top), and whether the last decoded picture was done that way.
  RenderTarget* bandTarget = nullptr;
  VideoAspectRatio bandFit = VideoAspectRatio::FitVertically;
  // Separate from scaler: sws_scale fed in slices keeps state between calls, which a whole-picture
  // conversion on the same context would upset.
  SwsContext* bandScaler = nullptr;
  const uint8_t* bandPicture = nullptr;
  int bandRows = 0;
  RectInt bandPlace;
  bool isFrameConverted = false;

  ~Impl() {
    sws_freeContext(bandScaler);
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
  }
};

namespace {

void FillMargins(RenderTarget& target, const RectInt& shown) {
  constexpr Color32 kBlack{0, 0, 0, 255};
  // Comparing sizes is enough because shown must lie inside the target. In a 100 x 100 target, a
  // shown part 100 wide and 50 high at y 25 gets strips of 25 rows below and above, and side
  // strips of zero width.
  if (shown.width == target.Width() && shown.height == target.Height()) return;
  target.Fill({0, 0, target.Width(), shown.y}, kBlack);
  target.Fill({0, shown.YMax(), target.Width(), target.Height() - shown.YMax()}, kBlack);
  target.Fill({0, shown.y, shown.x, shown.height}, kBlack);
  target.Fill({shown.XMax(), shown.y, target.Width() - shown.XMax(), shown.height}, kBlack);
}

}  // namespace

// The result may reach outside the target, with a negative corner: 1920 x 1080 into 1000 x 1000
// gives height 563 at y 218 when fitted horizontally, and width 1778 at x -389 when fitted
// vertically. With another fit value the picture is stretched to the whole target.
RectInt FitVideoRect(int videoWidth, int videoHeight, int targetWidth, int targetHeight,
                     VideoAspectRatio fit) {
  if (videoWidth <= 0 || videoHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
  int width = targetWidth;
  int height = targetHeight;
  if (fit == VideoAspectRatio::FitHorizontally) {
    height = static_cast<int>(std::lround(static_cast<double>(targetWidth) * videoHeight / videoWidth));
  } else if (fit == VideoAspectRatio::FitVertically) {
    width = static_cast<int>(std::lround(static_cast<double>(targetHeight) * videoWidth / videoHeight));
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(targetWidth - width) / 2, (targetHeight - height) / 2, width, height};
}

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return _impl != nullptr; }

void VideoDecoder::Close() {
  _impl.reset();
  _info = {};
  _frameIndex = -1;
  _atEnd = false;
}

bool VideoDecoder::Fail(const std::string& what) {
  _error = what;
  Log::Error("Erreur: vidéo " + _name + " : " + what);
  return false;
}

bool VideoDecoder::Open(const std::string& path) {
  Close();
  _path = path;
  _bytes.reset();
  return OpenWith(path);
}

bool VideoDecoder::OpenBytes(std::vector<uint8_t> bytes, const std::string& name) {
  Close();
  _path.clear();
  _bytes = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  return OpenWith(name);
}

// av_log_set_level acts on the whole process, and the static runs it once. The new Impl stays
// local until the last check has passed, so a failure frees it and leaves the decoder closed.
bool VideoDecoder::OpenWith(const std::string& name) {
  // FFmpeg's own messages stay quiet: failures reach our log through Fail.
  static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
  (void)quiet;
  _name = name;
  _error.clear();
  auto impl = std::make_unique<Impl>();
  if (impl->packet == nullptr || impl->frame == nullptr) return Fail("out of memory");
  std::string why = impl->container.Open(_path, _bytes);
  if (!why.empty()) return Fail("ouverture impossible (" + why + ")");
  why = impl->video.Open(impl->container.format, AVMEDIA_TYPE_VIDEO, _threads, impl.get());
  if (!why.empty()) return Fail("pas d'image lisible (" + why + ")");

  AVFormatContext* format = impl->container.format;
  const AVStream* stream = format->streams[impl->video.stream];
  AVRational rate = av_guess_frame_rate(format, const_cast<AVStream*>(stream), nullptr);
  if (rate.num <= 0 || rate.den <= 0) return Fail("cadence inconnue");
  _info.width = impl->video.codec->width;
  _info.height = impl->video.codec->height;
  if (_info.width <= 0 || _info.height <= 0) return Fail("taille d'image inconnue");
  _info.frameRate = av_q2d(rate);
  // Prefers the stream's own count; otherwise derives it from a duration. For example 51200 ticks
  // of 1/12800 s are 4 s, which at 25 pictures a second gives 100. With neither duration known,
  // count and length are 0.
  if (stream->nb_frames > 0) {
    _info.frameCount = stream->nb_frames;
  } else {
    double seconds = 0;
    if (stream->duration != AV_NOPTS_VALUE) seconds = stream->duration * av_q2d(stream->time_base);
    else if (format->duration != AV_NOPTS_VALUE) seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    _info.frameCount = static_cast<int64_t>(std::lround(seconds * _info.frameRate));
  }
  _info.length = _info.frameCount / _info.frameRate;
  _info.hasAudio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
  _impl = std::move(impl);
  return true;
}

// Asks the decoder for a picture first and feeds a packet when it wants more, since one packet may
// yield no picture or several. _atEnd is set when the stream runs out, not when Fail is called.
bool VideoDecoder::DecodeNext() {
  if (!_impl || _atEnd || HasError()) return false;
  Impl& s = *_impl;
  // Cleared before a packet is sent, because ConvertBand fills the band fields from inside the
  // decoder calls below.
  s.isFrameConverted = false;
  s.bandPicture = nullptr;
  s.bandRows = 0;
  for (;;) {
    int code = avcodec_receive_frame(s.video.codec, s.frame);
    if (code == 0) {
      s.hasFrame = true;
      // Pictures can leave the decoder in another order than they were decoded in, so the address
      // must match this frame's and all its rows must be counted; otherwise ConvertInto does the
      // work.
      s.isFrameConverted = s.bandTarget != nullptr && s.bandPicture == s.frame->data[0] && s.bandRows >= s.frame->height;
      ++_frameIndex;
      return true;
    }
    if (code == AVERROR_EOF) {
      _atEnd = true;
      return false;
    }
    if (code != AVERROR(EAGAIN)) return Fail("décodage impossible (" + AvError(code) + ")");
    // Once the end has been sent there is nothing more to feed; taking this as the end keeps the
    // loop from running on.
    if (s.flushing) {
      _atEnd = true;
      return false;
    }
    // Feed the next packet of the picture stream (or the end, to drain the decoder).
    for (;;) {
      s.container.Arm(kReadLimit);
      code = av_read_frame(s.container.format, s.packet);
      // A read error or a timeout is treated like the end of the file: pictures still held in the
      // decoder come out first, then DecodeNext returns false without calling Fail.
      if (code < 0) {
        if (code != AVERROR_EOF) Log::Warning("Attention: vidéo " + _name + " : lecture interrompue (" + AvError(code) + ")");
        s.flushing = true;
        // The null packet puts the decoder into draining, after which it takes no more packets
        // until Rewind flushes it.
        avcodec_send_packet(s.video.codec, nullptr);
        break;
      }
      if (s.packet->stream_index != s.video.stream) {
        av_packet_unref(s.packet);
        continue;
      }
      code = avcodec_send_packet(s.video.codec, s.packet);
      av_packet_unref(s.packet);
      if (code < 0 && code != AVERROR(EAGAIN)) return Fail("données corrompues (" + AvError(code) + ")");
      break;
    }
  }
}

bool VideoDecoder::Rewind() {
  if (!_impl) return false;
  Impl& s = *_impl;
  s.container.Arm(kReadLimit);
  int code = av_seek_frame(s.container.format, s.video.stream, 0, AVSEEK_FLAG_BACKWARD);
  if (code < 0) return Fail("retour au début impossible (" + AvError(code) + ")");
  // Drops pictures held from the old position and ends draining; without it a drained decoder
  // would go on reporting its end.
  avcodec_flush_buffers(s.video.codec);
  s.flushing = false;
  s.hasFrame = false;
  _frameIndex = -1;
  _atEnd = false;
  _error.clear();
  return true;
}

// The setting lives in the Impl, so it has to follow a successful Open and be repeated after the
// next one. The target is not owned: it must outlive the decoding or be withdrawn by passing null.
void VideoDecoder::ConvertWhileDecoding(RenderTarget* target, VideoAspectRatio fit) {
  if (!_impl) return;
  _impl->bandTarget = target != nullptr && !target->Empty() ? target : nullptr;
  _impl->bandFit = fit;
}

namespace {

void ConvertBand(AVCodecContext* codec, const AVFrame* src, int offset[AV_NUM_DATA_POINTERS], int y, int type,
                 int height) {
  auto* s = static_cast<VideoDecoder::Impl*>(codec->opaque);
  if (s == nullptr || s->bandTarget == nullptr || type != 3) return;
  RenderTarget& target = *s->bandTarget;
  // Row 0 starts a picture: placement, scaler and margins are settled once for all its bands.
  // bandPicture is set last, so an early return leaves it null and the later bands are refused.
  if (y == 0) {
    s->bandPicture = nullptr;
    s->bandRows = 0;
    const RectInt place = FitVideoRect(src->width, src->height, target.Width(), target.Height(), s->bandFit);
    // Only a picture wholly inside the target: a cut one goes through ConvertInto.
    if (place.IsEmpty() || place.Intersect({0, 0, target.Width(), target.Height()}) != place) return;
    const int flags = (place.width == src->width && place.height == src->height) ? SWS_POINT : SWS_BILINEAR;
    // Returns the old context when nothing changed and otherwise frees it, so the result must
    // replace the stored pointer.
    s->bandScaler = sws_getCachedContext(s->bandScaler, src->width, src->height, static_cast<AVPixelFormat>(src->format),
                                         place.width, place.height, AV_PIX_FMT_RGBA, flags, nullptr, nullptr, nullptr);
    if (s->bandScaler == nullptr) return;
    FillMargins(target, place);
    s->bandPlace = place;
    s->bandPicture = src->data[0];
  }
  // Bands out of order or of another picture: this picture is left to ConvertInto.
  if (s->bandPicture == nullptr || src->data[0] != s->bandPicture || y != s->bandRows) {
    s->bandPicture = nullptr;
    return;
  }
  const uint8_t* planes[AV_NUM_DATA_POINTERS] = {nullptr};
  for (int i = 0; i < AV_NUM_DATA_POINTERS && src->data[i] != nullptr; ++i) planes[i] = src->data[i] + offset[i];
  // The destination is the picture's top for every band, as sws_scale finds the band's rows from y
  // itself. Target rows count from the bottom, hence the negative stride: with YMax 1080, picture
  // row 0 lands in row 1079 and row 1 in 1078.
  uint8_t* top = reinterpret_cast<uint8_t*>(target.Row(s->bandPlace.YMax() - 1) + s->bandPlace.x);
  uint8_t* dst[4] = {top, nullptr, nullptr, nullptr};
  int dstStrides[4] = {-target.Width() * 4, 0, 0, 0};
  sws_scale(s->bandScaler, planes, src->linesize, y, height, dst, dstStrides);
  s->bandRows += height;
}

}  // namespace

void VideoDecoder::ConvertInto(RenderTarget& target, VideoAspectRatio fit) {
  if (!_impl || !_impl->hasFrame || target.Empty()) return;
  Impl& s = *_impl;
  if (s.isFrameConverted && &target == s.bandTarget && fit == s.bandFit) return;
  const AVFrame* frame = s.frame;
  const RectInt place = FitVideoRect(frame->width, frame->height, target.Width(), target.Height(), fit);
  const RectInt shown = place.Intersect({0, 0, target.Width(), target.Height()});
  if (shown.IsEmpty()) return;
  const int flags = (place.width == frame->width && place.height == frame->height) ? SWS_POINT : SWS_BILINEAR;
  s.scaler = sws_getCachedContext(s.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                  place.width, place.height, AV_PIX_FMT_RGBA, flags, nullptr, nullptr, nullptr);
  if (s.scaler == nullptr) {
    Fail("conversion d'image impossible");
    return;
  }
  FillMargins(target, shown);
  const int targetStride = target.Width() * 4;
  if (shown == place) {
    // The picture's top row goes to the target's row YMax - 1 (rows count from the bottom):
    // written straight in, walking the rows downwards.
    uint8_t* top = reinterpret_cast<uint8_t*>(target.Row(place.YMax() - 1) + place.x);
    uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
    int strides[4] = {-targetStride, 0, 0, 0};
    sws_scale(s.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return;
  }
  // The fit reaches outside the target: convert whole, then copy the part that shows.
  const int cutStride = place.width * 4;
  s.cutBuffer.resize(static_cast<size_t>(cutStride) * place.height);
  uint8_t* planes[4] = {s.cutBuffer.data(), nullptr, nullptr, nullptr};
  int strides[4] = {cutStride, 0, 0, 0};
  sws_scale(s.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
  for (int y = shown.y; y < shown.YMax(); ++y) {
    // The buffer starts with the picture's top row while y counts from the bottom: with YMax 1000,
    // y 0 reads row 999. If place is 1778 wide at x -389, a row is 7112 bytes and the copy starts
    // 1556 bytes in.
    const int fromTop = place.YMax() - 1 - y;
    const uint8_t* source = s.cutBuffer.data() + static_cast<size_t>(fromTop) * cutStride + (shown.x - place.x) * 4;
    std::memcpy(target.Row(y) + shown.x, source, static_cast<size_t>(shown.width) * 4);
  }
}

// Decodes the whole sound into memory as interleaved floats at its own rate. Gives null when there
// is no sound, when it cannot be opened or converted, or when no sample came out.
AudioClipPtr VideoDecoder::DecodeAudio(const std::string& clipName) {
  if (!_impl || !_info.hasAudio) return nullptr;
  Container container;
  std::string why = container.Open(_path, _bytes);
  StreamDecoder audio;
  if (why.empty()) why = audio.Open(container.format, AVMEDIA_TYPE_AUDIO, 1);
  if (!why.empty()) {
    Log::Warning("Attention: vidéo " + _name + " : son illisible (" + why + ")");
    return nullptr;
  }
  AVCodecContext* codec = audio.codec;
  // Channels beyond what AudioClip takes are mixed down by the resampler, whose output layout is
  // built from this count.
  const int channels = std::clamp(codec->ch_layout.nb_channels, 1, AudioClip::kMaxChannels);
  const int rate = codec->sample_rate;
  AVChannelLayout layout;
  av_channel_layout_default(&layout, channels);
  SwrContext* resampler = nullptr;
  if (swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt, rate,
                          0, nullptr) < 0 ||
      swr_init(resampler) < 0) {
    swr_free(&resampler);
    Log::Warning("Attention: vidéo " + _name + " : son non convertible");
    return nullptr;
  }
  std::vector<float> samples;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto drain = [&]() {
    while (avcodec_receive_frame(codec, frame) == 0) {
      // An upper bound per channel, so the vector is grown first and trimmed to what came out:
      // 1024 stereo samples take 2048 floats. A failed conversion adds nothing.
      const int out = swr_get_out_samples(resampler, frame->nb_samples);
      const size_t at = samples.size();
      samples.resize(at + static_cast<size_t>(out) * channels);
      uint8_t* dst = reinterpret_cast<uint8_t*>(samples.data() + at);
      const int got = swr_convert(resampler, &dst, out, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      samples.resize(at + static_cast<size_t>(std::max(got, 0)) * channels);
    }
  };
  for (;;) {
    container.Arm(kReadLimit);
    // The end, an error and a timeout all stop here; the sound decoded so far is kept.
    if (av_read_frame(container.format, packet) < 0) break;
    if (packet->stream_index == audio.stream && avcodec_send_packet(codec, packet) >= 0) drain();
    av_packet_unref(packet);
  }
  // Releases frames the decoder still holds back, which would otherwise be missing from the end.
  avcodec_send_packet(codec, nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&resampler);
  if (samples.empty()) return nullptr;
  return AudioClip::FromFloat(clipName, rate, channels, std::move(samples));
}

}  // namespace plat
