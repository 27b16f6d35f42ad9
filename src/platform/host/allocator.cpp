#include "platform/host/allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvane {

void ShareOneAllocatorArena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace corvane
