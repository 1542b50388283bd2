#pragma once
// FreshAppTest: the fixture of the tests that boot the whole application: a fresh data folder,
// preference file and device for each test, no network (the advertising manager's connectivity
// probe answers at once), and the content packs answered inside the process.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "profiles/preferences_manager.h"
#include "tests/support/temp_dir.h"

class FreshAppTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::string savedUrl = PreferencesManager::domainURL;
  void SetUp() override {
    plat::Paths::SetPersistentDataPath(dir.Str());
    plat::PlayerPrefs::SetStoragePath(dir.Str() + "/prefs.json");
    plat::Device::Reset();
    plat::NetworkReachability::SetOverride(plat::InternetReachability::NotReachable);
  }
  void TearDown() override {
    plat::NetworkReachability::SetOverride(std::nullopt);
    plat::Device::Reset();
    plat::Localization::Reset();
    PreferencesManager::domainURL = savedUrl;
  }

  // The content packs answered from the content server's folder, so that the launch's language
  // download never reaches out of the machine.
  static void ServePacksInProcess() {
    auto fetcher = std::make_shared<plat::InProcessPackFetcher>(2);
    fetcher->ServeFolder(PreferencesManagerBase::GetContentServerRoot(), plat::Paths::ContentPath() + "/server");
    plat::Assets::SetPackFetcher(fetcher);
  }
};
