#include "link/platform/ProcessAge.h"

#if defined(__linux__)
 #include <fstream>
 #include <sstream>
 #include <string>
 #include <time.h>
 #include <unistd.h>

namespace
{
// Field 22 of /proc/self/stat: the start time in clock ticks since boot. The name in
// field 2 may hold spaces and parentheses, so fields are counted after its last ')'.
bool startTicksSinceBoot (unsigned long long& ticks)
{
    std::ifstream stat ("/proc/self/stat");
    std::string line;
    if (! std::getline (stat, line))
        return false;
    const auto nameEnd = line.rfind (')');
    if (nameEnd == std::string::npos)
        return false;
    std::istringstream fields (line.substr (nameEnd + 1));
    std::string field;
    for (int number = 3; number < 22; ++number) // fields 3 to 21
        if (! (fields >> field))
            return false;
    return static_cast<bool> (fields >> ticks);
}
} // namespace

double millisecondsSinceProcessStart()
{
    unsigned long long ticks = 0;
    const auto ticksPerSecond = ::sysconf (_SC_CLK_TCK);
    timespec now {};
    if (startTicksSinceBoot (ticks) && ticksPerSecond > 0 && ::clock_gettime (CLOCK_BOOTTIME, &now) == 0)
    {
        const double nowMs = (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
        return nowMs - (double) ticks * 1000.0 / (double) ticksPerSecond;
    }
    return 0.0;
}
#else
 #include <chrono>

namespace
{
const auto programSetUp = std::chrono::steady_clock::now();
}

double millisecondsSinceProcessStart()
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - programSetUp).count();
}
#endif
