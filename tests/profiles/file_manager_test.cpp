// FileManager: saving through a ".tmp" file, loading, names kept inside the data folder, the
// folder operations with their log lines, and readable sizes.

#include "profiles/file_manager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/image/image_file.h"
#include "platform/runtime/file_faults.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/serial/nrbf_format.h"
#include "profiles/save_file_format.h"
#include "tests/profiles/save_game_testing.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks FileManager against real files, in a temporary folder that stands in for the persistent
// data path. The fixture redirects that global path before it builds its manager and puts the old
// value back afterwards, so a test can compare what the manager returns with what lies on disk
// under Data(). The earlier tests cover paths, saving, names and folder operations. The later ones
// damage bytes or inject I/O faults, then check the record and the status that LoadOrRestore hands
// back. Many tests also capture the log, because the message is part of what they check.
class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _saved = plat::Paths::PersistentDataPath();
    // The data folder sits one level below the temporary directory, so a name that climbs out of
    // it with ".." still lands inside _dir, where a test can look for it.
    plat::Paths::SetPersistentDataPath((_dir.Path() / "data").string());
    fs::create_directories(_dir.Path() / "data");
    _files = std::make_unique<FileManager>();
  }
  void TearDown() override { plat::Paths::SetPersistentDataPath(_saved); }

  fs::path Data(const std::string& name) const { return _dir.Path() / "data" / name; }
  // Searches the whole temporary directory, not just the data folder. extension() returns only the
  // last suffix, so "user_1.save.tmp" is found by its ".tmp".
  bool TmpLeft() const {
    for (const auto& entry : fs::recursive_directory_iterator(_dir.Path())) {
      if (entry.path().extension() == ".tmp") return true;
    }
    return false;
  }

  // Declared first and so destroyed last: the directory outlives the manager that works in it.
  testsupport::TempDir _dir;
  // The data path is process-wide, so the value found in SetUp has to go back in TearDown or later
  // tests would use this fixture's folder.
  std::string _saved;
  std::unique_ptr<FileManager> _files;
};

TEST_F(FileManagerTest, PathsOfTheDataFolder) {
  EXPECT_EQ(_files->defaultPath(), (_dir.Path() / "data").string() + "/");
  EXPECT_EQ(_files->GetPathForUser(3), _files->defaultPath() + "user_3/");
  _files->SetCurrentUserProvider([] { return 5; });
  EXPECT_EQ(_files->GetPathForCurrentUser(), _files->defaultPath() + "user_5/");
}

TEST_F(FileManagerTest, TheActiveProfilesFolderHoldsAcrossSceneLoads) {
  // The preference store tells the service once which profile is active; a scene change
  // (menu to game) must not bring back profile 0's folder.
  plat::Runtime runtime;
  runtime.Scenes().Register("Menu", [](plat::Scene&) {});
  runtime.Scenes().Register("Game", [](plat::Scene&) {});
  runtime.Scenes().LoadScene("Menu");
  FileManager::Instance()->SetCurrentUserProvider([] { return 3; });
  runtime.Scenes().LoadScene("Game");
  // One frame runs after the load, so the check sees the service as a running scene would, not
  // just as LoadScene left it.
  runtime.Step(0.016);
  ASSERT_NE(FileManager::Instance(), nullptr);
  // The expected folder is built from _files, a separate manager that was given no provider here,
  // so the 3 can only have come from the service's own provider.
  EXPECT_EQ(FileManager::Instance()->GetPathForCurrentUser(), _files->defaultPath() + "user_3/");
}

TEST_F(FileManagerTest, FirstSaveThenReplaceLeaveNoTemporaryFile) {
  SaveGame first;
  first.playerName = "first";
  ASSERT_TRUE(_files->Save("user_1.save", first));
  EXPECT_TRUE(fs::is_regular_file(Data("user_1.save")));
  EXPECT_FALSE(TmpLeft());

  // The second save finds a file already in place, unlike the first, so both the creating and the
  // replacing path are run. A populated record makes the comparison after loading cover more than
  // default values.
  const SaveGamePtr record = savetest::MakePopulatedSaveGame();
  ASSERT_TRUE(_files->Save("user_1.save", *record));
  EXPECT_FALSE(TmpLeft());
  const SaveGamePtr read = _files->Load("user_1.save");
  ASSERT_TRUE(read);
  EXPECT_EQ(savetest::Describe(*read), savetest::Describe(*record));
  // A name that already holds the data folder is not prefixed again.
  ASSERT_TRUE(_files->Load(Data("user_1.save").string()));
}

TEST_F(FileManagerTest, FailedTemporaryWriteLeavesTheTargetIntact) {
  SaveGame old;
  old.playerName = "old";
  ASSERT_TRUE(_files->Save("user_2.save", old));
  // The raw bytes are kept because loading the old name back would not by itself show that the
  // file was left unwritten.
  const std::string before = testsupport::ReadFile(Data("user_2.save"));
  // A folder where the temporary file should go makes its creation fail.
  fs::create_directory(Data("user_2.save.tmp"));
  plat::LogCapture log;
  SaveGame fresh;
  fresh.playerName = "new";
  EXPECT_FALSE(_files->Save("user_2.save", fresh));
  EXPECT_TRUE(log.Contains("FileManager.Save: Failed to save '"));
  EXPECT_EQ(testsupport::ReadFile(Data("user_2.save")), before);
  EXPECT_EQ(_files->Load("user_2.save")->playerName, "old");
}

TEST_F(FileManagerTest, ASaveNeverFollowsALinkLeftAtTheTemporaryName) {
  const fs::path outside = _dir.Path() / "elsewhere";
  testsupport::WriteFile(outside, "not ours");
  // Opening the temporary name for writing in the ordinary way would follow this link and
  // overwrite the file outside the data folder. The save must still succeed, so the link has to be
  // replaced and not merely refused.
  fs::create_symlink(outside, Data("user_1.save.tmp"));
  SaveGame record;
  record.playerName = "Léa";
  ASSERT_TRUE(_files->Save("user_1.save", record));
  EXPECT_EQ(_files->Load("user_1.save")->playerName, "Léa");
  EXPECT_EQ(testsupport::ReadFile(outside), "not ours");
  // symlink_status looks at the name itself and not at what it points to, so even a dangling link
  // would count as left behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Data("user_1.save.tmp"))));
}

TEST_F(FileManagerTest, ARecordTheReaderWouldRefuseIsNeverWritten) {
  // The record's stream grows byte for byte with the name once its length prefix is 4 bytes.
  SaveGame record;
  // 3 << 20 is 3145728 characters. A length stored seven bits to a byte needs four bytes from
  // 2097152 up, so the prefix keeps its width while the name grows towards the limit.
  record.playerName.assign(std::size_t{3} << 20, 'a');
  const std::size_t base = SaveFileFormat::Write(record).size();
  // The next line subtracts unsigned sizes; a base above the limit would wrap round to a huge
  // count.
  ASSERT_LT(base, plat::kNrbfMaxStreamBytes);
  record.playerName.append(plat::kNrbfMaxStreamBytes - base, 'b');
  ASSERT_EQ(SaveFileFormat::Write(record).size(), plat::kNrbfMaxStreamBytes);
  ASSERT_TRUE(_files->Save("user_1.save", record));  // the largest stream the reader takes
  ASSERT_NE(_files->Load("user_1.save"), nullptr);
  const std::string before = testsupport::ReadFile(Data("user_1.save"));

  // One character more makes the stream 4194305 bytes, the smallest size that must be refused. The
  // file on disk must then still hold the previous record.
  record.playerName += 'c';
  plat::LogCapture log;
  EXPECT_FALSE(_files->Save("user_1.save", record));
  EXPECT_TRUE(log.Contains("FileManager.Save: Failed to save '"));
  EXPECT_TRUE(log.Contains("more than the 4194304 a reader accepts"));
  EXPECT_EQ(testsupport::ReadFile(Data("user_1.save")), before);
  EXPECT_FALSE(TmpLeft());
}

TEST_F(FileManagerTest, MissingOrForeignFilesLoadAsNothing) {
  testsupport::WriteFile(Data("user_4.save"), "not a save file");
  // An absent file and one with foreign content give the same result: a null record and the same
  // log line. A caller of Load cannot tell them apart this way; LoadOrRestore reports a status for
  // that.
  for (const char* name : {"user_9.save", "user_4.save"}) {
    plat::LogCapture log;
    EXPECT_EQ(_files->Load(name), nullptr);
    EXPECT_TRUE(log.Contains(std::string("FileManager.Load: erreur fichier inexistant : ") + name)) << name;
  }
  // Nothing read gives a default record to its reader.
  SaveGame record = *savetest::MakePopulatedSaveGame();
  record.LoadFromSaveGame(_files->Load("user_9.save").get());
  EXPECT_EQ(savetest::Describe(record), savetest::Describe(SaveGame()));
  EXPECT_EQ(record.difficultyLevel, PreferencesDifficultyLevel::Easy);
  EXPECT_TRUE(record.languageForInstruction.empty());
  EXPECT_TRUE(record.albumPhotos->Empty());
}

TEST_F(FileManagerTest, NamesNeverLeaveTheDataFolder) {
  const std::string root = _files->defaultPath();
  struct Case {
    std::string name;
    // No value means that the name is refused, as opposed to being mapped to a path inside the
    // folder.
    std::optional<std::string> absolute;
  };
  // Take the root as "/t/data/". The name "/t/data/../outside" normalises to "/t/outside", which
  // is not inside, so it is appended to the root and gives "/t/data/t/outside". The "data2" name
  // shares the text "/t/data" but not the folder, so the comparison must stop at a separator; it
  // becomes "/t/data/t/data2/x", and substr(1) drops the slash that would otherwise be doubled.
  const std::vector<Case> cases = {
      {"user_1.save", root + "user_1.save"},
      {root + "user_1/snapshots/photo_1.jpg", root + "user_1/snapshots/photo_1.jpg"},
      {"user_1/../user_2.save", root + "user_2.save"},
      // Holding the folder's path elsewhere in the name is no reason to use it unprefixed.
      {"/elsewhere" + root + "x", root + "elsewhere" + root + "x"},
      {"/etc/passwd", root + "etc/passwd"},
      {"../outside.save", std::nullopt},
      {"user_1/../../outside", std::nullopt},
      // An absolute name that climbs out is not inside, so it is taken relative, and stays in.
      {root + "../outside", fs::path(root + root + "../outside").lexically_normal().string()},
      {(_dir.Path() / "data2" / "x").string(), root + (_dir.Path() / "data2" / "x").string().substr(1)},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> absolute = _files->MakeAbsolute(c.name);
    EXPECT_EQ(absolute, c.absolute) << c.name;
  }
  plat::LogCapture log;
  EXPECT_FALSE(_files->Save("../escape.save", SaveGame()));
  // This is where the name would lead if ".." were followed: beside the data folder, still within
  // the temporary directory.
  EXPECT_FALSE(fs::exists(_dir.Path() / "escape.save"));
  EXPECT_TRUE(log.Contains("leaves the data folder"));
  _files->DeleteDirectory("");  // the data folder itself is never deleted
  EXPECT_TRUE(fs::is_directory(_dir.Path() / "data"));
}

TEST_F(FileManagerTest, FolderOperationsAndTheirLogLines) {
  EXPECT_TRUE(_files->CreateDirectory("user_1/snapshots"));
  EXPECT_TRUE(_files->IsFileOrDirectoryExists("user_1/snapshots"));
  // 1600 bytes are 1.56 KB, which the readable size rounds to "2 KB".
  testsupport::WriteFile(Data("user_1/snapshots/photo_1.jpg"), std::string(1600, 'x'));
  EXPECT_EQ(_files->GetReadableFileSize("user_1/snapshots/photo_1.jpg"), "2 KB");
  EXPECT_EQ(_files->LoadText("user_1/snapshots/photo_1.jpg"), std::string(1600, 'x'));

  plat::LogCapture log;
  _files->Delete("user_1/snapshots/photo_1.jpg");
  _files->Delete("user_1/snapshots/photo_1.jpg");  // a missing file is no failure
  EXPECT_EQ(log.Count("Delete: Failed"), 0);
  EXPECT_FALSE(_files->IsFileOrDirectoryExists("user_1/snapshots/photo_1.jpg"));
  // The log gives the full path even though the caller passed a name relative to the data folder.
  EXPECT_TRUE(log.Contains("fichier/repertoire n'existe pas:" + Data("user_1/snapshots/photo_1.jpg").string()));
  EXPECT_EQ(_files->GetReadableFileSize("nothing.bin"), "0 B");
  EXPECT_TRUE(log.Contains("FileManager.FileInfo: erreur fichier inexistant : " + Data("nothing.bin").string()));

  _files->DeleteDirectory("user_1");
  EXPECT_FALSE(fs::exists(Data("user_1")));
  // Deleting a folder that is already gone logs a failure, whereas deleting a missing file, above,
  // does not.
  _files->DeleteDirectory("user_1");
  EXPECT_TRUE(log.Contains("DeleteDirectory: Failed to delete '" + Data("user_1").string() + "'"));

  // A regular file stands where the parent folder would have to be, so creating "plain/sub" cannot
  // succeed.
  testsupport::WriteFile(Data("plain"), "x");
  EXPECT_FALSE(_files->CreateDirectory("plain/sub"));
  EXPECT_TRUE(log.Contains("CreateDirectoryInCacheDirectory: Failed to create '" + Data("plain/sub").string() + "'"));
  // An absent file gives no value, which keeps it distinct from a file whose text is empty.
  EXPECT_EQ(_files->LoadText("absent.txt"), std::nullopt);
}

TEST_F(FileManagerTest, CachedPicturesAreWrittenWholeAndReadAsRgb) {
  plat::Image image(4, 3, plat::PixelFormat::RGBA8);
  image.Fill(plat::Color32{200, 10, 30, 255});
  ASSERT_TRUE(plat::ImageFile::SavePng(image, Data("pic.png").string()));
  const std::string png = testsupport::ReadFile(Data("pic.png"));
  // No "cache" folder exists, so the ".." has to be resolved in the text of the name; left to the
  // file system, the path would fail on the missing folder.
  _files->SaveTextureToCacheFolder("cache/../copy.png",
                                   std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_EQ(testsupport::ReadFile(Data("copy.png")), png);
  const plat::Image loaded = _files->LoadTextureFromCacheFolder("copy.png");
  // The picture was saved as RGBA8 and comes back as RGB8: loading drops the alpha channel.
  EXPECT_EQ(loaded.Format(), plat::PixelFormat::RGB8);
  EXPECT_EQ(loaded.Width(), 4);
  EXPECT_EQ(loaded.GetPixel(1, 1).r, 200);
  EXPECT_TRUE(_files->LoadTextureFromCacheFolder("missing.png").Empty());
  EXPECT_FALSE(TmpLeft());
}

TEST_F(FileManagerTest, IsASingleInstanceService) {
  plat::Runtime runtime;
  FileManager* service = FileManager::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(FileManager::Instance(), service);
  // The service and the fixture's manager are reached in different ways but must agree on the
  // folder, which is the path set in SetUp.
  EXPECT_EQ(service->defaultPath(), _files->defaultPath());
}

TEST(FileManagerBytesTest, ReadableSizes) {
  // Values are rounded to whole units, and the unit is picked before rounding: 1048575 is just
  // under 1 MB, so it stays in KB, and its 1023.999 prints as "1,024 KB". INT64_MAX is just under
  // 8 EB and rounds up to it. The magnitude of INT64_MIN, 2 to the power 63, does not fit in
  // int64_t, so simply negating it would overflow.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0 B"},
      {1023, "1023 B"},
      {-1023, "-1023 B"},
      {1024, "1 KB"},
      {1600, "2 KB"},
      {-2048, "-2 KB"},
      {1048575, "1,024 KB"},
      {int64_t{5} << 20, "5 MB"},
      {int64_t{3} << 30, "3 GB"},
      {int64_t{7} << 40, "7 TB"},
      {int64_t{2} << 50, "2 PB"},
      {int64_t{1} << 60, "1 EB"},
      {INT64_MAX, "8 EB"},
      {INT64_MIN, "-8 EB"},  // no overflow taking its magnitude
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FileManager::GetBytesReadable(bytes), text) << bytes;
}


// ---- damaged files, I/O errors and the backup ------------------------------------------------

// A small profile: one photo in the album, the count that names the next one.
SaveGame SmallSave() {
  // Kept small because the bit-flip test reads the saved file again for each of its bits. The
  // photo's number matches lastPhotoId, so the album and the counter agree.
  SaveGame record;
  record.userId = 1;
  record.lastPhotoId = 2;
  record.languageForInstruction = "fr";
  auto album = std::make_shared<SavePhotoList>();
  album->push_back(savetest::MakePhoto(2, SavePhotoType::Photo, CibleDefinitionID::dino_trex,
                                       std::make_shared<SavePhotoTargetList>()));
  record.albumPhotos->Set(GameWorldID::dino, album);
  return record;
}

TEST_F(FileManagerTest, EachSaveKeepsTheLastGoodRecordAsItsBackupWithAChecksum) {
  SaveGame first = SmallSave();
  first.playerName = "first";
  ASSERT_TRUE(_files->Save("user_1.save", first));
  EXPECT_FALSE(fs::exists(Data("user_1.save.bak"))) << "nothing was there before";
  const std::string firstBytes = testsupport::ReadFile(Data("user_1.save"));
  SaveGame second = SmallSave();
  second.playerName = "second";
  ASSERT_TRUE(_files->Save("user_1.save", second));
  EXPECT_EQ(testsupport::ReadFile(Data("user_1.save.bak")), firstBytes);
  // Only the length of the checksum file is fixed here, at 8 characters; whether it matches the
  // save is tested by the loads further down.
  EXPECT_EQ(testsupport::ReadFile(Data("user_1.save.sum")).size(), 8u);
  EXPECT_FALSE(TmpLeft());

  // A damaged file never becomes the backup.
  testsupport::WriteFile(Data("user_1.save"), "damaged");
  // The save checks the present file before making it the backup. "damaged" fails that check, so
  // the backup still holds the first record, neither the damaged text nor the second record.
  ASSERT_TRUE(_files->Save("user_1.save", second));
  EXPECT_EQ(testsupport::ReadFile(Data("user_1.save.bak")), firstBytes);
}

TEST_F(FileManagerTest, AMisspelledMemberNameIsADamagedFileRestoredFromTheBackup) {
  const SaveGame good = SmallSave();
  ASSERT_TRUE(_files->Save("user_1.save", good));
  // The second save is what creates the backup, by keeping the file the first one wrote. With a
  // single save there would be nothing to restore from.
  ASSERT_TRUE(_files->Save("user_1.save", good));
  std::string bytes = testsupport::ReadFile(Data("user_1.save"));
  const std::size_t at = bytes.find("albumPhotos");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 5] = 'f';  // "albumfhotos": same length, one letter changed
  // The first pass has the checksum file beside the damaged save; the second removes it, so that
  // refusal rests on the reader's check of member names.
  for (bool withChecksum : {true, false}) {
    testsupport::WriteFile(Data("user_1.save"), bytes);
    // Without the checksum (a file written by another program), the reader alone refuses it.
    if (!withChecksum) fs::remove(Data("user_1.save.sum"));
    // Clears the copy set aside by the previous pass, so the check on ".bad" below proves that
    // this pass made one. On the first pass there is none, and remove simply returns false.
    fs::remove(Data("user_1.save.bad"));
    plat::LogCapture log;
    FileManager::LoadStatus status = FileManager::LoadStatus::Missing;
    const SaveGamePtr read = _files->LoadOrRestore("user_1.save", status);
    ASSERT_NE(read, nullptr) << withChecksum;
    EXPECT_EQ(status, FileManager::LoadStatus::Restored) << withChecksum;
    EXPECT_EQ(savetest::Describe(*read), savetest::Describe(good)) << withChecksum;
    EXPECT_TRUE(log.Contains("restored from its backup '" + Data("user_1.save.bak").string() + "'")) << withChecksum;
    EXPECT_EQ(testsupport::ReadFile(Data("user_1.save.bad")), bytes) << withChecksum;
    // A second, plain Load shows that the restored record was written back to the save's own name
    // and not just returned.
    const SaveGamePtr again = _files->Load("user_1.save");
    ASSERT_NE(again, nullptr) << withChecksum;
    EXPECT_EQ(savetest::Describe(*again), savetest::Describe(good)) << withChecksum;
  }
}

// Every single-bit flip of a small save file, as the loader checks it in memory: each one is
// refused (and the backup then used, as above), none is read with a changed record; and the
// reader alone, for a file without its checksum, refuses every flip inside a member name.
TEST_F(FileManagerTest, NoSingleBitFlipIsAcceptedWithAChangedAlbumOrPhotoCount) {
  const SaveGame good = SmallSave();
  ASSERT_TRUE(_files->Save("user_1.save", good));
  const std::string bytes = testsupport::ReadFile(Data("user_1.save"));
  const std::string sum = testsupport::ReadFile(Data("user_1.save.sum"));
  ASSERT_LT(bytes.size(), 4096u);
  std::string why;
  // The untouched bytes must be accepted first; otherwise refusing every flipped copy would prove
  // nothing.
  ASSERT_NE(FileManager::ReadCheckedRecord(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), sum, why), nullptr);

  std::vector<bool> inName(bytes.size(), false);
  int names = 0;
  for (const char* name : {"albumPhotos", "albumPhotosEnAttente", "lastPhotoId", "listeCiblesDansViseur",
                           "mainCible", "_items", "_size", "Keys", "Values", "value__"}) {
    // Strings in the stream follow their length, which fits one byte for these names. Searching
    // with it in front keeps "albumPhotos" (length 11) from matching the start of
    // "albumPhotosEnAttente" (length 20).
    const std::string prefixed = std::string(1, static_cast<char>(std::strlen(name))) + name;
    for (std::size_t at = bytes.find(prefixed); at != std::string::npos; at = bytes.find(prefixed, at + 1)) {
      // Starts at 1 so that the length byte itself is not marked as part of the name.
      for (std::size_t i = 1; i < prefixed.size(); ++i) inName[at + i] = true;
      ++names;
    }
  }
  // If the names were not found, inName would stay false throughout and the check without a
  // checksum would pass without testing a single flip.
  ASSERT_GE(names, 10);

  int refused = 0;
  int namesReadAnyway = 0;
  for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    std::vector<std::uint8_t> flipped(bytes.begin(), bytes.end());
    // The bit number splits into a byte and a position in it: bit 13 is in byte 1 at position 5,
    // so the mask is 0x20.
    flipped[bit / 8] = static_cast<std::uint8_t>(flipped[bit / 8] ^ (1u << (bit % 8)));
    const SaveGamePtr read = FileManager::ReadCheckedRecord(flipped, sum, why);
    if (read == nullptr) {
      ++refused;
    } else {
      ASSERT_EQ(savetest::Describe(*read), savetest::Describe(good)) << "bit " << bit << " read with changes";
    }
    // Only flips inside names are tried without the checksum. A flip in a stored value can leave a
    // well-formed stream that merely holds another number, which the reader has no means of
    // noticing.
    if (inName[bit / 8] && FileManager::ReadCheckedRecord(flipped, std::nullopt, why) != nullptr) ++namesReadAnyway;
  }
  EXPECT_EQ(refused, static_cast<int>(bytes.size() * 8));
  EXPECT_EQ(namesReadAnyway, 0);
}

TEST_F(FileManagerTest, AnIoErrorIsRetriedAndAPersistentOneLeavesTheFileAsItIs) {
  const SaveGame good = SmallSave();
  ASSERT_TRUE(_files->Save("user_1.save", good));
  const std::string bytes = testsupport::ReadFile(Data("user_1.save"));
  struct Case {
    plat::FileOp op;
    int error;
    bool persistent;
  };
  // Each fault that goes away must end in a normal load through a retry, while one that persists
  // must end as Unreadable.
  for (const Case& c : {Case{plat::FileOp::Open, EIO, false}, Case{plat::FileOp::Read, EIO, false},
                        Case{plat::FileOp::Open, EMFILE, false}, Case{plat::FileOp::Read, EMFILE, false},
                        Case{plat::FileOp::Open, EIO, true}, Case{plat::FileOp::Read, EMFILE, true}}) {
    plat::FailFileOp(c.op, "user_1.save", 1, c.error, c.persistent);
    FileManager::LoadStatus status = FileManager::LoadStatus::Missing;
    const SaveGamePtr read = _files->LoadOrRestore("user_1.save", status);
    // Cleared before the checks, so that a persistent fault cannot reach the reads below or the
    // next case.
    plat::ClearFileFaults();
    if (c.persistent) {
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(status, FileManager::LoadStatus::Unreadable);
    } else {
      ASSERT_NE(read, nullptr) << c.error;
      EXPECT_EQ(status, FileManager::LoadStatus::Loaded);
      EXPECT_EQ(savetest::Describe(*read), savetest::Describe(good));
    }
    EXPECT_EQ(testsupport::ReadFile(Data("user_1.save")), bytes);
    // An I/O error says nothing about the content, so the file must not be set aside as damaged;
    // it may be readable next time.
    EXPECT_FALSE(fs::exists(Data("user_1.save.bad")));
  }
}

}  // namespace
