/*
 * Draws numbers from one shared generator, which Randomize seeds from the installed source or, if
 * there is none, from the clock. Installing a source does not reseed; it takes effect at the next
 * Randomize.
 */
#include "game/random.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator;
  return generator;
}

std::function<std::uint64_t()>& SeedSource() {
  static std::function<std::uint64_t()> source;
  return source;
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

void Randomize() {
  const auto& source = SeedSource();
  Generator().seed(source ? source() : ClockSeed());
}

std::uint32_t Random(std::uint32_t n) {
  if (n == 0) {
    throw std::range_error("Random needs a range of at least one value");
  }
  // Both bounds are inclusive, so Random(6) yields 0..5; for zero, n - 1 would wrap round.
  std::uniform_int_distribution<std::uint32_t> distribution(0, n - 1);
  return distribution(Generator());
}

void SetRandomSeedSource(std::function<std::uint64_t()> source) {
  SeedSource() = std::move(source);
}
