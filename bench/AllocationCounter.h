#pragma once
// Bytes currently allocated through operator new in the benchmark process, for
// reporting how much memory a structure takes.

#include <cstddef>

namespace bench
{
/** Live bytes (glibc only; 0 elsewhere). */
std::size_t liveHeapBytes() noexcept;
} // namespace bench
