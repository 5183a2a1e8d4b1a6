// Restoring the settings file as the host does when it starts, from any stored
// state or any file content. Whatever the file holds, the host then has a complete, well-formed document
// and the DAW modes the editor keeps per slot are modes it knows (or none).

#include "FuzzSupport.h"

#include "link/Host.h"
#include "link/HostState.h"
#include "model/Indexes.h"
#include "model/Tags.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace NsT4a;
    resetHostState();
    static std::unique_ptr<Host> previous;
    if (previous != nullptr)
    {
        // A small document keeps the host's closing save cheap; the input replaces it below.
        previous->adoptMapping (juce::ValueTree (Tags::store));
        previous = nullptr;
    }

    if (size > 0)
    {
        // An odd first byte: the rest is the whole settings file as a crashed run may
        // leave it; else the rest is the stored state itself.
        Settings stored;
        const auto rest = std::string ((const char*) data + 1, size - 1);
        if ((data[0] & 1) != 0)
            t4afuzz::check (stored.getSettingsFile().replaceWithData (rest.data(), rest.size()), "the settings file could not be written");
        else
            t4afuzz::check (stored.storeDurably (Settings::stateKey.toString(), rest), "the settings file could not be written");
    }

    // The host restores the settings file as it is made, as at the program's start.
    previous = std::make_unique<Host>();
    const auto fault = t4afuzz::documentFault (previous->getCurrentMap());
    if (fault.isNotEmpty())
        std::fprintf (stderr, "%s\n", fault.toRawUTF8());
    t4afuzz::check (fault.isEmpty(), "the restored document is not complete and well-formed");

    for (const auto mode : g_daw_indexes)
        t4afuzz::check (inRange (mode, 0, numModes), "a slot's DAW mode is out of range after the restore");
    return 0;
}
