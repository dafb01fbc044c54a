#pragma once

// Every array index and every narrowing into a byte or a 16-bit word goes through
// these helpers, so that a value out of its declared range ends the running event
// handler with an error instead of corrupting the position.

#include <array>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

template <std::integral To, std::integral From>
constexpr To Narrow(From value) {
  if (!std::in_range<To>(value)) {
    throw std::range_error("Range check error: " + std::to_string(value) +
                           " does not fit the target type");
  }
  return static_cast<To>(value);
}

// A fixed array indexed from 1, as rows, columns and sides are counted.
template <typename T, std::size_t N>
class OneBasedArray {
 public:
  T& operator[](std::size_t index) { return items_.at(Offset(index)); }
  const T& operator[](std::size_t index) const { return items_.at(Offset(index)); }

  void Fill(const T& value) { items_.fill(value); }
  static constexpr std::size_t size() { return N; }

  friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;

 private:
  static std::size_t Offset(std::size_t index) {
    if (index < 1 || index > N) {
      throw std::out_of_range("Index " + std::to_string(index) + " outside 1.." +
                              std::to_string(N));
    }
    return index - 1;
  }

  std::array<T, N> items_{};
};
