#include "platform/host/allocator.h"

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

std::size_t GiveBackFreedMemory([[maybe_unused]] std::size_t keepBytes) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  if (info.fordblks > keepBytes) malloc_trim(0);
  return info.fordblks;
#else
  return 0;
#endif
}

}  // namespace corvane
