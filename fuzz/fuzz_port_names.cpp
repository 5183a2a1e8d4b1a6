// Port-name recognition and port numbers over any list of port names (one name
// a line). Each name is of a known unit or of none, its port number is one a name
// can carry, and the choices made from a list pick names from that list that
// agree with the numbers read from them.

#include "FuzzSupport.h"

#include "firmware/product/Product.h"
#include "link/protocol/PortNumbers.h"
#include "model/Indexes.h"

#include <algorithm>
#include <cstdio>

// Runs the same list of names under both naming schemes. The expected answers come from a plain
// scan written here, so the choosing functions are compared with a second calculation and not with
// themselves. A list without names skips the per-name checks but still runs the ones that choose
// from a list.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace vexa;
    using t4afuzz::check;
    const auto names = juce::StringArray::fromLines (t4afuzz::textOf (data, size));

    for (const auto naming : { PortNaming::windows, PortNaming::otherSystems })
    {
        for (const auto& name : names)
        {
            const auto pid = (int) Product::pidFromDeviceName (name);
            check (pid == Product::unknown || std::find (MyConf::pids.begin(), MyConf::pids.end(), pid) != MyConf::pids.end(),
                   "a name was recognised as a product this build does not know");
            // A name whose letters do not survive upper-casing and then lower-casing is exempt,
            // because its capitals spell a different name.
            check ((int) Product::pidFromDeviceName (name) == (int) Product::pidFromDeviceName (name.toUpperCase())
                       || name.toUpperCase().toLowerCase() != name.toLowerCase(),
                   "recognition depends on case");
            check (NsT4a::inRange (getPortNumOfDevc (name, naming), -1, 9), "a port number no name can carry");
            // The answer is dropped; the call is here so that a name which crashes it ends the
            // run.
            NsT4a::isAutoTransferPortP (name, naming);
        }

        for (const auto pid : MyConf::pids)
        {
            // The flag is separate from the number because a listed unit's name may itself give
            // -1. Numbers -1, 2 and 0 leave 2 here; a product that is not listed leaves -1, which
            // findMaxPortNumOfTarget must return as well.
            int expected = -1;
            bool listed = false;
            for (const auto& name : names)
                if (Product::pidFromDeviceName (name) == pid)
                {
                    expected = juce::jmax (expected, getPortNumOfDevc (name, naming));
                    listed = true;
                }
            check (findMaxPortNumOfTarget (names, pid, naming) == expected, "the highest port number is not the highest one listed");

            for (const bool fallback : { false, true })
            {
                // For a listed unit the fallback setting must make no difference. For an unlisted
                // one an empty choice always passes, while a name passes only with the fallback on
                // and when it matches the wildcard, ignoring case.
                const auto chosen = getFirstTarWithMaxPortNum (names, pid, fallback, naming);
                if (listed)
                    check (names.contains (chosen) && Product::pidFromDeviceName (chosen) == pid
                               && getPortNumOfDevc (chosen, naming) == expected,
                           "the chosen port is not the unit's port with the highest number");
                else if (chosen.isNotEmpty())
                {
                    // Printed before the check below, which stops the run with a fixed text that
                    // cannot say which product or name was involved.
                    if (! fallback || ! names.contains (chosen) || ! chosen.matchesWildcard (vexaMidiPattern, true))
                        std::fprintf (stderr, "product %d, fallback %d: chose \"%s\"\n", pid, (int) fallback, chosen.toRawUTF8());
                    check (fallback && names.contains (chosen) && chosen.matchesWildcard (vexaMidiPattern, true),
                           "a port was chosen for a unit that is not listed");
                }
            }
        }

        // Product and port come from two separate calls, so they are held to each other: both
        // present or both absent, and the port must be a name from this list.
        const auto listening = NsT4a::listeningPid (names, naming);
        const auto port = NsT4a::listeningPortName (names, naming);
        check ((listening == -1) == port.isEmpty(), "a listening product without a port, or a port without one");
        if (listening != -1)
            check (names.contains (port) && Product::pidFromDeviceName (port) == listening, "the listening port is not of the listening product");
    }
    return 0;
}
