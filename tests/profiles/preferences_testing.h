#pragma once
// Test fixture of the preference store: a data folder and a key-value file of its own, a fixed
// device, three locales (French selected at start), the content server pointed at a closed
// port, and launches of the store that can be repeated as restarts of the app. Header only.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/other_apps.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/runtime.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "services/statistics_usage_manager.h"
#include "services/zub_ads_manager.h"
#include "tests/support/temp_dir.h"

namespace prefstest {

namespace fs = std::filesystem;

// A debug-build tablet: tier 3, 4 GB, 2400 x 1080.
inline plat::DeviceInfo Tablet() {
  plat::DeviceInfo info;
  info.isDebugBuild = true;
  info.appVersion = "1.0.0";
  info.graphicsTier = 3;
  info.systemMemorySizeMB = 4096;
  info.screenWidth = 2400;
  info.screenHeight = 1080;
  return info;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _savedData = plat::Paths::PersistentDataPath();
    _savedServer = {PreferencesManager::domainURL, PreferencesManager::localDomainURL};
    // A closed port: the online-parameters request fails at once, without the network.
    PreferencesManager::domainURL = "http://127.0.0.1:9";
    PreferencesManager::localDomainURL = "http://127.0.0.1:9";
    plat::Paths::SetPersistentDataPath(Data().string());
    fs::create_directories(Data());
    plat::Device::Set(Tablet());
    plat::QualitySettings::Reset();
    plat::OtherApps::ClearFakes();
    plat::PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
    plat::PlayerPrefs::DeleteAll();
    // Finds are counted as in the app, which installs the same sink at start.
    PreferencesManagerBase::SetUsageStatistics(StatisticsUsageManager::PreferenceStoreSink());
    PreferencesManagerBase::SetCrossPromotion(ZubAdsManager::PreferenceStoreSink());
  }
  void TearDown() override {
    _rt.reset();
    plat::PlayerPrefs::DeleteAll();
    plat::Paths::SetPersistentDataPath(_savedData);
    PreferencesManager::domainURL = _savedServer.first;
    PreferencesManager::localDomainURL = _savedServer.second;
    plat::Device::Reset();
    plat::Device::SetUtcNowTicks(0);
    plat::Localization::Reset();
    plat::QualitySettings::Reset();
    plat::OtherApps::ClearFakes();
    StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
    PreferencesManagerBase::SetUsageStatistics(nullptr);
    PreferencesManagerBase::SetCrossPromotion(nullptr);
  }

  fs::path Data() const { return _dir.Path() / "data"; }
  fs::path UserFolder(int id) const { return Data() / ("user_" + std::to_string(id)); }
  fs::path SaveFile(int id) const { return Data() / ("user_" + std::to_string(id) + ".save"); }

  // A start of the app: a fresh runtime, the key-value file read again, the localisation system
  // starting anew (French chosen), and the store created and run until it is ready.
  PreferencesManager* Launch() {
    _rt.reset();
    _rt = std::make_unique<plat::Runtime>();
    plat::PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
    plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}}, 2);
    plat::Localization::AddStartupSelector(std::make_shared<plat::SpecificLocaleSelector>("fr"));
    PreferencesManager* store = PreferencesManager::Instance();
    EXPECT_NE(store, nullptr);
    if (!store) return nullptr;
    EXPECT_TRUE(_rt->RunUntil([store] { return store->isPreferencesInitOk; }, 30));
    return store;
  }

  // The record the profile's file holds now (read from disk, not from the store).
  SaveGamePtr FromFile(int id) const { return FileManager::Instance()->Load(SaveFile(id).string()); }

  plat::Runtime& Rt() { return *_rt; }

  testsupport::TempDir _dir;
  std::unique_ptr<plat::Runtime> _rt;
  std::string _savedData;
  std::pair<std::string, std::string> _savedServer;
};

}  // namespace prefstest
