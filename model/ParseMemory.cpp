#include "model/ParseMemory.h"

#include <pugixml.hpp>

#include <cstdlib>

// Plain C++ and POSIX, no framework: the parse-only baseline of the benchmarks builds it too.
#if ! defined(_WIN32)
 #include <sys/mman.h>
 #include <unistd.h>

 #include <algorithm>
 #include <atomic>
 #include <cstdint>
 #include <mutex>
 #include <new>
 #include <utility>
 #include <vector>
#endif

namespace NsT4a
{
#if defined(_WIN32)
// The system's heap gives large freed blocks back on its own there.
void* allocateParseBlock (std::size_t size) { return std::malloc (size); }
void freeParseBlock (void* block) { std::free (block); }
bool parseInRegionsOfItsOwn() { return false; }
std::size_t parseRegionBytes() { return 0; }
std::size_t takeParseRegionPeak() { return 0; }
KeepParseRegions::KeepParseRegions() = default;
KeepParseRegions::~KeepParseRegions() = default;
#else
namespace
{
// The parser asks for its node pages (about 32 KB each) and for a few larger blocks. They
// are cut from regions of 4 MB, each unmapped as soon as the last block cut from it is
// freed: a dropped parse leaves nothing behind.
constexpr std::size_t regionBytes = std::size_t (4) << 20;
constexpr std::size_t blockAlignment = 16;
constexpr std::size_t hugePageBytes = std::size_t (2) << 20;

std::uintptr_t roundUp (std::uintptr_t n, std::uintptr_t to) { return (n + to - 1) / to * to; }

struct Region
{
    std::size_t size, used, live;
};

/** Stands before every block: the region it was cut from. */
struct alignas (blockAlignment) BlockHeader
{
    Region* region;
};

std::mutex regionsLock;
Region* current = nullptr; // the region blocks are cut from now
std::atomic<std::size_t> mappedBytes { 0 };
std::size_t peakBytes = 0;   // under the lock
int keepers = 0;             // KeepParseRegions alive
std::vector<Region*> spare;  // emptied regions kept for reuse while there are keepers
constexpr std::size_t maxSpare = 4;
constexpr std::size_t firstBlockOffset = (sizeof (Region) + blockAlignment - 1) / blockAlignment * blockAlignment;

Region* mapRegion (std::size_t bytes)
{
    // Mapped with room to spare, then cut to start on a huge page's boundary, so that the
    // whole region can be backed by huge pages where the system gives them.
    void* mapped = ::mmap (nullptr, bytes + hugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<char*> (mapped);
    auto* aligned = reinterpret_cast<char*> (roundUp (reinterpret_cast<std::uintptr_t> (start), hugePageBytes));
    if (aligned > start)
        ::munmap (start, (std::size_t) (aligned - start));
    if (const auto tail = (std::size_t) (start + bytes + hugePageBytes - (aligned + bytes)); tail > 0)
        ::munmap (aligned + bytes, tail);
   #ifdef MADV_HUGEPAGE
    ::madvise (aligned, bytes, MADV_HUGEPAGE);
   #endif
    mappedBytes += bytes;
    peakBytes = std::max (peakBytes, mappedBytes.load());
    return new (aligned) Region { bytes, firstBlockOffset, 0 };
}

void unmapRegion (Region* region)
{
    mappedBytes -= region->size;
    ::munmap (region, region->size);
}
} // namespace

void* allocateParseBlock (std::size_t size)
{
    const auto need = sizeof (BlockHeader) + roundUp (size, blockAlignment);
    const std::lock_guard<std::mutex> guard (regionsLock);
    if (current == nullptr || current->used + need > current->size)
    {
        Region* fresh = nullptr;
        if (! spare.empty() && firstBlockOffset + need <= regionBytes)
        {
            fresh = spare.back();
            spare.pop_back();
        }
        else
        {
            const auto pageSize = (std::size_t) ::sysconf (_SC_PAGESIZE);
            fresh = mapRegion (std::max (regionBytes, roundUp (firstBlockOffset + need, pageSize)));
        }
        if (fresh == nullptr)
            return nullptr;
        current = fresh; // the one before stays until its last block is freed
    }
    auto* header = reinterpret_cast<BlockHeader*> (reinterpret_cast<char*> (current) + current->used);
    header->region = current;
    current->used += need;
    ++current->live;
    return header + 1;
}

void freeParseBlock (void* block)
{
    if (block == nullptr)
        return;
    auto* region = (static_cast<BlockHeader*> (block) - 1)->region;
    const std::lock_guard<std::mutex> guard (regionsLock);
    if (--region->live == 0)
    {
        if (region == current)
            current = nullptr;
        if (keepers > 0 && region->size == regionBytes && spare.size() < maxSpare)
        {
            region->used = firstBlockOffset;
            spare.push_back (region);
        }
        else
        {
            unmapRegion (region);
        }
    }
}

KeepParseRegions::KeepParseRegions()
{
    const std::lock_guard<std::mutex> guard (regionsLock);
    ++keepers;
}

KeepParseRegions::~KeepParseRegions()
{
    const std::lock_guard<std::mutex> guard (regionsLock);
    if (--keepers > 0)
        return;
    for (auto* region : spare)
        unmapRegion (region);
    spare.clear();
}

bool parseInRegionsOfItsOwn()
{
    static const bool installed = []
    {
        pugi::set_memory_management_functions (allocateParseBlock, freeParseBlock);
        return true;
    }();
    return installed;
}

std::size_t parseRegionBytes() { return mappedBytes; }

std::size_t takeParseRegionPeak()
{
    const std::lock_guard<std::mutex> guard (regionsLock);
    return std::exchange (peakBytes, mappedBytes.load());
}
#endif
} // namespace NsT4a
