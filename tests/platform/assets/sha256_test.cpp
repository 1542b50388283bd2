// SHA-256 against the standard's test vectors, across block boundaries and fed in pieces.

#include "platform/assets/sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

using plat::Sha256;

TEST(Sha256Test, StandardVectors) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: padding needs a block
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256::OfBytes(c.bytes), c.digest) << c.bytes.size() << " bytes";
    // The same bytes in uneven pieces.
    Sha256 pieces;
    // 7 does not divide the 64-byte block: nine pieces make 63 bytes and the tenth is split, 1
    // byte in the first block and 6 in the next. The last piece may be shorter, a single byte for
    // the million. Empty input makes no Update call at all.
    for (size_t at = 0; at < c.bytes.size(); at += 7) pieces.Update(c.bytes.data() + at, std::min<size_t>(7, c.bytes.size() - at));
    EXPECT_EQ(pieces.FinishHex(), c.digest) << c.bytes.size() << " bytes in pieces";
  }
}

TEST(Sha256Test, FilesAndDigestText) {
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "pack").string();
  // The temporary stream closes at the end of the statement, so the bytes are on file before
  // OfFile reads them.
  std::ofstream(path, std::ios::binary) << "abc";
  EXPECT_EQ(Sha256::OfFile(path), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A missing file gives no value, which keeps it apart from an empty file.
  EXPECT_EQ(Sha256::OfFile((dir.Path() / "missing").string()), std::nullopt);
  EXPECT_TRUE(Sha256::IsHexDigest("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
  EXPECT_FALSE(Sha256::IsHexDigest("ba7816bf"));
  // The right length of 64, but "g" is no hex digit.
  EXPECT_FALSE(Sha256::IsHexDigest(std::string(63, 'a') + "g"));
}
