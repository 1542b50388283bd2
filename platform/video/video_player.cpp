#include "platform/video/video_player.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/net/http.h"
#include "platform/net/http_request.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/time.h"

namespace plat {

namespace {

constexpr const char* kFileScheme = "file://";
// Where fetched videos are kept, below the data folder, and the most one may weigh.
constexpr const char* kCacheFolder = "video-cache";
constexpr long long kMaxRemoteVideoBytes = 64LL << 20;

std::string LocalPath(const std::string& url) {
  if (url.rfind(kFileScheme, 0) == 0) return url.substr(std::char_traits<char>::length(kFileScheme));
  return url;
}

// The scheme of an address ("tcp" for "tcp://host"), lower case; empty for a plain path.
std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon < 2) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

// The cached copy of a fetched address: one file per address, named by its FNV-1a hash.
std::string CachePathFor(const std::string& url) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.video", static_cast<unsigned long long>(hash));
  return (std::filesystem::path(Paths::PersistentDataPath()) / kCacheFolder / name).string();
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { StopSound(); }

bool VideoPlayer::IsRemote(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  return scheme == "http" || scheme == "https";
}

bool VideoPlayer::IsPlayableAddress(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  return scheme.empty() || scheme == "file" || scheme == "http" || scheme == "https";
}

void VideoPlayer::SetUrl(std::string url) {
  if (url == _url) return;
  Stop();
  _url = std::move(url);
}

// ---- control -------------------------------------------------------------------------------

void VideoPlayer::Prepare() {
  if (_state != State::Idle) return;
  BeginPrepare();
}

void VideoPlayer::BeginPrepare() {
  _pendingError.clear();
  _lastError.clear();
  _pendingEnd = false;
  _time = 0;
  _shownFrame = -1;
  _prepareReported = false;
  _decoder.Close();
  _openPath = LocalPath(_url);
  _state = State::Opening;  // a failure found here is reported by the next Update
  if (!IsPlayableAddress(_url)) {
    _pendingError = "adresse de vidéo refusée : " + _url;
    return;
  }
  if (!IsRemote(_url)) return;
  // Fetched whole into the cache by the HTTP client (its size and time limits), then played
  // from there like any local file.
  _openPath = CachePathFor(_url);
  std::error_code ec;
  if (std::filesystem::is_regular_file(_openPath, ec)) return;
  HttpClient* client = Http::Client();
  if (client == nullptr) {
    _pendingError = "pas de client réseau pour " + _url;
    return;
  }
  std::filesystem::create_directories(std::filesystem::path(_openPath).parent_path(), ec);
  HttpOptions limits = Http::DownloadLimits();
  limits.maxFileBytes = kMaxRemoteVideoBytes;
  _download = client->DownloadToFile(_url, _openPath, limits);
  _state = State::Downloading;
}

void VideoPlayer::Play() {
  switch (_state) {
    case State::Idle:
      _playWhenPrepared = true;
      BeginPrepare();
      return;
    case State::Downloading:
    case State::Opening:
      _playWhenPrepared = true;
      return;
    case State::Prepared:
      _state = State::Playing;
      StartSound();
      Started.Invoke(*this);
      return;
    case State::Paused:
      _state = State::Playing;
      if (_source != nullptr && !_sourceSystem.expired()) _source->UnPause();
      return;
    case State::Playing:
      return;
  }
}

void VideoPlayer::Pause() {
  if (_state == State::Playing) {
    _state = State::Paused;
    if (_source != nullptr && !_sourceSystem.expired()) _source->Pause();
    return;
  }
  // Paused before it is prepared: it will hold on its first picture.
  if (_state == State::Downloading || _state == State::Opening) _playWhenPrepared = false;
}

void VideoPlayer::Stop() {
  StopSound();
  _download.reset();
  _decoder.Close();
  _sound.reset();
  _state = State::Idle;
  _playWhenPrepared = false;
  _prepareReported = true;
  _time = 0;
}

// ---- frame ---------------------------------------------------------------------------------

void VideoPlayer::Update() {
  switch (_state) {
    case State::Downloading:
      if (_download && _download->IsDone()) {
        std::unique_ptr<HttpRequest> done = std::move(_download);
        if (!done->Succeeded()) {
          Failed("téléchargement impossible de " + _url + " (" + done->ErrorText() + ")");
          return;
        }
        _state = State::Opening;  // opened at the next Update
      }
      return;
    case State::Opening:
      if (!_pendingError.empty()) {
        Failed(_pendingError);
        return;
      }
      if (_url.empty()) {
        Failed("aucune adresse de vidéo");
        return;
      }
      if (!_decoder.Open(_openPath)) {
        // A cached copy that does not play is dropped, so the next try fetches it again.
        if (IsRemote(_url)) {
          std::error_code ec;
          std::filesystem::remove(_openPath, ec);
        }
        Failed(_decoder.Error());
        return;
      }
      FinishOpening();
      return;
    case State::Playing:
      Advance(Time::UnscaledDeltaTime());
      return;
    default:
      return;
  }
}

void VideoPlayer::FinishOpening() {
  if (!_decoder.DecodeNext()) {
    Failed(_decoder.HasError() ? _decoder.Error() : "aucune image dans " + _url);
    return;
  }
  ShowFrame();
  _sound = _decoder.DecodeAudio(_url);
  _state = State::Prepared;
  _prepareReported = true;
  PrepareCompleted.Invoke(*this);
  // A handler may have stopped, played or paused the player.
  if (_state == State::Prepared && _playWhenPrepared) {
    _playWhenPrepared = false;
    Play();
  }
}

void VideoPlayer::Advance(double seconds) {
  const VideoInfo& info = _decoder.Info();
  _time += seconds;
  const int64_t due = static_cast<int64_t>(std::floor(_time * info.frameRate + 1e-6));
  bool decoded = false;
  while (_decoder.FrameIndex() < due) {
    // The picture that will show is converted while its rows are fresh; those skipped are not.
    _decoder.ConvertWhileDecoding(_decoder.FrameIndex() + 1 == due ? _target.get() : nullptr, _aspectRatio);
    if (!_decoder.DecodeNext()) break;
    decoded = true;
  }
  _decoder.ConvertWhileDecoding(nullptr, _aspectRatio);
  if (_decoder.HasError()) {
    Failed(_decoder.Error());
    return;
  }
  if (decoded) ShowFrame();
  const bool ranOut = _decoder.AtEnd() && _decoder.FrameIndex() < due;
  if (due >= info.frameCount || ranOut) ReachEnd();
}

void VideoPlayer::ReachEnd() {
  if (_isLooping && _decoder.Rewind() && _decoder.DecodeNext()) {
    _time = 0;
    ShowFrame();
    if (_source != nullptr && !_sourceSystem.expired()) _source->Play();
    EndReached.Invoke(*this);
    return;
  }
  // The last picture stays in the target, and the play time at its end.
  const double endTime = _time;
  Stop();
  _time = endTime;
  EndReached.Invoke(*this);
}

void VideoPlayer::Failed(const std::string& why) {
  Stop();
  _lastError = why;
  Log::Error("VideoPlayer: " + why);
  ErrorReceived.Invoke(*this, why);
}

void VideoPlayer::ShowFrame() {
  if (_target) _decoder.ConvertInto(*_target, _aspectRatio);
  _shownFrame = _decoder.FrameIndex();
}

// ---- sound ---------------------------------------------------------------------------------

void VideoPlayer::StartSound() {
  StopSound();
  if (!_sound) return;
  std::shared_ptr<AudioSystem> system = Audio::SharedSystem();
  if (!system) return;
  AudioSource& source = system->CreateSource();
  source.SetClip(_sound);
  if (!_audioGroup.empty()) {
    MixerGroupId group = system->Mixer().FindGroup(_audioGroup);
    if (group != kNoMixerGroup) source.SetOutputGroup(group);
    else Log::Warning("Attention: VideoPlayer: groupe de son inconnu " + _audioGroup);
  }
  source.Play();
  _source = &source;
  _sourceSystem = system;
}

void VideoPlayer::StopSound() {
  if (_source == nullptr) return;
  if (std::shared_ptr<AudioSystem> system = _sourceSystem.lock()) system->DestroySource(_source);
  _source = nullptr;
  _sourceSystem.reset();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { StopSound(); }

}  // namespace plat
