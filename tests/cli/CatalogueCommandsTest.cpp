// The CLI's firmware-list: the catalogue of a local server for a product, the newest
// entry, the comparison with a port name's version, the download and its failures.

#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

namespace
{
// Runs the command-line tool as a child process against a local HTTP server and checks its output,
// exit code and the file it leaves. The tests write a catalogue, and firmware images where needed,
// into the server's folder, then pass the server's root with --server. The fixture owns the folder
// and the server; its members are built in order, since the later ones are initialised from the
// earlier ones. Catalogue texts are put together from item elements, so a test can leave out a
// product or point to a file that was not served.
juce::String entry (int pid, const char* name, const char* version, const char* fw)
{
    return juce::String ("<item pid=\"") + juce::String (pid) + "\" name=\"" + name + "\" version=\"" + version + "\" fw=\"" + fw + "\"/>";
}

// Two T4-A entries, the newer second; two T4-B entries of one version (the first counts).
const juce::String familyCatalogue = "<list>" + entry (2055, "T4-A firmware", "1.00", "files/t4_a_v1.00.bin")
                                     + entry (2055, "T4-A firmware", "1.20", "files/t4_a_v1.20.bin")
                                     + entry (2056, "T4-B firmware", "1.30", "files/t4_b_v1.30.bin")
                                     + entry (2056, "T4-B firmware", "1.30", "files/t4_b_v1.30b.bin") + "</list>";

// Trims the end alone: the final line break then adds no empty line, and the two leading spaces of
// an unmarked entry stay for the comparison.
juce::StringArray linesOf (const juce::String& output)
{
    juce::StringArray lines;
    lines.addLines (output.trimEnd());
    return lines;
}

// The order of the members matters: served needs folder, server needs served, and root is asked of
// the running server. Destruction runs the other way, so the server goes before the folder it
// serves.
class CliFirmwareList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        T4A_SKIP_IF_NO_POSIX_CHILDREN();
        // A fatal failure in SetUp keeps the test body from running, so no test talks to a server
        // that did not start.
        ASSERT_TRUE (server.isRunning());
    }

    // Creates the parent folders first, as paths such as files/t4_a_v1.20.bin are nested. An
    // existing file is replaced, which lets one test serve several catalogues in turn under the
    // same name.
    void serve (const juce::String& path, const juce::String& content) const
    {
        served.getChildFile (path).getParentDirectory().createDirectory();
        served.getChildFile (path).replaceWithText (content);
    }

    // Takes the arguments by value and wraps them: the subcommand goes in front, the fixture's
    // server at the end. A test that needs another server must build its own argument list.
    t4atest::ProcessResult list (juce::StringArray args) const
    {
        args.insert (0, "firmware-list");
        args.addArray ({ "--server", root });
        return runTool ("t4a-rivo-cli", args);
    }

    t4atest::TempFolder folder;
    juce::File served = folder.file ("www");
    t4atest::LocalHttpServer server { served };
    juce::String root = server.getRoot();
};
} // namespace

TEST_F (CliFirmwareList, ListsTheProductsEntriesMarksTheNewestAndComparesWithThePortName)
{
    serve ("firmware.xml", familyCatalogue);
    const auto header = [this] (const char* product) { return juce::String ("Firmware for ") + product + " in " + root + "/firmware.xml:"; };
    const juce::StringArray t4a { "  T4-A firmware V1.00  files/t4_a_v1.00.bin", "* T4-A firmware V1.20  files/t4_a_v1.20.bin  (newest)" };
    // Both T4-B entries have version 1.30, so the mark stays on the first: an equal version does
    // not displace the entry already found.
    const juce::StringArray t4b { "* T4-B firmware V1.30  files/t4_b_v1.30.bin  (newest)", "  T4-B firmware V1.30  files/t4_b_v1.30b.bin" };

    struct Case
    {
        juce::StringArray args;
        juce::String header;
        juce::StringArray entries;
        juce::String verdict; // empty: no port name, no verdict
    };
    // No option and --pid 2055 expect the same list, so the T4-A is the default product. The id
    // 0x815 is 2069 in decimal, which the catalogue does not hold; its entries are found under
    // 2056. The port names cover a unit older than 1.20, one equal to it, which counts as not
    // newer, and one without a version.
    const std::vector<Case> cases {
        { {}, header ("T4-A (product id 2055)"), t4a, {} },
        { { "--pid", "2055" }, header ("T4-A (product id 2055)"), t4a, {} },
        { { "--pid", "0x815" }, header ("T4-B4 (product id 2069, listed under 2056)"), t4b, {} },
        { { "--port-name", "T4-A V1.05 1" }, header ("T4-A (product id 2055)"), t4a,
          "The unit \"T4-A V1.05 1\" runs version 1.05; the newest firmware (1.20) is newer." },
        { { "--port-name", "T4-A V1.20 2" }, header ("T4-A (product id 2055)"), t4a,
          "The unit \"T4-A V1.20 2\" runs version 1.20; the newest firmware (1.20) is not newer: Your device is up-to-date." },
        // A name without a version reads as 0: anything is newer.
        { { "--port-name", "T4-B3 1" }, header ("T4-B3 (product id 2068, listed under 2056)"), t4b,
          "The unit \"T4-B3 1\" runs version 0.00; the newest firmware (1.30) is newer." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto r = list (c.args);
        ASSERT_TRUE (r.finished);
        EXPECT_EQ (r.exitCode, 0) << r.output;
        auto expected = juce::StringArray (c.header);
        expected.addArray (c.entries);
        // The verdict is added just for the cases with a port name. As the whole output is
        // compared, a verdict printed without a port name would fail the test too.
        if (c.verdict.isNotEmpty())
            expected.add (c.verdict);
        EXPECT_EQ (linesOf (r.output), expected) << r.output;
    }
}

// The port name selects the product and the catalogue decides the file: 1.20 is newer than 1.00,
// so the second entry is fetched. The two images differ in content, so fetching the wrong one
// shows up in the file comparison.
TEST_F (CliFirmwareList, DownloadFetchesTheNewestEntryIntoTheFile)
{
    serve ("firmware.xml", familyCatalogue);
    serve ("files/t4_a_v1.00.bin", "old image");
    // Ten characters repeated 500 times make the 5000 bytes that the tool must report below.
    serve ("files/t4_a_v1.20.bin", juce::String::repeatedString ("new image ", 500));
    const auto out = folder.file ("out/fw.bin");

    const auto r = list ({ "--port-name", "T4-A V1.05 1", "--download", "-o", out.getFullPathName() });
    ASSERT_TRUE (r.finished);
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (out.loadFileAsString(), juce::String::repeatedString ("new image ", 500));
    EXPECT_TRUE (r.output.contains ("Downloaded " + root + "/files/t4_a_v1.20.bin (5000 bytes) to " + out.getFullPathName())) << r.output;
}

// Exit code 1 stands for a failure with the server, the catalogue or the download, and 2 for
// arguments the tool refuses. The cases share one output file, which must not exist after any of
// them.
TEST_F (CliFirmwareList, FailuresSayWhatFailedAndExitNonZero)
{
    const auto out = folder.file ("failed.bin");
    struct Case
    {
        const char* what;
        juce::String catalogue;
        juce::StringArray args;
        juce::String serverRoot;
        int exitCode;
        juce::String message;
    };
    // A root that nothing answers on, for the unreachable case; the other cases use the fixture's
    // running server.
    const auto closed = t4atest::LocalHttpServer::closedRoot();
    // These three catalogues hold a single T4-A entry and differ in its file path alone. The first
    // is also what the product 0x808 (2056) is looked up in, where it finds no match.
    const auto onlyA = "<list>" + entry (2055, "T4-A firmware", "1.20", "files/t4_a_v1.20.bin") + "</list>";
    const auto missing = "<list>" + entry (2055, "T4-A firmware", "1.20", "files/none.bin") + "</list>";
    const auto truncated = "<list>" + entry (2055, "T4-A firmware", "1.20", "truncated/files/t4_a_v1.20.bin") + "</list>";
    // Shared by the two cases in which the catalogue can be read but the file cannot be fetched;
    // their messages differ in the URL.
    const juce::StringArray download { "--download", "-o", out.getFullPathName() };
    const std::vector<Case> cases {
        { "server unreachable", onlyA, {}, closed, 1,
          "t4a-rivo-cli: The firmware server is currently unavailable.\n" + closed + "/firmware.xml: no answer (" + closed + "/firmware.xml)" },
        { "malformed catalogue", "<list><item pid=", {}, root, 1, "t4a-rivo-cli: Error connecting to server (" + root + "/firmware.xml)" },
        { "no entry for the product", onlyA, { "--pid", "0x808" }, root, 1,
          "t4a-rivo-cli: No firmware matches in the server, please try again manually! (" + root + "/firmware.xml)" },
        { "file missing on the server", missing, download, root, 1,
          "t4a-rivo-cli: Could not download firmware file (" + root + "/files/none.bin)" },
        { "download cut short", truncated, download, root, 1,
          "t4a-rivo-cli: Could not download firmware file (" + root + "/truncated/files/t4_a_v1.20.bin)" },
        { "port name of no product", onlyA, { "--port-name", "Synth X 1" }, root, 2,
          "t4a-rivo-cli: no product of the family is named by the port name \"Synth X 1\"" },
        { "not a product id", onlyA, { "--pid", "T4-A" }, root, 2, "t4a-rivo-cli: not a product id: T4-A" },
        { "download without a file", onlyA, { "--download" }, root, 2, "t4a-rivo-cli: --download needs -o FILE" },
        { "both product options", onlyA, { "--pid", "2055", "--port-name", "T4-A 1" }, root, 2,
          "t4a-rivo-cli: give either --pid or --port-name, not both" },
    };

    serve ("files/t4_a_v1.20.bin", "image");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Overwrites the catalogue of the case before, so the cases do not depend on each other's
        // content.
        serve ("firmware.xml", c.catalogue);
        auto args = juce::StringArray ("firmware-list");
        args.addArray (c.args);
        // Added here and not through list(), because the root varies by case and list() would add
        // the fixture's own.
        args.addArray ({ "--server", c.serverRoot });
        const auto r = runTool ("t4a-rivo-cli", args);
        ASSERT_TRUE (r.finished);
        EXPECT_EQ (r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE (r.output.contains (c.message)) << r.output;
        // The file is not deleted between cases, so one left behind would fail the later cases as
        // well; the first trace that fails names the culprit.
        EXPECT_FALSE (out.exists()); // nothing, not even part of a file, where the firmware was to go
    }
}

TEST (CliFirmwareListHelp, IsListedInHelp)
{
    const auto r = runTool ("t4a-rivo-cli", { "help" });
    ASSERT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("  firmware-list [--server URL] [--pid P | --port-name NAME] [--download -o FILE]")) << r.output;
}
