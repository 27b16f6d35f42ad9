/*
 * Produces repeatable numbers: Seed fills the four state words from one value, NextUInt steps
 * them, and the other methods map its 32-bit results to a range. A draw moves the shared state, so
 * adding or removing one changes the numbers that later callers get.
 */
#include "engine/base/random.h"

namespace corvane {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed by reference, so each word gets a different value.
  for (auto& s : state_) s = SplitMix(seed);
}

std::uint32_t Random::NextUInt() {
  // xoshiro256**: small, fast and the same on every processor.
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return static_cast<std::uint32_t>(result >> 32);
}

// The remainder runs from 0 to 16777216 (2^24), all exact as floats, so both 0 and 1 can come out.
float Random::Value() { return static_cast<float>(NextUInt() % 16777217u) / 16777216.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  // Also keeps the remainder below from dividing by zero. No number is drawn, so the sequence
  // stays where it was.
  if (min == max) return min;
  if (min > max) {
    // Swapped ends: max+1 .. min, as with ordered ends the larger end is excluded.
    int span = min - max;
    // Range(5, 2) has a span of 3 and gives 3, 4 or 5.
    return max + 1 + static_cast<int>(NextUInt() % static_cast<std::uint32_t>(span));
  }
  return min + static_cast<int>(NextUInt() % static_cast<std::uint32_t>(max - min));
}

}  // namespace corvane
