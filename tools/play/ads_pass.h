#pragma once
// The advertising side of a play: the ad network's start made deterministic (offline: no way to
// the internet, so the probe answers at once; with the local server: the probe and the ads go
// to it), and the child closing a cross-promotion interstitial once its countdown has unlocked
// the close button. Depends on the runtime, touch input, the interface and the ad managers.

#include <string>

namespace plat {
class Runtime;
}

// After BootApplication, before the first frame.
void ConfigureAdsForPlay(bool isOffline, const std::string& serverBaseUrl);

class InterstitialCloser {
 public:
  explicit InterstitialCloser(plat::Runtime& runtime) : _runtime(runtime) {}
  // Called before each frame: true while an interstitial's overlay is up (the child then makes
  // no gesture of its own); taps the close button once it is unlocked.
  bool Frame();
  // Whether an interstitial's overlay is up now.
  static bool IsUp();
  int Closed() const { return _closed; }

 private:
  plat::Runtime& _runtime;
  bool _isUp = false;
  bool _isTapped = false;
  int _waitFrames = 0;
  int _closed = 0;
};
