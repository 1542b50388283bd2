#include "platform/runtime/heap_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace plat {
namespace {

// Under AddressSanitizer the allocator is the sanitizer's, which keeps freed blocks aside.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kIsGlibcAllocator = false;
#else
constexpr bool kIsGlibcAllocator = true;
#endif

// The process's resident anonymous memory ("RssAnon" of /proc/self/status), in KiB.
long AnonymousKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
  return -1;
}

// A block written through (so that its pages are resident), then freed.
void WriteAndFree(std::size_t bytes) {
  auto* block = static_cast<char*>(std::malloc(bytes));
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, bytes);
  asm volatile("" : : "r"(block) : "memory");
  std::free(block);
}

TEST(HeapPolicyTest, APictureSizedBlockGoesBackToTheSystemWhenFreed) {
  if (!kIsGlibcAllocator) GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's";
  HeapPolicy::ReturnLargeBlocks();
  HeapPolicy::ReturnLargeBlocks();  // once for the process: a second call changes nothing
  // glibc's own rule would serve the second block from the heap once the first (mapped) one is
  // freed, and keep its pages.
  constexpr std::size_t kBlock = 6 * 1024 * 1024;
  WriteAndFree(kBlock);
  const long before = AnonymousKiB();
  ASSERT_GT(before, 0);
  auto* block = static_cast<char*>(std::malloc(kBlock));
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kBlock);
  asm volatile("" : : "r"(block) : "memory");
  EXPECT_GE(AnonymousKiB(), before + 5 * 1024);
  std::free(block);
  EXPECT_LT(AnonymousKiB(), before + 1024);
}

TEST(HeapPolicyTest, FreePagesInsideTheHeapGoBack) {
  if (!kIsGlibcAllocator) GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's";
  HeapPolicy::ReturnLargeBlocks();
  // Small blocks (below the mapping threshold), every other one freed: holes no trim of the
  // heap's top can reach.
  constexpr int kBlocks = 4000;
  constexpr std::size_t kSmall = 16 * 1024;
  static char* blocks[kBlocks];
  for (char*& b : blocks) {
    b = static_cast<char*>(std::malloc(kSmall));
    std::memset(b, 1, kSmall);
  }
  for (int i = 0; i < kBlocks; i += 2) std::free(blocks[i]);
  const long holes = AnonymousKiB();
  HeapPolicy::ReturnFreePages();
  EXPECT_LT(AnonymousKiB(), holes - 16 * 1024);  // most of the 31 MiB of holes
  for (int i = 1; i < kBlocks; i += 2) std::free(blocks[i]);
}

}  // namespace
}  // namespace plat
