#pragma once
// ZUB_ScreenShotter: a developer tool: a key saves a PNG of what the main camera sees, by
// default on a transparent background, under the data folder. Depends on CameraComponent and
// RenderSystem (an off-screen render and its end-of-camera notification), DeviceInput (the
// key), Screen (its size), the PNG codec and the atomic file write; it does nothing outside
// debug builds.
//
// File: "<folder>/screenshot dd_MM_yyyy HH_mm_ss w_<w> h_<h> x_<x> y_<y> z_<z> r_<r>.png" in
// local time, with the camera's position and its turn about the vertical axis (0 to 360),
// each truncated to an integer.

#include <ctime>
#include <memory>
#include <string>

#include "platform/input/device_input.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

class ZUB_ScreenShotter : public plat::Component {
 public:
  // Authored fields.
  plat::Key m_screenShotKey = plat::Key::F12;
  int m_targetWidth = 1900;
  int m_targetHeight = 1200;
  bool m_useScreenSize = false;
  // The main camera unless set.
  plat::Ref<plat::CameraComponent> m_mainCamera;
  // Transparent background.
  bool m_fondTransparent = true;
  // The output folder; a relative one lies under the data folder.
  std::string path = "Screenshots";
  std::string m_targetDirectory = "Screenshots";  // kept from the authored data, not read

  // Renders the camera once and saves the file (what the key does). False when nothing could
  // be saved (logged).
  bool TakeScreenshot();
  // The folder written to: path without one trailing "/", under the data folder when relative.
  std::string OutputFolder() const;
  // The file name for a shot taken at that local time.
  static std::string ScreenshotFileName(const std::string& folder, const std::tm& localTime, int width,
                                        int height, plat::Vector3 position, float verticalAxisDegrees);
  const std::string& LastScreenshotPath() const { return _lastScreenshotPath; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnEndOfCamera(plat::CameraComponent& camera, plat::RenderTarget& target);

  bool _takeHiResShot = false;  // the capture flag
  bool _saved = false;
  int _endOfCameraListener = 0;
  std::string _lastScreenshotPath;
};
