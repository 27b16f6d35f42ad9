#pragma once

#include <cstdint>

namespace corvane {

/// The one seedable source of randomness: the same seed gives the same run.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextUInt();
  /// 0..1, both ends included.
  float Value();
  /// min..max with both ends included; the ends may come in either order.
  float Range(float min, float max);
  /// min..max-1; returns min when the range is empty. The ends may come in either order.
  int Range(int min, int max);
  bool Chance(float probability) { return Value() < probability; }

 private:
  std::uint64_t state_[4];
};

}  // namespace corvane
