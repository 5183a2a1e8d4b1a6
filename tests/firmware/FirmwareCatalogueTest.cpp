// The firmware catalogue, the version rules and the download, against a local
// HTTP server that each test starts on a free port.

#include "firmware/Bootloader.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/product/Product.h"
#include "firmware/platform/SleepMs.h"
#include "support/TestProcess.h"
#include "support/LocalHttpServer.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace vexa;

namespace
{
// Tests the way from a catalogue on a server to a firmware file on disk.
// Product::fetchAvailableFirmwares reads firmware.xml under the current server root and leaves the
// entries of one product in a tree; an entry of that tree gives a download URL, and the URL gives
// the target file in the cache folder. The fixture serves files from its own folder, and points
// the server root and the cache root, both program-wide, at test locations. The version tests need
// no server. This catalogue mixes products and has two entries for 2055, so that both filtering
// and order can be seen.
const char* const catalogueXml = R"(<?xml version="1.0"?>
<list>
  <item pid="2055" name="T4-A firmware" version="1.05" fw="files/t4_a_v1.05.bin"/>
  <item pid="2056" name="T4-B firmware" version="1.02" fw="files/t4_b_v1.02.bin"/>
  <item pid="2055" name="T4-A firmware" version="1.10" fw="files/t4_a_v1.10.bin" notes="kept"/>
  <item pid="2001" name="Other" version="3.00" fw="files/other.bin"/>
</list>)";

// A failed assertion in SetUp skips the test body but not TearDown, so TearDown does nothing that
// relies on SetUp having finished.
class FirmwareCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        T4A_SKIP_IF_NO_POSIX_CHILDREN();
        t4atest::resetProcessWideState();
        setCacheRootForTesting (folder.file ("cache"));
        served.createDirectory();
        ASSERT_TRUE (server.isRunning());
        FirmwareServer::setRoot (server.getRoot());
    }

    void TearDown() override
    {
        FirmwareServer::setRoot ({});
        setCacheRootForTesting ({});
        t4atest::resetProcessWideState();
    }

    void serve (const juce::String& path, const juce::String& text) const
    {
        // Catalogue paths such as files/x.bin have a folder part, which must exist before the file
        // can be written.
        served.getChildFile (path).getParentDirectory().createDirectory();
        served.getChildFile (path).replaceWithText (text);
    }

    juce::MemoryBlock serveImage (const juce::String& path, size_t size) const
    {
        juce::MemoryBlock image (size);
        // The odd step of 37 gives 256 different bytes in a row (11, 48, 85, ...), so lost or
        // repeated bytes show up when a download is compared.
        for (size_t i = 0; i < size; ++i)
            static_cast<char*> (image.getData())[i] = (char) ((i * 37 + 11) & 0xFF);
        served.getChildFile (path).getParentDirectory().createDirectory();
        served.getChildFile (path).replaceWithData (image.getData(), image.getSize());
        return image;
    }

    // The order of these three members matters: served is a path inside folder, and server is
    // built from served. They are destroyed in reverse, so the server goes before the folder it
    // serves.
    t4atest::TempFolder folder;
    juce::File served = folder.file ("www");
    t4atest::LocalHttpServer server { served };
};
} // namespace

TEST (FirmwareVersions, VersionNumberOfANameOrFile)
{
    struct Case { const char* text; float version; };
    // One digit before the first dot and up to three after it are read: "V12.345678" gives 2.345,
    // and "v2.10.bin" gives 2.1 because reading stops at the second dot. A text with no dot, or
    // with no digit before it, gives 0.
    for (const auto& c : std::vector<Case> { { "T4-A V1.05", 1.05f }, { "t4_a_v2.10.bin", 2.1f }, { "T4-A 1", 0.0f },
                                             { ".5 first", 0.0f }, { "v3.", 3.0f }, { "T4-B1 V12.345678", 2.345f } })
        EXPECT_FLOAT_EQ (getNameStringVersionFloat (c.text), c.version) << c.text;
}

TEST (FirmwareVersions, NewestEntryIsTheFirstWithTheHighestVersion)
{
    juce::ValueTree tree ("list");
    EXPECT_EQ (getFirstMaxVerFwNameFromVtree (tree), "");

    for (const auto& [version, fw] : std::vector<std::pair<const char*, const char*>> {
             { "1.05", "a.bin" }, { "1.10", "b.bin" }, { "1.1", "c.bin" }, { "0.99", "d.bin" } })
        tree.appendChild (juce::ValueTree ("item", { { "version", version }, { "fw", fw } }), nullptr);
    // "1.10" and "1.1" are the same number, so b.bin wins over c.bin by coming first.
    EXPECT_EQ (getFirstMaxVerFwNameFromVtree (tree), "b.bin");

    // Versions below zero or no number at all still make an entry the newest when there is no other.
    for (const auto* version : { "-2.00", "nan", "-0.5" })
    {
        juce::ValueTree single ("list");
        single.appendChild (juce::ValueTree ("item", { { "version", version }, { "fw", "only.bin" } }), nullptr);
        EXPECT_EQ (getFirstMaxVerIndex (single), 0) << version;
        EXPECT_EQ (getFirstMaxVerFwNameFromVtree (single), "only.bin") << version;
    }
    EXPECT_EQ (firmwareEntryText (juce::ValueTree ("item", { { "name", "T4-A firmware" }, { "version", "1.05" } })),
               "T4-A firmware V1.05");
}

TEST_F (FirmwareCatalogue, KeepsOnlyTheEntriesOfTheQueriedProductInTheirOrder)
{
    serve ("firmware.xml", catalogueXml);

    juce::ValueTree tree ("firmwares");
    ASSERT_TRUE (Product::fetchAvailableFirmwares (2055, tree).wasOk());
    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getChild (0)["fw"].toString(), "files/t4_a_v1.05.bin");
    EXPECT_EQ (tree.getChild (1)["notes"].toString(), "kept");
    // The index counts within the filtered tree: 1 is the third entry of the catalogue but the
    // second for 2055. An index past the end gives an empty URL.
    EXPECT_EQ (getDownloadUrl (tree, 1).toString (false), server.getRoot() + "/files/t4_a_v1.10.bin");
    EXPECT_TRUE (getDownloadUrl (tree, 2).isEmpty());

    juce::ValueTree extender ("firmwares");
    ASSERT_TRUE (Product::fetchAvailableFirmwares (2056, extender).wasOk());
    EXPECT_EQ (extender.getNumChildren(), 1);
}

TEST_F (FirmwareCatalogue, EveryFailureHasItsText)
{
    // treeKept tells whether the caller's tree is still the one passed in. It is replaced just in
    // the no-match case, where the catalogue was read but its filtered list came out empty; the
    // type name, "firmwares" or "list", shows which tree it is.
    struct Case { const char* what; juce::String root; juce::String xml; int pid; juce::String text; bool treeKept; };
    // Fetched once, because the same address serves as the root and appears in the expected text.
    const auto closed = t4atest::LocalHttpServer::closedRoot();
    const auto nested = juce::String::repeatedString ("<a>", 50000) + juce::String::repeatedString ("</a>", 50000);
    const std::vector<Case> cases {
        { "unknown product", server.getRoot(), catalogueXml, 2000, CatalogueText::unknownProduct, true },
        { "nothing listens", closed, catalogueXml, 2055, CatalogueText::unavailable + juce::String ("\n") + closed + "/firmware.xml: no answer", true },
        { "no catalogue (404)", server.getRoot() + "/missing", catalogueXml, 2055,
          CatalogueText::unavailable + juce::String ("\n") + server.getRoot() + "/missing/firmware.xml: HTTP status 404", true },
        { "malformed XML", server.getRoot(), "<list><item pid=\"2055\"", 2055, CatalogueText::noConnection, true },
        { "no entry for the product", server.getRoot(), catalogueXml, 2067, CatalogueText::noMatch, false },
        // The framework's parser would never end on this one.
        { "a processing instruction among the entries", server.getRoot(),
          "<?xml version=\"1.0\"?><list><item pid=\"2055\" version=\"1.0\" fw=\"a.bin\"/>\n<?x?>\nw</list>", 2055,
          CatalogueText::unreadable, true },
        // Read without recursion: this answer must not exhaust the stack.
        { "50,000 nested elements", server.getRoot(), "<list>" + nested + "</list>", 2055, CatalogueText::noConnection, true },
    };

    for (const auto& c : cases)
    {
        serve ("firmware.xml", c.xml);
        // Set again for each case, since some roots point to a closed port or to a missing folder.
        FirmwareServer::setRoot (c.root);
        juce::ValueTree tree ("firmwares");
        const auto result = Product::fetchAvailableFirmwares (c.pid, tree);
        EXPECT_EQ (result.getErrorMessage(), c.text) << c.what;
        EXPECT_EQ (tree.getType().toString(), c.treeKept ? "firmwares" : "list") << c.what;
        EXPECT_EQ (tree.getNumChildren(), 0) << c.what;
    }
}

TEST_F (FirmwareCatalogue, DownloadPlacesExactlyTheServedBytes)
{
    const auto image = serveImage ("files/t4_a_v1.10.bin", 70000);
    const juce::URL url (server.getRoot() + "/files/t4_a_v1.10.bin");
    const auto target = downloadTargetFor (url);
    // The target keeps just the last part of the URL's path, so the "files" folder does not
    // reappear in the cache.
    EXPECT_EQ (target, folder.file ("cache/t4_a_v1.10.bin"));

    ASSERT_TRUE (downloadFirmwareFile (url, target).wasOk());
    juce::MemoryBlock got;
    ASSERT_TRUE (target.loadFileAsData (got));
    EXPECT_EQ (got, image);
    // One file in the folder means that no partial or temporary file stays beside the finished
    // one.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (FirmwareCatalogue, FailedDownloadsLeaveNoFileWhereTheTargetGoes)
{
    serveImage ("files/t4_a_v1.10.bin", 70000);
    struct Case { const char* what; juce::String url; };
    for (const auto& c : std::vector<Case> {
             { "404", server.getRoot() + "/files/none.bin" },
             { "truncated", server.getRoot() + "/truncated/files/t4_a_v1.10.bin" },
             { "nothing listens", t4atest::LocalHttpServer::closedRoot() + "/files/t4_a_v1.10.bin" } })
    {
        // All cases share this target, and each must leave the folder empty, so a file left by one
        // would also fail the next. An answer cut short counts as a failure like the others, with
        // the same text.
        const auto target = folder.file ("cache/t4_a_v1.10.bin");
        const auto result = downloadFirmwareFile (juce::URL (c.url), target, 2, 10);
        EXPECT_EQ (result.getErrorMessage(), CatalogueText::downloadFailed) << c.what;
        EXPECT_FALSE (target.exists()) << c.what;
        EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 0) << c.what;
    }
}

TEST_F (FirmwareCatalogue, OnlyAPlainFileNameFromTheCatalogueNamesTheTarget)
{
    EXPECT_EQ (downloadTargetFor (juce::URL ("http://h/a/../t4_a_v1.bin")).getParentDirectory(), folder.file ("cache"));
    // A URL that ends in a slash has no file name, so there is no target. The last check shows
    // that passing such an empty target on to the download is reported as a failure.
    EXPECT_EQ (downloadTargetFor (juce::URL ("http://h/files/")), juce::File());
    EXPECT_EQ (downloadTargetFor (juce::URL()), juce::File());
    EXPECT_FALSE (downloadFirmwareFile (juce::URL ("http://h/x.bin"), juce::File()).wasOk());
}
