#pragma once

#include <cstdint>
#include <functional>

// The game's one pseudo-random generator.

// Re-seeds the generator from the clock (or from the test seam below).
void Randomize();

// A uniform integer in 0..n-1; n must be at least 1.
std::uint32_t Random(std::uint32_t n);

// Test seam: where Randomize takes its seed from. An empty function restores the clock.
void SetRandomSeedSource(std::function<std::uint64_t()> source);
