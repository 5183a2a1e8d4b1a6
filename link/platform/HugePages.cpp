#include "link/platform/HugePages.h"

#include <cstdlib> // on glibc, also what says its version

#if defined(__linux__) && defined(__GLIBC__)
 #define T4A_GLIBC_HUGE_PAGES __GLIBC_PREREQ (2, 35)
#else
 #define T4A_GLIBC_HUGE_PAGES 0
#endif

#if T4A_GLIBC_HUGE_PAGES
 #include <malloc.h>
 #include <fstream>
 #include <string>
 #include <unistd.h>

namespace
{
constexpr const char* tunablesName = "GLIBC_TUNABLES";
constexpr const char* hugePagesTunable = "glibc.malloc.hugetlb";

// "always" gives huge pages without asking and "never" refuses them: only in the
// "madvise" mode does asking make a difference.
bool hugePagesOnRequest()
{
    std::ifstream modes ("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline (modes, line) && line.find ("[madvise]") != std::string::npos;
}
} // namespace

void useHugePagesForTheHeap (char** argv)
{
    const char* before = std::getenv (tunablesName);
    const std::string tunables = before != nullptr ? before : "";
    if (tunables.find (hugePagesTunable) != std::string::npos || ! hugePagesOnRequest())
        return;

    const auto withHugePages = (tunables.empty() ? "" : tunables + ":") + hugePagesTunable + "=1";
    if (::setenv (tunablesName, withHugePages.c_str(), 1) != 0)
        return;
    ::execv ("/proc/self/exe", argv);

    // Not restarted: go on as before, and pass nothing new to child processes.
    if (before != nullptr)
        ::setenv (tunablesName, tunables.c_str(), 1);
    else
        ::unsetenv (tunablesName);
}

void shareOneHeapBetweenThreads()
{
    ::mallopt (M_ARENA_MAX, 1);
}
#else
void useHugePagesForTheHeap (char**) {}
void shareOneHeapBetweenThreads() {}
#endif
