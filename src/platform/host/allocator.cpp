#include "platform/host/allocator.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <link.h>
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

#if defined(__linux__)
namespace {

/// Whether the bytes from `first` to `end` lie in a part of a loaded file that is mapped read-only.
/// Its pages hold what the file holds; those of a writable part (data, the relocated pointers) or of
/// memory of no file would lose what was written to them if they were let go of.
bool InReadOnlyPartOfAFile(std::uintptr_t first, std::uintptr_t end) {
  struct Query {
    std::uintptr_t first, end;
    bool found = false;
  } query{first, end};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        Query& q = *static_cast<Query*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& part = info->dlpi_phdr[i];
          if (part.p_type != PT_LOAD || (part.p_flags & PF_W)) continue;
          const std::uintptr_t start = info->dlpi_addr + part.p_vaddr;
          if (q.first >= start && q.end <= start + part.p_filesz) {
            q.found = true;
            return 1;
          }
        }
        return 0;
      },
      &query);
  return query.found;
}

}  // namespace
#endif

void ReleaseProgramPages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__)
  if (!data || size == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + size) & ~(page - 1);
  if (end > first && InReadOnlyPartOfAFile(start, start + size))
    madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#endif
}

void ReleaseLoadTimePages() {
#if defined(__linux__)
  // The program's own table of pointers to fix up where it was loaded: read once through, before main.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
          std::uintptr_t table = 0;
          std::size_t size = 0;
          for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
               entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_RELA) table = entry->d_un.d_ptr;
            if (entry->d_tag == DT_RELASZ) size = entry->d_un.d_val;
          }
          // The loader turns the table's address into the loaded one on some systems, not on others.
          if (table != 0 && table < info->dlpi_addr) table += info->dlpi_addr;
          ReleaseProgramPages(reinterpret_cast<const void*>(table), size);
        }
        return 1;  // the program itself comes first; its libraries are theirs to look after
      },
      nullptr);
#endif
}

}  // namespace corvane
