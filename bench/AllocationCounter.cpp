/*
 * Replaces the global new and delete under glibc to keep a running total of live heap bytes;
 * elsewhere the total reads 0. Direct malloc calls are not counted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
 #include <malloc.h>

namespace
{
std::atomic<std::size_t> live { 0 };

void* allocate (std::size_t size)
{
    // malloc may return null for size 0, which would look like a failure, so one byte is
    // requested.
    if (void* p = std::malloc (size == 0 ? 1 : size))
    {
        live.fetch_add (malloc_usable_size (p), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    if (p == nullptr)
        return;
    // The size must be read before the block is freed.
    live.fetch_sub (malloc_usable_size (p), std::memory_order_relaxed);
    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }

std::size_t bench::liveHeapBytes() noexcept { return live.load (std::memory_order_relaxed); }
#else
std::size_t bench::liveHeapBytes() noexcept { return 0; }
#endif
