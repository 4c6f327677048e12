// Large chunks through anonymous mappings, aligned to the large page and
// marked for it.
#include "platform/large_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void* take_large_chunk() {
  // Twice the size, then the unaligned ends cut off.
  const std::size_t span = 2 * kLargeChunkBytes;
  void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t aligned = (start + kLargeChunkBytes - 1) & ~(std::uintptr_t{kLargeChunkBytes} - 1);
  if (aligned > start) ::munmap(p, aligned - start);
  const std::uintptr_t end = start + span, chunk_end = aligned + kLargeChunkBytes;
  if (end > chunk_end) ::munmap(reinterpret_cast<void*>(chunk_end), end - chunk_end);
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), kLargeChunkBytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void give_back_large_chunk(void* chunk) {
  if (chunk) ::munmap(chunk, kLargeChunkBytes);
}

}  // namespace platform
