#include "platform/host/allocator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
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

}  // namespace
}  // namespace corvane
