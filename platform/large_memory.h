// Memory for large caches: whole chunks taken from the system at once, in
// large pages where the system offers them, so that a walk jumping about a
// large cache does not pay for looking up a small page on every step.
#pragma once

#include <cstddef>

namespace platform {

// The size of one chunk (a multiple of the large page).
inline constexpr std::size_t kLargeChunkBytes = 2u << 20;

// A chunk of kLargeChunkBytes, zero-filled, or null when the memory is not
// to be had.
void* take_large_chunk();
// Gives a chunk of take_large_chunk back.
void give_back_large_chunk(void* chunk);

}  // namespace platform
