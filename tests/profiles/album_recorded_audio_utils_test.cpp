// AlbumRecordedAudioUtils: the recordings' folder and names, and the path of a recording that
// may not exist.

#include "profiles/album_recorded_audio_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "profiles/file_manager.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks how AlbumRecordedAudioUtils builds folders, names and paths for recordings, with the data
// path moved to a temporary folder and user 2 as the active profile. The data path is process-wide
// state, so the fixture saves it before each test and puts it back afterwards. Only the last test
// creates a recording, to show the checked path change from empty to filled.
class AlbumRecordedAudioUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old path must be read before it is replaced, or TearDown would restore the temporary
    // folder.
    _saved = plat::Paths::PersistentDataPath();
    plat::Paths::SetPersistentDataPath(_dir.Str());
    FileManager::Instance()->SetCurrentUserProvider([] { return 2; });
  }
  void TearDown() override { plat::Paths::SetPersistentDataPath(_saved); }

  testsupport::TempDir _dir;
  std::string _saved;
  plat::Runtime _rt;
};

TEST_F(AlbumRecordedAudioUtilsTest, FoldersAndNames) {
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForUser(4), _dir.Str() + "/user_4/sounds/");
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForCurrentUser(), _dir.Str() + "/user_2/sounds/");
  // The flag adds only the .wav extension; the stem is the enumerator's name followed by
  // "_sfxuser".
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioName(CibleDefinitionID::dino_brachiosaure, false),
            "dino_brachiosaure_sfxuser");
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioName(CibleDefinitionID::dino_brachiosaure, true),
            "dino_brachiosaure_sfxuser.wav");
}

TEST_F(AlbumRecordedAudioUtilsTest, UrlOfARecordingIsEmptyOnlyWhenCheckedAndMissing) {
  const std::string path = _dir.Str() + "/user_2/sounds/dino_gallimimus_sfxuser.wav";
  // The same missing recording is asked for twice: the checked call gives an empty string, the
  // unchecked one the full path.
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioUrl(CibleDefinitionID::dino_gallimimus, true), "");
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioUrl(CibleDefinitionID::dino_gallimimus, false), path);

  fs::create_directories(fs::path(path).parent_path());
  // Four bytes are enough, as the check looks for the file and does not need playable sound.
  testsupport::WriteFile(path, "RIFF");
  EXPECT_EQ(AlbumRecordedAudioUtils::GetRecordedAudioUrl(CibleDefinitionID::dino_gallimimus, true), path);
}

}  // namespace
