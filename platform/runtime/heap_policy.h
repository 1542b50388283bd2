#pragma once
// HeapPolicy: how the process's allocator gives memory back. Depends on glibc's malloc.
//
// glibc raises its threshold for serving a block from its own mapping each time such a block
// is freed, until every picture (textures, video targets, decoded images) lives in the main
// heap, whose freed pages stay resident: memory that grows scene after scene with the heap's
// holes, though little of it is in use. Fixed here, every block from the threshold up has a
// mapping of its own and goes back to the system when it is freed; and at a scene's unloading
// the free pages inside the heap go back too.

#include <cstddef>

namespace plat {

class HeapPolicy {
 public:
  // Blocks of this size and above are mapped on their own (glibc's own starting value).
  static constexpr std::size_t kOwnMappingBytes = 128 * 1024;

  // Sets the threshold once for the process (later calls do nothing). Logs when refused.
  static void ReturnLargeBlocks();
  // Gives the heap's free pages back to the system (a scene's worth of small blocks freed at
  // once); a walk over the free blocks, for the moments between scenes.
  static void ReturnFreePages();
};

}  // namespace plat
