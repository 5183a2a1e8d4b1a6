// Loading a mapping file the way the editor does (read, repair, adopt). A file
// that loads leaves a complete, well-formed document in the host; a refused
// file leaves the host's document exactly as it was.

#include "FuzzSupport.h"

#include "link/Host.h"
#include "model/Tags.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto* host = NsT4a::Host::getInstance();
    const auto file = t4afuzz::runFolder().getChildFile ("input.rivo");
    file.replaceWithData (data, size);

    const auto before = host->getCurrentMap();
    const auto beforeCopy = before.createCopy();

    NsT4a::RepairReport repairs;
    const auto result = host->openFile (file, repairs);
    const auto after = host->getCurrentMap();

    if (result.failed())
    {
        t4afuzz::check (after == before, "a refused file replaced the document");
        t4afuzz::check (after.isEquivalentTo (beforeCopy), "a refused file changed the document");
        t4afuzz::check (result.getErrorMessage().isNotEmpty(), "a refusal without a text");
        return 0;
    }

    const auto fault = t4afuzz::documentFault (after);
    if (fault.isNotEmpty())
        std::fprintf (stderr, "%s\n", fault.toRawUTF8());
    t4afuzz::check (fault.isEmpty(), "a loaded document is not complete and well-formed");
    t4afuzz::check (after.getProperty (Tags::current) == before.getProperty (Tags::current), "the selected unit changed");

    // A small live document keeps the copy above cheap for the next input.
    host->adoptMapping (juce::ValueTree (Tags::store, { { Tags::current, 1 } }));
    return 0;
}
