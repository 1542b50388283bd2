#include "app/app_loop.h"

#include "frame/scenes/loading_screen.h"
#include "platform/desktop/frame_loop.h"
#include "platform/input/device_input.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/log.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "profiles/preferences_manager.h"
#ifdef SAFARI_HAS_WEBKIT
#include "platform/webkit/desktop_web_view.h"
#endif

void SaveApplicationState() {
  // Before start-up has opened a profile there is no record of the player's to save, and the
  // default record must not be written over a profile's file.
  if (plat::Runtime::HasCurrent() && !plat::Runtime::Current().IsQuitting() && PreferencesManager::IsInstanceLive()) {
    PreferencesManager* prefs = PreferencesManager::Instance();
    if (prefs && prefs->isPreferencesInitOk) prefs->SaveCurrentSaveGame();
  }
  plat::PlayerPrefs::Save();
}

void ConnectApplicationPaths(plat::FrameLoop& loop, plat::Runtime& runtime) {
  loop.onPause = [] { SaveApplicationState(); };
  loop.onQuit = [&runtime] {
    plat::Log::Info("Fermeture de l'application : sauvegarde");
    SaveApplicationState();
    runtime.Quit();
  };
  // The device's back key quits the application from any scene: the loading screen hears it
  // (an ad may take it first) and closes the loop.
  LoadingScreen::SetApplicationQuit([&loop] { loop.Close(); });
  // In a window the outside addresses go to the desktop's opener, and the news page shows in
  // WebKitGTK when the build has it; headless, both stay the recording and HTTP backends.
  if (!loop.IsWindowed()) return;
  plat::ExternalUrl::SetLauncher(plat::ExternalUrl::Launcher::System);
#ifdef SAFARI_HAS_WEBKIT
  plat::WebViews::SetFactory([] { return plat::DesktopWebView::Create(); });
#endif
}
