/*
 * Encodes a clip picture by picture into an MP4 with an MPEG-4 video track and, if asked, a mono
 * AAC track. Each picture is RGB from the spec's draw callback or, without one, a test pattern
 * derived from the seed; it is converted to YUV 4:2:0 and encoded, then sound is encoded up to the
 * end of that picture. Both tracks go through one send-and-receive routine that writes packets to
 * a shared muxer. The streams must exist before the header is written, and the encoders must be
 * drained before the trailer. The work is done in a temporary file that takes the final name only
 * on success.
 */
#include "tools/video_gen/clip_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace videogen {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Hashes the seed and salt with wrapping unsigned arithmetic, so the same pair gives the same
// colour. Each channel takes 7 bits plus 60 and stays within 60 to 187, darker than the 250 of the
// progress bar.
Rgb ColourOf(uint32_t seed, int salt) {
  uint32_t h = seed * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return {static_cast<uint8_t>(60 + (h & 0x7f)), static_cast<uint8_t>(60 + ((h >> 8) & 0x7f)),
          static_cast<uint8_t>(60 + ((h >> 16) & 0x7f))};
}

// A smooth 0..127 wave over a period of 64.
int Wave(int t) {
  // Built on the first call. Index 16 holds the peak, 127, and index 48 the trough, 0; the mask
  // below wraps any t into the table, so -1 reads entry 63.
  static const std::vector<int> table = [] {
    std::vector<int> values(64);
    for (int i = 0; i < 64; ++i) values[i] = static_cast<int>(63.5 + 63.5 * std::sin(i * 2.0 * M_PI / 64.0));
    return values;
  }();
  return table[static_cast<size_t>(t) & 63];
}

// Picture n, rows from the top: a background, a square crossing it, a bar that grows with n.
void DrawPicture(std::vector<uint8_t>& rgb, const ClipSpec& spec, int n) {
  const Rgb background = ColourOf(spec.seed, 1);
  const Rgb square = ColourOf(spec.seed, 2);
  const int side = std::max(spec.height / 3, 2);
  // Runs from 0 to width - side: at 320 x 240 the side is 80, so the square starts at 0 and ends
  // at 240 on the last picture. The max keeps a one-picture clip from dividing by zero.
  const int left = (spec.width - side) * n / std::max(spec.frames - 1, 1);
  const int top = (spec.height - side) / 2;
  const int barHeight = std::max(spec.height / 20, 1);
  // Counting n + 1 makes the bar visible from the first picture, width permitting, and exactly
  // full width on the last.
  const int barWidth = spec.width * (n + 1) / spec.frames;
  for (int y = 0; y < spec.height; ++y) {
    uint8_t* row = rgb.data() + static_cast<size_t>(y) * spec.width * 3;
    for (int x = 0; x < spec.width; ++x) {
      Rgb c = background;
      if (x >= left && x < left + side && y >= top && y < top + side) c = square;
      if (spec.isDetailed) {
        // Two travelling waves and a grain that changes every picture.
        uint32_t grain = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                         static_cast<uint32_t>(n) * 83492791u;
        grain = (grain ^ (grain >> 13)) * 0x5bd1e995u;
        // The sum lies between 0 and 285 (127 + 127 + 31). At 285 the blue term below is (255 -
        // 285) / 3 = -10, but half the base colour is at least 30, so the channel stays positive.
        const int wave = Wave((x + 4 * n) / 3) + Wave((y + 2 * n) / 2) + static_cast<int>((grain >> 24) & 31);
        c.r = static_cast<uint8_t>(std::min(255, c.r / 2 + wave / 2));
        c.g = static_cast<uint8_t>(std::min(255, c.g / 2 + wave / 3));
        c.b = static_cast<uint8_t>(std::min(255, c.b / 2 + (255 - wave) / 3));
      }
      if (y >= spec.height - barHeight && x < barWidth) c = {250, 250, 250};
      row[x * 3 + 0] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
  }
}

// Always returns false, so a caller can print and fail in one statement. FFmpeg's text is added
// only for a negative code.
bool Report(const std::string& path, const std::string& what, int code = 0) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  if (code < 0) av_strerror(code, text, sizeof(text));
  std::fprintf(stderr, "video_gen: %s: %s %s\n", path.c_str(), what.c_str(), text);
  return false;
}

// Holds the FFmpeg state of one clip. Its pointers start null, so a Write that stops at any step
// can still be cleaned up by the destructor.
class Writer {
 public:
  ~Writer() {
    avcodec_free_context(&_video);
    avcodec_free_context(&_audio);
    av_frame_free(&_frame);
    av_frame_free(&_audioFrame);
    av_packet_free(&_packet);
    sws_freeContext(_scaler);
    // The output file is closed before the context that points to it is freed. The streams belong
    // to that context and go with it.
    if (_format != nullptr) {
      if (_format->pb != nullptr) avio_closep(&_format->pb);
      avformat_free_context(_format);
    }
  }

  bool Write(const std::string& path, const ClipSpec& spec, plat::Image* still) {
    _path = path;
    // The muxer is named explicitly because the path ends in .tmp, which gives FFmpeg no format to
    // guess from.
    int code = avformat_alloc_output_context2(&_format, nullptr, "mp4", path.c_str());
    if (code < 0 || _format == nullptr) return Report(path, "no mp4 muxer", code);
    if (!OpenVideo(spec) || (spec.hasSound && !OpenAudio(spec))) return false;
    code = avio_open(&_format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (code < 0) return Report(path, "cannot open", code);
    code = avformat_write_header(_format, nullptr);
    if (code < 0) return Report(path, "cannot write the header", code);

    std::vector<uint8_t> rgb(static_cast<size_t>(spec.width) * spec.height * 3);
    const int64_t samplesPerFrame = spec.hasSound ? spec.sampleRate / spec.frameRate : 0;
    const int64_t totalSamples = samplesPerFrame * spec.frames;
    for (int n = 0; n < spec.frames; ++n) {
      if (spec.draw)
        spec.draw(n, rgb);
      else
        DrawPicture(rgb, spec, n);
      // Copied from the RGB before encoding, so the still carries no compression loss. Rows are
      // reversed because the image stores them from the bottom. If no picture has the number
      // stillFrame, *still is left untouched.
      if (n == spec.stillFrame && still != nullptr) {
        *still = plat::Image(spec.width, spec.height, plat::PixelFormat::RGB8);
        for (int y = 0; y < spec.height; ++y)
          std::copy_n(rgb.data() + static_cast<size_t>(y) * spec.width * 3, spec.width * 3, still->Row(spec.height - 1 - y));
      }
      if (!EncodePicture(rgb, spec, n)) return false;
      // Sound up to the end of this picture.
      while (spec.hasSound && _audioPts < std::min(totalSamples, samplesPerFrame * (n + 1))) {
        // Sound advances in whole encoder frames, so it may run ahead of the picture. With 1280
        // samples a picture and 1024 a frame, picture 0 takes two frames (2048) and picture 1 only
        // one (3072, past 2560).
        if (!EncodeSound(spec, totalSamples)) return false;
      }
    }
    if (!Flush(_video, _videoStream) || (spec.hasSound && !Flush(_audio, _audioStream))) return false;
    code = av_write_trailer(_format);
    if (code < 0) return Report(path, "cannot finish", code);
    return true;
  }

 private:
  bool OpenVideo(const ClipSpec& spec) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec == nullptr) return Report(_path, "no MPEG-4 encoder");
    _videoStream = avformat_new_stream(_format, nullptr);
    _video = avcodec_alloc_context3(codec);
    _video->width = spec.width;
    _video->height = spec.height;
    // One tick per picture, so the picture number serves directly as its timestamp.
    _video->time_base = {1, spec.frameRate};
    _video->framerate = {spec.frameRate, 1};
    _video->pix_fmt = AV_PIX_FMT_YUV420P;
    _video->bit_rate = spec.bitRate;
    _video->gop_size = 12;
    _video->max_b_frames = 0;
    // MP4 keeps the codec's setup data in the file header rather than in the packets. The flag
    // must be set before the encoder opens, and the parameters copied after, to carry that data to
    // the stream.
    if (_format->oformat->flags & AVFMT_GLOBALHEADER) _video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(_video, codec, nullptr);
    if (code < 0) return Report(_path, "cannot open the MPEG-4 encoder", code);
    avcodec_parameters_from_context(_videoStream->codecpar, _video);
    _videoStream->time_base = _video->time_base;
    _videoStream->avg_frame_rate = _video->framerate;
    _frame = av_frame_alloc();
    _frame->format = _video->pix_fmt;
    _frame->width = spec.width;
    _frame->height = spec.height;
    code = av_frame_get_buffer(_frame, 0);
    if (code < 0) return Report(_path, "no picture buffer", code);
    _scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
                             AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    _packet = av_packet_alloc();
    return _scaler != nullptr;
  }

  bool OpenAudio(const ClipSpec& spec) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec == nullptr) return Report(_path, "no AAC encoder");
    _audioStream = avformat_new_stream(_format, nullptr);
    _audio = avcodec_alloc_context3(codec);
    _audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    _audio->sample_rate = spec.sampleRate;
    av_channel_layout_default(&_audio->ch_layout, 1);
    _audio->bit_rate = 64000;
    _audio->time_base = {1, spec.sampleRate};
    if (_format->oformat->flags & AVFMT_GLOBALHEADER) _audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(_audio, codec, nullptr);
    if (code < 0) return Report(_path, "cannot open the AAC encoder", code);
    avcodec_parameters_from_context(_audioStream->codecpar, _audio);
    _audioStream->time_base = _audio->time_base;
    _audioFrame = av_frame_alloc();
    _audioFrame->format = AV_SAMPLE_FMT_FLTP;
    _audioFrame->sample_rate = spec.sampleRate;
    av_channel_layout_default(&_audioFrame->ch_layout, 1);
    // The frame size is known only once the encoder is open; 1024 is used when it reports none.
    _audioFrame->nb_samples = _audio->frame_size > 0 ? _audio->frame_size : 1024;
    code = av_frame_get_buffer(_audioFrame, 0);
    if (code < 0) return Report(_path, "no sound buffer", code);
    // The tone heard when the spec brings no sound: 220 to 660 Hz in steps of 40, so seed 5 gives
    // 420 Hz.
    _tone = 220.0 + 40.0 * static_cast<double>(spec.seed % 12);
    return true;
  }

  bool EncodePicture(const std::vector<uint8_t>& rgb, const ClipSpec& spec, int n) {
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before it is overwritten.
    int code = av_frame_make_writable(_frame);
    if (code < 0) return Report(_path, "picture buffer busy", code);
    const uint8_t* planes[1] = {rgb.data()};
    const int strides[1] = {spec.width * 3};
    sws_scale(_scaler, planes, strides, 0, spec.height, _frame->data, _frame->linesize);
    _frame->pts = n;
    return Send(_video, _videoStream, _frame);
  }

  bool EncodeSound(const ClipSpec& spec, int64_t totalSamples) {
    int code = av_frame_make_writable(_audioFrame);
    if (code < 0) return Report(_path, "sound buffer busy", code);
    // The last frame is usually only partly filled: with 3000 samples in all and 2048 done, 952
    // are real and the loop writes silence over the rest. A supplied track shorter than the clip
    // is also padded with silence.
    const int count = static_cast<int>(std::min<int64_t>(_audioFrame->nb_samples, totalSamples - _audioPts));
    auto* samples = reinterpret_cast<float*>(_audioFrame->data[0]);
    for (int i = 0; i < _audioFrame->nb_samples; ++i) {
      const double t = static_cast<double>(_audioPts + i) / spec.sampleRate;
      const int64_t at = _audioPts + i;
      if (i >= count)
        samples[i] = 0.0f;
      else if (!spec.sound.empty())
        samples[i] = at < static_cast<int64_t>(spec.sound.size()) ? spec.sound[static_cast<size_t>(at)] : 0.0f;
      else
        samples[i] = static_cast<float>(0.25 * std::sin(2.0 * M_PI * _tone * t));
    }
    _audioFrame->pts = _audioPts;
    // Advances by the full frame, padding included, so the count can pass the total, which ends
    // the caller's loop.
    _audioPts += _audioFrame->nb_samples;
    return Send(_audio, _audioStream, _audioFrame);
  }

  // One frame in may yield no packet or several, so packets are taken until the encoder asks for
  // more input (EAGAIN) or, when draining, reports its end.
  bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) return Report(_path, "encoder refused a frame", code);
    for (;;) {
      code = avcodec_receive_packet(codec, _packet);
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
      if (code < 0) return Report(_path, "encoding failed", code);
      // Writing the header may change the stream's time base, so timestamps are converted from the
      // encoder's ticks for every packet.
      av_packet_rescale_ts(_packet, codec->time_base, stream->time_base);
      _packet->stream_index = stream->index;
      // Takes over the packet's data and leaves it blank, so the same packet can be reused on the
      // next turn.
      code = av_interleaved_write_frame(_format, _packet);
      if (code < 0) return Report(_path, "cannot write", code);
    }
  }

  // A null frame puts the encoder into draining: it hands out what it still holds and accepts no
  // further frames.
  bool Flush(AVCodecContext* codec, AVStream* stream) { return Send(codec, stream, nullptr); }

  std::string _path;
  AVFormatContext* _format = nullptr;
  AVCodecContext* _video = nullptr;
  AVCodecContext* _audio = nullptr;
  AVStream* _videoStream = nullptr;
  AVStream* _audioStream = nullptr;
  AVFrame* _frame = nullptr;
  AVFrame* _audioFrame = nullptr;
  AVPacket* _packet = nullptr;
  SwsContext* _scaler = nullptr;
  // The position of the next sample to encode, which is also the next sound frame's timestamp.
  int64_t _audioPts = 0;
  double _tone = 440.0;
};

}  // namespace

bool EncodeClip(const std::string& path, const ClipSpec& spec, plat::Image* still) {
  const std::string tmp = path + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  bool ok = false;
  {
    // The inner scope destroys the writer, closing the file, before it is renamed or removed.
    Writer writer;
    ok = writer.Write(tmp, spec, still);
  }
  if (ok) {
    std::filesystem::rename(tmp, path, ec);
    if (ec) ok = Report(path, "cannot rename " + ec.message());
  }
  // After any failure the partial file is deleted, and whatever stood at the final path before has
  // not been written to.
  if (!ok) std::filesystem::remove(tmp, ec);
  return ok;
}

}  // namespace videogen
