// The firmware catalogue as the server sends it, and the version rules applied
// to it. A catalogue that is refused before it is read leaves the tree as it was;
// one that is read keeps only the product's entries; the newest entry is the first
// with the highest version, and "newer than the unit" agrees with the versions read.

#include "FuzzSupport.h"

#include "firmware/FirmwareCatalogue.h"
#include "model/UnitModels.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace vexa;
    using t4afuzz::check;
    if (size < 2)
        return 0;

    // The first byte picks the product, the first line names the unit's port, the rest is the catalogue.
    const int pid = MyConf::pids[(size_t) (data[0] % MyConf::numModels)];
    const auto text = t4afuzz::textOf (data + 1, size - 1);
    const auto portName = text.upToFirstOccurrenceOf ("\n", false, false);
    const auto catalogue = text.fromFirstOccurrenceOf ("\n", false, false);

    juce::ValueTree tree (CatalogueTags::firmwares);
    tree.setProperty ("marker", 1, nullptr);
    const auto result = parseFirmwareCatalogue (catalogue, pid, tree);

    const auto error = result.getErrorMessage();
    if (result.failed() && error != CatalogueText::noMatch)
    {
        check (error == CatalogueText::noConnection || error == CatalogueText::unreadable, "a refusal with an unknown text");
        check (tree.hasType (CatalogueTags::firmwares) && (int) tree.getProperty ("marker") == 1 && tree.getNumChildren() == 0,
               "a refused catalogue changed the tree");
        return 0;
    }

    check (result.wasOk() == (tree.getNumChildren() > 0), "success does not match the entries kept");
    for (const auto& entry : tree)
        check ((int) entry.getProperty (CatalogueTags::pid) == pid, "an entry of another product was kept");

    const auto newest = getFirstMaxVerIndex (tree);
    check ((newest == -1) == (tree.getNumChildren() == 0), "no newest entry in a catalogue with entries");
    if (newest >= 0)
    {
        const auto best = getNameStringVersionFloat (tree.getChild (newest).getProperty (CatalogueTags::version).toString());
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto version = getNameStringVersionFloat (tree.getChild (i).getProperty (CatalogueTags::version).toString());
            if (std::isnan (version))
                continue; // a version that is no number is never the newest
            check (! (version > best) && (i >= newest || version < best), "the newest entry is not the first with the highest version");
        }
        check (getFirstMaxVerFwNameFromVtree (tree) == tree.getChild (newest).getProperty (CatalogueTags::fw).toString(),
               "the newest file is not the newest entry's");
        check (! getDownloadUrl (tree, newest).isEmpty(), "no download address for the newest entry");
    }
    check (getDownloadUrl (tree, tree.getNumChildren()).isEmpty(), "an address for an entry past the end");

    const auto unitVersion = getNameStringVersionFloat (portName);
    const auto newestVersion = getNameStringVersionFloat (getFirstMaxVerFwNameFromVtree (tree));
    check (newestIsNewerThan (tree, portName) == (tree.getNumChildren() > 0 && unitVersion < newestVersion),
           "newer-than disagrees with the versions read");
    return 0;
}
