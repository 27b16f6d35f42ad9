#include "platform/host/allocator.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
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

void ReleaseProgramPages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__)
  // Dropping the pages of memory that is not a file's would lose what it holds: only a loaded file's
  // data is let go of.
  Dl_info object;
  if (!data || size == 0 || dladdr(data, &object) == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + size) & ~(page - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#endif
}

}  // namespace corvane
