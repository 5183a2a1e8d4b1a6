#include "link/platform/HugePages.h"

#include <cstdlib> // on glibc, also what says its version

#if defined(__linux__) && defined(__GLIBC__)
 #include <malloc.h>
 #include <sys/mman.h>
 #include <unistd.h>

 #include <climits>
 #include <cstdint>
 #include <cstring>
 #include <fstream>
 #include <string>

namespace
{
// "always" gives huge pages without asking and "never" refuses them: only in the
// "madvise" mode does asking make a difference.
bool hugePagesOnRequest()
{
    std::ifstream modes ("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline (modes, line) && line.find ("[madvise]") != std::string::npos;
}

bool settingGivenToTheLibrary()
{
    const char* tunables = std::getenv ("GLIBC_TUNABLES");
    return tunables != nullptr && std::strstr (tunables, "glibc.malloc.hugetlb") != nullptr;
}

// Address space only: a page of it is taken when first touched. A few full documents fit.
constexpr int reserveBytes = 1 << 30;
constexpr std::uintptr_t hugePageBytes = std::uintptr_t { 2 } << 20;
constexpr int glibcDefaultTopPad = 128 * 1024;
} // namespace

void useHugePagesForTheHeap()
{
    if (settingGivenToTheLibrary() || ! hugePagesOnRequest())
        return;

    // Blocks of any size from the heap (a block mapped on its own would get 4 KB pages), and
    // the heap not given back below the reserve (grown again, it would get them too).
    ::mallopt (M_MMAP_MAX, 0);
    ::mallopt (M_TRIM_THRESHOLD, INT_MAX);

    // One block more than the heap has free makes it grow by the reserve besides.
    const auto before = reinterpret_cast<std::uintptr_t> (::sbrk (0));
    ::mallopt (M_TOP_PAD, reserveBytes);
    void* volatile probe = std::malloc (size_t { 4 } << 20); // volatile: kept by the compiler
    std::free (probe);
    ::mallopt (M_TOP_PAD, glibcDefaultTopPad);
    const auto after = reinterpret_cast<std::uintptr_t> (::sbrk (0));

    const auto from = (before + hugePageBytes - 1) & ~(hugePageBytes - 1);
    if (after > from)
        ::madvise (reinterpret_cast<void*> (from), after - from, MADV_HUGEPAGE);
}

void giveBackFreedHeapMemory()
{
    // Free blocks' whole pages go back; the free top of the heap stays, as its reserve.
    ::malloc_trim (INT_MAX);
}

void shareOneHeapBetweenThreads()
{
    ::mallopt (M_ARENA_MAX, 1);
}
#else
void useHugePagesForTheHeap() {}
void giveBackFreedHeapMemory() {}
void shareOneHeapBetweenThreads() {}
#endif
