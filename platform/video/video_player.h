#pragma once
// VideoPlayer: plays a video from an address (a local file, "file://" path, or an "http://" /
// "https://" address fetched through platform/net) into a render target, fitted horizontally
// or vertically, with its sound through the mixer. Depends on VideoDecoder (FFmpeg), the
// runtime (its Update advances playback), the audio system and the HTTP client.
//
// An http(s) address is fetched whole by the HTTP client (the download limits, at most 64 MiB)
// into "video-cache/" of the data folder and played from there; a copy already cached plays
// at once. Any other scheme ("tcp:", "pipe:", "ftp:" ...) is refused with an error and never
// reaches FFmpeg, which opens local files only, each blocking call under a deadline.
//
// States: idle -> Prepare() -> preparing -> prepared (first picture shown, PrepareCompleted)
//         -> Play() -> playing -> (last picture's time passed) -> EndReached, stopped
// Play() while idle prepares first and plays once prepared. Pause() holds the picture and the
// sound; Stop() goes back to idle and forgets the opened file (the next Play prepares again).
// Any failure (missing or corrupt file, refused download) stops, and ErrorReceived says why.
//
// Time: playback moves on by the frame's unscaled time, so headless runs decode at the stepped
// clock's pace and a frozen game (time scale 0) still plays. Each frame shows the picture due
// at the play time: pictures that fell behind are decoded but not converted. Events are raised
// from the player's Update, never from inside the call that caused them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/render/render_target.h"
#include "platform/runtime/component.h"
#include "platform/video/video_decoder.h"

namespace plat {

class AudioSource;
class AudioSystem;
class HttpRequest;

// A list of handlers called in subscription order; a handler subscribed twice is called once.
template <class... Args>
class VideoEvent {
 public:
  using Handler = std::function<void(Args...)>;
  // Returns an id for Remove.
  int Add(Handler handler) {
    _handlers.push_back({++_next, std::move(handler)});
    return _next;
  }
  void Remove(int id) {
    std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
  }
  void Invoke(Args... args) {
    // A handler may add or remove handlers: call a copy.
    std::vector<Entry> copy = _handlers;
    for (const Entry& e : copy) {
      if (IsStillSubscribed(e.id)) e.handler(args...);
    }
  }
  bool Empty() const { return _handlers.empty(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  bool IsStillSubscribed(int id) const {
    for (const Entry& e : _handlers)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> _handlers;
  int _next = 0;
};

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // ---- settings ----
  // Changing the address stops the player.
  void SetUrl(std::string url);
  const std::string& Url() const { return _url; }
  void SetTargetTexture(std::shared_ptr<RenderTarget> target) { _target = std::move(target); }
  const std::shared_ptr<RenderTarget>& TargetTexture() const { return _target; }
  void SetAspectRatio(VideoAspectRatio fit) { _aspectRatio = fit; }
  VideoAspectRatio AspectRatio() const { return _aspectRatio; }
  // The mixer group the sound plays in, by name (none or unknown: the master).
  void SetAudioOutputGroup(std::string groupName) { _audioGroup = std::move(groupName); }
  void SetLooping(bool looping) { _isLooping = looping; }
  bool IsLooping() const { return _isLooping; }

  // ---- control ----
  void Prepare();
  void Play();
  void Pause();
  void Stop();

  // ---- state ----
  bool IsPrepared() const { return _state == State::Prepared || _state == State::Playing || _state == State::Paused; }
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsPaused() const { return _state == State::Paused; }
  // The picture shown (-1: none yet) and the play time in seconds.
  int64_t Frame() const { return _shownFrame; }
  double Time() const { return _time; }
  // Of the prepared video (zero before).
  const VideoInfo& Info() const { return _decoder.Info(); }
  double Length() const { return _decoder.Info().length; }
  int64_t FrameCount() const { return _decoder.Info().frameCount; }
  int Width() const { return _decoder.Info().width; }
  int Height() const { return _decoder.Info().height; }
  // The last error text; empty when none (each preparation clears it).
  const std::string& LastError() const { return _lastError; }

  // ---- events ----
  VideoEvent<VideoPlayer&> PrepareCompleted;
  VideoEvent<VideoPlayer&> Started;
  // The end of the video (also at each end of a looped one).
  VideoEvent<VideoPlayer&> EndReached;
  VideoEvent<VideoPlayer&, const std::string&> ErrorReceived;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Idle, Downloading, Opening, Prepared, Playing, Paused };
  void BeginPrepare();
  void FinishOpening();
  void Advance(double seconds);
  void ReachEnd();
  void Failed(const std::string& why);
  void StartSound();
  void StopSound();
  void ShowFrame();
  static bool IsRemote(const std::string& url);
  static bool IsPlayableAddress(const std::string& url);

  std::string _url;
  std::shared_ptr<RenderTarget> _target;
  VideoAspectRatio _aspectRatio = VideoAspectRatio::FitVertically;
  std::string _audioGroup;
  bool _isLooping = false;

  State _state = State::Idle;
  bool _playWhenPrepared = false;
  bool _prepareReported = true;
  VideoDecoder _decoder;
  std::string _openPath;  // the local file the decoder opens
  std::unique_ptr<HttpRequest> _download;
  double _time = 0;
  int64_t _shownFrame = -1;
  std::string _lastError;
  std::string _pendingError;
  bool _pendingEnd = false;
  AudioClipPtr _sound;
  AudioSource* _source = nullptr;
  std::weak_ptr<AudioSystem> _sourceSystem;
};

}  // namespace plat
