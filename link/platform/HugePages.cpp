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

bool& reserveKept()
{
    static bool kept = false;
    return kept;
}

// Grows the heap by the reserve and asks the kernel for huge pages for it. Another
// thread's block that happens to grow the heap meanwhile lands in the reserve too.
void reserveHugePages()
{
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
} // namespace

void useHugePagesForTheHeap()
{
    if (settingGivenToTheLibrary() || ! hugePagesOnRequest())
        return;

    // Blocks of any size from the heap (a block mapped on its own would get 4 KB pages), and
    // the heap not given back below the reserve (grown again, it would get them too).
    ::mallopt (M_MMAP_MAX, 0);
    ::mallopt (M_TRIM_THRESHOLD, INT_MAX);
    reserveHugePages();
    reserveKept() = true;
}

void giveBackFreedHeapMemory()
{
    // Every free page goes back, the heap's free top with the rest (pages once touched stay
    // with the process otherwise); then the reserve is made again.
    ::malloc_trim (0);
    if (reserveKept())
        reserveHugePages();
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
