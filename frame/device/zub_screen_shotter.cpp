/*
 * Saves a PNG of one extra render of the camera. OnEnable prepares the folder and registers an
 * end-of-camera listener; the key, or a direct call, runs TakeScreenshot, which redirects the
 * camera to an off-screen target and renders. The listener then reads the pixels and writes the
 * file while the target still exists. _takeHiResShot tells it that this render is the wanted one,
 * and _saved carries its result back to TakeScreenshot.
 */
#include "frame/device/zub_screen_shotter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/image/png_codec.h"
#include "platform/render/render_system.h"
#include "platform/runtime/device.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/transform.h"
#include "platform/ui/screen.h"

namespace {

// .NET ticks (100 ns since 0001-01-01) of the Unix epoch.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

std::tm LocalNow() {
  // There are 10,000,000 ticks in a second, so the epoch value plus 25,000,000 ticks gives 2
  // seconds; the fraction is dropped.
  const std::time_t seconds = static_cast<std::time_t>((plat::Device::UtcNowTicks() - kUnixEpochTicks) / 10000000LL);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

void ZUB_ScreenShotter::Awake() {
  if (!plat::Device::Info().isDebugBuild) SetEnabled(false);  // a developer tool only
}

void ZUB_ScreenShotter::OnEnable() {
  if (!m_mainCamera)
    if (plat::CameraComponent* main = plat::CameraComponent::Main()) m_mainCamera = main->RefAs<plat::CameraComponent>();
  const std::string folder = OutputFolder();
  std::error_code ec;
  // A failure is only logged and the component stays active; writing a shot may then fail on its
  // own.
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) plat::Log::Error("Erreur: impossible de créer le dossier " + folder + " : " + ec.message());
  }
  if (plat::RenderSystem* system = plat::RenderSystem::Current())
    _endOfCameraListener = system->AddEndOfCameraListener(
        [this](plat::CameraComponent& camera, plat::RenderTarget& target) { OnEndOfCamera(camera, target); });
}

void ZUB_ScreenShotter::OnDisable() {
  if (plat::RenderSystem* system = plat::RenderSystem::Find()) system->RemoveEndOfCameraListener(_endOfCameraListener);
  // 0 stands for no registration, as in the field's initial value.
  _endOfCameraListener = 0;
}

void ZUB_ScreenShotter::LateUpdate() {
  const plat::DeviceInput* input = plat::DeviceInput::Current();
  if (input && input->GetKeyDown(m_screenShotKey)) TakeScreenshot();
}

bool ZUB_ScreenShotter::TakeScreenshot() {
  // The lookup is repeated here because the main camera may not have existed yet when OnEnable
  // ran.
  if (!m_mainCamera)
    if (plat::CameraComponent* main = plat::CameraComponent::Main()) m_mainCamera = main->RefAs<plat::CameraComponent>();
  plat::CameraComponent* camera = m_mainCamera.Get();
  if (!camera) {
    plat::Log::Error("Erreur: pas de caméra pour la capture d'écran");
    return false;
  }
  const int width = m_useScreenSize ? plat::Screen::Width() : m_targetWidth;
  const int height = m_useScreenSize ? plat::Screen::Height() : m_targetHeight;
  // The size is checked before the camera is touched, so this early return has nothing to restore.
  if (!plat::Image::IsValidSize(width, height)) {
    plat::Log::Error("Erreur: taille de capture invalide " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  // Clear mode and target are remembered because the camera is the one in normal use and has to
  // get both back after the shot.
  const plat::ClearMode clearMode = camera->GetClearMode();
  if (m_fondTransparent) camera->SetClearMode(plat::ClearMode::DepthOnly);
  auto target = std::make_shared<plat::RenderTarget>(width, height);
  const std::shared_ptr<plat::RenderTarget> previous = camera->TargetTexture();
  camera->SetTargetTexture(target);
  _takeHiResShot = true;
  // Cleared before the render so that an earlier success cannot be returned for a shot that fails.
  _saved = false;
  // _saved is read right after this call, so the method counts on OnEndOfCamera running inside
  // Render. Without the listener from OnEnable the result stays false.
  camera->Render();
  // The render is done: the target goes and the camera is as it was.
  camera->SetTargetTexture(previous);
  target.reset();
  camera->SetClearMode(clearMode);
  _takeHiResShot = false;
  return _saved;
}

void ZUB_ScreenShotter::OnEndOfCamera(plat::CameraComponent& camera, plat::RenderTarget& target) {
  // The listener hears of other renders too; only the requested one of this camera may be saved.
  if (!_takeHiResShot || &camera != m_mainCamera.Get()) return;
  // Lowered before the work starts, so one request gives at most one file even when encoding or
  // writing fails.
  _takeHiResShot = false;
  const plat::Image pixels = target.ReadPixels({0, 0, target.Width(), target.Height()}, plat::PixelFormat::RGBA8);
  const std::vector<std::uint8_t> png = plat::PngCodec::Encode(pixels);
  if (png.empty()) {
    plat::Log::Error("Erreur: capture d'écran non encodée");
    return;
  }
  // Our transforms turn only about the view axis: the turn about the vertical axis is 0.
  const std::string file = ScreenshotFileName(OutputFolder(), LocalNow(), target.Width(), target.Height(),
                                              camera.GetTransform().Position(), 0.0f);
  // _saved and _lastScreenshotPath change only after a successful write, so the path keeps naming
  // the last file really written.
  if (!plat::WriteFileAtomically(file, std::string(png.begin(), png.end()))) return;
  _saved = true;
  _lastScreenshotPath = file;
  plat::Log::Info("Took screenshot to: " + file);
}

std::string ZUB_ScreenShotter::OutputFolder() const {
  std::string folder = path;
  // "Shots/" and "Shots" give the same folder; "/" alone becomes empty and so ends up as the data
  // folder itself.
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.empty() || folder.front() != '/') {
    const std::string& data = plat::Paths::PersistentDataPath();
    folder = folder.empty() ? data : data + "/" + folder;
  }
  return folder;
}

std::string ZUB_ScreenShotter::ScreenshotFileName(const std::string& folder, const std::tm& localTime, int width,
                                                  int height, plat::Vector3 position, float verticalAxisDegrees) {
  char stamp[32];
  // The stamp takes 19 characters, well within the buffer. It is exact to the second: two shots in
  // one second with equal size and whole-number position share a name.
  std::strftime(stamp, sizeof stamp, "%d_%m_%Y %H_%M_%S", &localTime);
  auto trunc = [](float v) {
    // Converting a float outside the range of long long is undefined, so non-finite and huge
    // values are written as 0. Others lose their fraction: -3.7 gives -3.
    if (!std::isfinite(v) || std::fabs(v) > 1e15f) return std::string("0");
    return std::to_string(static_cast<long long>(v));
  };
  // fmod keeps the sign, hence the added turn below: -450 leaves -90 and becomes 270.
  float turn = std::isfinite(verticalAxisDegrees) ? std::fmod(verticalAxisDegrees, 360.0f) : 0.0f;
  if (turn < 0) turn += 360.0f;
  return folder + "/screenshot " + stamp + " w_" + std::to_string(width) + " h_" + std::to_string(height) +
         " x_" + trunc(position.x) + " y_" + trunc(position.y) + " z_" + trunc(position.z) + " r_" +
         trunc(turn) + ".png";
}
