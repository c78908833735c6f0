// The last six decimal digits of an FNV-1a hash of a surface's bytes, to
// compare the frames of two paints (a bench's counter "hash").
#pragma once

#include <cstddef>
#include <cstdint>

inline double FrameHash(const unsigned char* bytes, std::size_t size) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return static_cast<double>(hash % 1000000);
}
