/*
 * Drives FrameLoop one RunFrame at a time and compares what the window, the screen and the
 * runtime's clock show afterwards. A windowed test usually opens a loop, builds a small scene in a
 * Runtime, queues SDL events or changes QualitySettings, then runs a frame so that the loop picks
 * the change up. Pixels are read back twice, from the window through the loop and from
 * ScreenRenderer, to tell a presenting error from a drawing one. Screen, Device and
 * QualitySettings are shared by the whole process, so the fixture resets them after each test.
 */
#include "platform/desktop/frame_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/screen_renderer.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/runtime/device.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"

namespace plat {
namespace {

// Windows on SDL's display-less driver: real SDL windows, renderers and events, no screen.
class FrameLoopTest : public ::testing::Test {
 protected:
  // SDL reads these when it starts a subsystem, so they must be set before the first loop opens a
  // window. The final 1 overwrites a value inherited from the shell.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override { QualitySettings::SetVSyncCount(0); }  // unpaced: the tests never wait for a frame
  // Runs after the test body's loop and runtime are destroyed. Without it a resolution or quality
  // level set by one test would still apply in the next.
  void TearDown() override {
    Device::Reset();
    Screen::Reset();
    QualitySettings::Reset();
  }
  static FrameLoopOptions Windowed(int width = 320, int height = 180) {
    FrameLoopOptions options;
    options.display = DisplayMode::Window;
    options.window.width = width;
    options.window.height = height;
    options.window.hidden = true;
    return options;
  }
  // Only queues the event: it takes effect in the next RunFrame. It needs an open window, whose id
  // it stamps on the event.
  static void PushWindowEvent(const FrameLoop& loop, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = loop.Window()->Id();
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // Press and release are queued together, so a single frame receives the whole tap. SDL counts y
  // from the top edge, unlike the game's screen.
  static void PushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }
  // The viewport is in fractions of the screen with y going up. The background colour alone fills
  // it, so the pixel tests need no sprites.
  static CameraComponent* Camera(Runtime& rt, const char* name, Rect viewport, Color background, int depth) {
    auto* camera = rt.CreateObject(name)->AddComponent<CameraComponent>();
    camera->GetCamera().viewport = viewport;
    camera->SetBackgroundColor(background);
    camera->SetDepth(depth);
    return camera;
  }
};

TEST_F(FrameLoopTest, WindowShowsTheHeadlessRenderOfTheSameFrame) {
  FrameLoop loop(Windowed());
  ASSERT_TRUE(loop.IsOpen()) << loop.Error();
  ASSERT_TRUE(loop.IsWindowed());
  Runtime rt;
  // Red on the left half, green on the top-right quarter, nothing (black) below it: any flip,
  // mirror or channel swap on the way to the window shows.
  Camera(rt, "Left", {0, 0, 0.5f, 1}, {1, 0, 0, 1}, 0);
  // On 320 x 180 this covers x from 160 and y from 90 upwards, which leaves the lower right
  // quarter to no camera.
  Camera(rt, "TopRight", {0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 0, 1}, 1);
  ASSERT_TRUE(loop.RunFrame(rt));

  const Image shown = loop.Capture();
  const Image drawn = ScreenRenderer::Capture();
  ASSERT_EQ(shown.Width(), 320);
  ASSERT_EQ(shown.Height(), 180);
  ASSERT_EQ(drawn.Width(), 320);
  ASSERT_EQ(drawn.Height(), 180);
  // Row 0 is the bottom one: (310, 170) falls in the green quarter and (310, 10) in the empty one
  // below it.
  EXPECT_EQ(shown.GetPixel(10, 10), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shown.GetPixel(310, 170), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(shown.GetPixel(310, 10), (Color32{0, 0, 0, 255}));
  // Counting gives one failure with a total instead of up to 57,600 separate ones. Screen and
  // window have the same size here, so no scaling excuses a difference.
  int different = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) different += shown.GetPixel(x, y) == drawn.GetPixel(x, y) ? 0 : 1;
  EXPECT_EQ(different, 0);
}

TEST_F(FrameLoopTest, TheResolutionAskedForIsDrawnSmallerAndScaledUpToTheWindow) {
  FrameLoop loop(Windowed(320, 180));
  ASSERT_TRUE(loop.IsOpen()) << loop.Error();
  Runtime rt;
  Camera(rt, "Left", {0, 0, 0.5f, 1}, {1, 0, 0, 1}, 0);
  Camera(rt, "TopRight", {0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 0, 1}, 1);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_EQ(Screen::Width(), 320);

  struct Case {
    int width, height;          // asked for
    int drawnWidth, drawnHeight;  // the screen the game sees
  };
  // A request larger than the window is held to the window's size: 640 x 360 gives 320 x 180. One
  // loop serves all the cases, so each request must also replace the one before it.
  const Case cases[] = {{160, 90, 160, 90}, {240, 135, 240, 135}, {640, 360, 320, 180}, {320, 180, 320, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    QualitySettings::SetResolution(c.width, c.height, true);
    ASSERT_TRUE(loop.RunFrame(rt));
    EXPECT_EQ(Screen::Width(), c.drawnWidth);
    EXPECT_EQ(Screen::Height(), c.drawnHeight);
    EXPECT_EQ(Device::Info().screenWidth, 320) << "the device is still the window";
    const Image drawn = ScreenRenderer::Capture();
    EXPECT_EQ(drawn.Width(), c.drawnWidth);
    EXPECT_EQ(drawn.Height(), c.drawnHeight);
    // The window shows the smaller picture over all of itself.
    const Image shown = loop.Capture();
    ASSERT_EQ(shown.Width(), 320);
    ASSERT_EQ(shown.Height(), 180);
    // The probes sit 10 pixels from the colour borders or the window's edges, clear of any
    // blending by the scaling. A 160 x 90 picture left unscaled could not cover all four.
    EXPECT_EQ(shown.GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shown.GetPixel(150, 170), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shown.GetPixel(310, 170), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(shown.GetPixel(310, 10), (Color32{0, 0, 0, 255}));
  }
}

TEST_F(FrameLoopTest, HeadlessTheScreenFollowsAResolutionBelowTheDevice) {
  FrameLoopOptions options;
  options.display = DisplayMode::Headless;
  FrameLoop loop(options);
  Runtime rt;
  ASSERT_TRUE(loop.RunFrame(rt));
  // With no window and no resolution asked for, the screen is 1280 x 720; the requests below are
  // measured against that.
  EXPECT_EQ(Screen::Width(), 1280);
  QualitySettings::SetResolution(640, 360, true);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_EQ(Screen::Width(), 640);
  EXPECT_EQ(Screen::Height(), 360);
  EXPECT_EQ(ScreenRenderer::Capture().Width(), 640);
  // Going back up shows that the limit is the device and not the current screen, which would have
  // held the size at 640 x 360.
  QualitySettings::SetResolution(1280, 720, true);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
}

TEST_F(FrameLoopTest, TheLowestQualityLevelSamplesEveryTextureAtItsNearestTexel) {
  // Each texel covers four columns. Pixel 2 has its centre at 2.5, or 0.625 of a texel: linear
  // filtering makes it one eighth blue, while the nearest texel is pure red. Pixel 5 mirrors it
  // with one eighth red.
  Screen::Set(8, 4);
  Runtime rt;
  // A red and a blue texel stretched over the screen: between them a filtered texture mixes.
  Image texels(2, 1);
  texels.SetPixel(0, 0, Color32{255, 0, 0, 255});
  texels.SetPixel(1, 0, Color32{0, 0, 255, 255});
  Object* root = rt.CreateObject("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Object* picture = rt.CreateObject("Picture", root);
  auto* rect = picture->AddComponent<RectTransform>();
  // Anchors at opposite corners with no size delta make the picture fill its parent.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  picture->AddComponent<UiImage>()->sprite = Sprite::FromTexture(std::make_shared<Texture>(texels));
  // The scene is stepped once, before the loop. Between captures only the quality level changes,
  // so a different pixel can come from nothing else.
  rt.Step(1.0 / 60);
  struct Case {
    int level;
    bool isMixed;
  };
  for (const Case& c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.level);
    QualitySettings::SetQualityLevel(c.level);
    // Checked apart from the pixels, so that a failure tells a wrong setting from wrong sampling.
    EXPECT_EQ(ScreenRenderer::QualityRenderSettings().nearestOnly, !c.isMixed);
    const Image drawn = ScreenRenderer::Capture();
    ASSERT_EQ(drawn.Width(), 8);
    const Color32 left = drawn.GetPixel(2, 2), right = drawn.GetPixel(5, 2);
    if (c.isMixed) {
      EXPECT_GT(left.b, 0);
      EXPECT_GT(right.r, 0);
    } else {
      EXPECT_EQ(left, (Color32{255, 0, 0, 255}));
      EXPECT_EQ(right, (Color32{0, 0, 255, 255}));
    }
  }
}

TEST_F(FrameLoopTest, ScreenOrientationAndLayoutFollowTheWindowSize) {
  FrameLoop loop(Windowed(1280, 720));
  ASSERT_TRUE(loop.IsOpen()) << loop.Error();
  Runtime rt;
  Object* root = rt.CreateObject("Canvas");
  root->AddComponent<RectTransform>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  auto* canvas = root->AddComponent<Canvas>();
  auto* panel = rt.CreateObject("Panel", root)->AddComponent<RectTransform>();
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetSizeDelta({0, 0});
  auto* button = rt.CreateObject("Button", &panel->GetObject())->AddComponent<RectTransform>();
  button->SetSizeDelta({200, 100});
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Device::Info().screenWidth, 1280);

  struct Case {
    int width, height;
    ScreenOrientation orientation;
  };
  // A square counts as landscape, as 1 x 1 shows. The last case returns to the starting size, so
  // the layout must also recover from the extreme ones.
  const Case cases[] = {
      {300, 500, ScreenOrientation::Portrait},
      {1, 1, ScreenOrientation::LandscapeLeft},
      {4000, 90, ScreenOrientation::LandscapeLeft},
      {1280, 720, ScreenOrientation::LandscapeLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // The test resizes SDL's window and tells the loop nothing; RunFrame has to find the new size
    // and pass it on to Screen, Device and the orientation.
    SDL_SetWindowSize(loop.Window()->Handle(), c.width, c.height);
    ASSERT_TRUE(loop.RunFrame(rt));
    EXPECT_EQ(Screen::Width(), c.width);
    EXPECT_EQ(Screen::Height(), c.height);
    EXPECT_EQ(Device::Info().screenWidth, c.width);
    EXPECT_EQ(Device::Info().screenHeight, c.height);
    const Rect safe = Screen::SafeArea();
    EXPECT_EQ(safe.width, static_cast<float>(c.width));
    EXPECT_EQ(safe.height, static_cast<float>(c.height));
    EXPECT_EQ(QualitySettings::Orientation(), c.orientation);
    EXPECT_EQ(loop.Capture().Width(), c.width);

    // The layout is brought up to date with the new screen before the corners are read.
    canvas->ApplyScreen();
    button->Sync();
    const auto panelCorners = panel->WorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so a panel filling the screen has
    // corner 2 at (width, height).
    EXPECT_FLOAT_EQ(panelCorners[2].x, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(panelCorners[2].y, static_cast<float>(c.height));
    const auto buttonCorners = button->WorldCorners();
    const float buttonWidth = buttonCorners[2].x - buttonCorners[0].x;
    // At 1 x 1 the canvas scale is tiny; a zero, infinite or NaN scale would show up here.
    EXPECT_TRUE(std::isfinite(buttonWidth) && buttonWidth > 0) << buttonWidth;
    EXPECT_NEAR((buttonCorners[0].x + buttonCorners[2].x) / 2, c.width / 2.0f, 0.01f);
  }
}

TEST_F(FrameLoopTest, ScreenSizeKeepsWithinTextureAndImageLimits) {
  struct Case {
    int drawableWidth, drawableHeight, maxTextureSide, width, height;
  };
  // A texture limit of 0 sets no limit. 20000 x 10000 under 8192 shrinks by 0.4096 to 8192 x 4096.
  // For 1 x 30000 the same scaling would leave the width below one pixel, so it is held at 1.
  const Case cases[] = {
      {1280, 720, 0, 1280, 720},
      {0, -5, 0, 1, 1},                 // a minimised window: still a screen
      {20000, 10000, 8192, 8192, 4096}, // a side past the texture limit: scaled evenly
      {16384, 16384, 0, 8192, 8192},    // past the image's pixel count
      {1, 30000, 16384, 1, 16384},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    DesktopWindow::ScreenSizeFor(c.drawableWidth, c.drawableHeight, c.maxTextureSide, width, height);
    EXPECT_EQ(width, c.width) << c.drawableWidth << " x " << c.drawableHeight;
    EXPECT_EQ(height, c.height) << c.drawableWidth << " x " << c.drawableHeight;
  }
}

TEST_F(FrameLoopTest, FocusLossPausesTheGameUntilTheFocusReturns) {
  FrameLoop loop(Windowed());
  ASSERT_TRUE(loop.IsOpen()) << loop.Error();
  std::vector<std::string> journal;
  loop.onPause = [&] { journal.push_back("pause"); };
  loop.onResume = [&] { journal.push_back("resume"); };
  Runtime rt;
  std::vector<Vector2> taps;
  TouchInput::Current()->fingerTap.Add([&](const Finger& f) { taps.push_back(f.screenPosition); });
  ASSERT_TRUE(loop.RunFrame(rt));

  // Mapping a window loses and regains the focus at once: no trip to the background.
  PushWindowEvent(loop, SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(loop, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_TRUE(journal.empty());

  PushWindowEvent(loop, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_TRUE(loop.IsPaused());
  // Taken after the pausing frame, so any later increase means that the game ran in the
  // background.
  const uint64_t frames = rt.Clock().frameCount;
  PushClick(10, 10);  // the game hears nothing while in the background
  // True means that the loop is still open, even when the game itself was not stepped.
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_EQ(rt.Clock().frameCount, frames);

  PushWindowEvent(loop, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_FALSE(loop.IsPaused());
  // Exactly one frame: the time spent paused is not caught up. The click made meanwhile is
  // dropped, not delivered late.
  EXPECT_EQ(rt.Clock().frameCount, frames + 1);
  EXPECT_TRUE(taps.empty());
  PushClick(10, 10);
  ASSERT_TRUE(loop.RunFrame(rt));
  ASSERT_EQ(taps.size(), 1u);
  // A click maps to the centre of its pixel with y turned over: 10 + 0.5 = 10.5 and 180 - 10 - 0.5
  // = 169.5.
  EXPECT_FLOAT_EQ(taps[0].x, 10.5f);
  EXPECT_FLOAT_EQ(taps[0].y, 169.5f);

  // Minimising pauses by itself, with no focus event pushed.
  PushWindowEvent(loop, SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(loop.RunFrame(rt));
  PushWindowEvent(loop, SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(loop.RunFrame(rt));
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(FrameLoopTest, ClosingTheWindowQuitsOnce) {
  FrameLoop loop(Windowed());
  ASSERT_TRUE(loop.IsOpen()) << loop.Error();
  int quits = 0;
  loop.onQuit = [&] { ++quits; };
  Runtime rt;
  ASSERT_TRUE(loop.RunFrame(rt));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit is queued but not yet read, so an equal count at the end proves that the closing
  // frame never stepped the game.
  const uint64_t frames = rt.Clock().frameCount;
  EXPECT_FALSE(loop.RunFrame(rt));
  // The second RunFrame and the explicit Close both meet a closed loop and must not call onQuit
  // again.
  EXPECT_FALSE(loop.RunFrame(rt));
  loop.Close();
  EXPECT_TRUE(loop.IsClosed());
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(rt.Clock().frameCount, frames);
}

// Closes its loop from inside a frame, as the back key's handler does.
class CloseProbe : public Component {
 public:
  // Both pointers must be set before the first frame, as Update uses them unchecked.
  FrameLoop* loop = nullptr;
  std::vector<std::string>* journal = nullptr;

 protected:
  // The entry written after Close shows that closing does not cut the current frame short.
  void Update() override {
    loop->Close();
    journal->push_back("rest of the frame");
  }
};

TEST_F(FrameLoopTest, HeadlessStepsAFixedSixtiethAndQuitsAfterTheFrameThatAsked) {
  FrameLoopOptions headless;
  headless.display = DisplayMode::Headless;
  FrameLoop forced(headless);
  EXPECT_FALSE(forced.IsWindowed());
  Runtime rt;
  // 30 frames of 1/60 s make 0.5 s on the clock, whatever the real time taken.
  EXPECT_EQ(forced.Run(rt, nullptr, 30), 30);
  EXPECT_NEAR(rt.Clock().unscaledTime, 0.5, 1e-9);

  std::vector<std::string> journal;
  forced.onQuit = [&] { journal.push_back("quit"); };
  auto* probe = rt.CreateObject("Probe")->AddComponent<CloseProbe>();
  probe->loop = &forced;
  probe->journal = &journal;
  // The probe closes the loop in its first Update, so one frame is counted out of the 100 allowed.
  EXPECT_EQ(forced.Run(rt, [&] { return false; }, 100), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"rest of the frame", "quit"}));
}

TEST_F(FrameLoopTest, WindowWithoutADisplayFailsClearly) {
  // Copied into a string because unsetenv may invalidate what getenv returned. It cannot be null
  // here, as SetUpTestSuite set the variable.
  const std::string driver = std::getenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  {
    FrameLoop loop(Windowed());
    EXPECT_FALSE(loop.IsOpen());
    EXPECT_NE(loop.Error().find("DISPLAY"), std::string::npos) << loop.Error();
    Runtime rt;
    EXPECT_FALSE(loop.RunFrame(rt));
    FrameLoopOptions automatic;
    FrameLoop fallback(automatic);  // Auto: headless instead
    EXPECT_TRUE(fallback.IsOpen());
    EXPECT_FALSE(fallback.IsWindowed());
  }
  // Later tests in this process need the display-less driver again.
  setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

}  // namespace
}  // namespace plat
