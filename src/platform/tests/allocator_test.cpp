#include "platform/host/allocator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <numeric>
#include <vector>

namespace corvane {
namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST(Allocator, MemoryFreedInTheMiddleOfTheArenaGoesBackOnceEnoughWasFreed) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the C library's own allocator";
#endif
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory aside on purpose";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory aside on purpose";
#endif
#endif
  GiveBackFreedMemory(0);  // what earlier tests left
  // A scene's many small objects, with one that stays after them, so that the arena cannot shrink
  // from its top when they go.
  std::vector<std::unique_ptr<char[]>> scene;
  for (int i = 0; i < 48 * 1024; ++i) {
    scene.emplace_back(new char[1000]);
    std::fill_n(scene.back().get(), 1000, static_cast<char>(i));
  }
  auto stays = std::make_unique<char[]>(1000);
  const double held = ResidentMegabytes();
  scene.clear();
  EXPECT_GT(ResidentMegabytes(), held - 8) << "the allocator keeps what was freed";
  EXPECT_TRUE(GiveBackFreedMemory(16u << 20));
  EXPECT_LT(ResidentMegabytes(), held - 30);
  EXPECT_FALSE(GiveBackFreedMemory(16u << 20)) << "nothing was freed since";
}

/// A table that the program carries in its file, over many pages: as an embedded resource lies.
constexpr std::size_t kTablePages = 64;
alignas(4096) const unsigned char kTable[kTablePages * 4096] = {7, 1, 2, 3};

/// How many of the pages at `data` are mapped into this process (-1 where the system cannot tell).
int MappedPages(const void* data, std::size_t pages) {
  const int map = open("/proc/self/pagemap", O_RDONLY);
  if (map < 0) return -1;
  const auto first =
      reinterpret_cast<std::uintptr_t>(data) / static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  int mapped = 0;
  for (std::size_t i = 0; i < pages; ++i) {
    std::uint64_t entry = 0;
    if (pread(map, &entry, sizeof entry, static_cast<off_t>((first + i) * sizeof entry)) != sizeof entry) {
      close(map);
      return -1;
    }
    mapped += static_cast<int>(entry >> 63);
  }
  close(map);
  return mapped;
}

int Sum(const unsigned char* data, std::size_t size) {
  const volatile unsigned char* bytes = data;
  int sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
  return sum;
}

TEST(Allocator, ProgramPagesLetGoOfAreReadBackUnchangedAndOtherMemoryIsLeftAlone) {
  if (sysconf(_SC_PAGESIZE) != 4096 || MappedPages(kTable, 1) < 0)
    GTEST_SKIP() << "this system's pages cannot be counted here";
  ASSERT_EQ(Sum(kTable, sizeof kTable), 13);
  ASSERT_EQ(MappedPages(kTable, kTablePages), static_cast<int>(kTablePages));
  ReleaseProgramPages(kTable, sizeof kTable);
  EXPECT_EQ(MappedPages(kTable, kTablePages), 0);
  EXPECT_EQ(Sum(kTable, sizeof kTable), 13) << "read again from the program's file";
  // Only pages wholly inside the range go: a range that covers none of a page leaves it mapped.
  ReleaseProgramPages(kTable + 1, 4096);
  EXPECT_EQ(MappedPages(kTable, 2), 2);

  // Memory that was written to would lose its contents: the heap's, and the program's own data.
  std::vector<unsigned char> heap(kTablePages * 4096 + 4096, 5);
  ReleaseProgramPages(heap.data(), heap.size());
  EXPECT_EQ(std::accumulate(heap.begin(), heap.end(), 0LL), 5LL * static_cast<long long>(heap.size()));
  static unsigned char written[kTablePages * 4096];
  std::fill(std::begin(written), std::end(written), 5);
  ReleaseProgramPages(written, sizeof written);
  EXPECT_EQ(Sum(written, sizeof written), static_cast<int>(5 * sizeof written));
}

}  // namespace
}  // namespace corvane
