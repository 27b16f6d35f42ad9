#include "platform/host/allocator.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvane {

void TuneAllocator() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

bool GiveBackFreedMemory([[maybe_unused]] std::size_t keepBytes) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  // Memory already given back still counts as free in the arena: only what was freed since (the
  // arena's free memory above its lowest point since the last time) is worth a walk over the arena.
  static std::size_t freeAfterLast = 0;
  const std::size_t free = mallinfo2().fordblks;
  freeAfterLast = std::min(freeAfterLast, free);
  if (free <= freeAfterLast + keepBytes) return false;
  malloc_trim(0);
  freeAfterLast = mallinfo2().fordblks;
  return true;
#else
  return false;
#endif
}

}  // namespace corvane
