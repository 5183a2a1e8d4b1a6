// The CLI's import command: encode -> import -> encode gives the same .syx for random
// documents of the master unit and of extenders; broken dumps are refused.

#include "link/MappingFile.h"
#include "link/SlotState.h"
#include "model/CtlMode.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/RandomDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

namespace
{
// The load result is not passed on: a file that cannot be read gives an empty block, so callers
// rely on encode having succeeded first.
juce::MemoryBlock contentsOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

/** encode --unit N -o FILE, expecting success. */
void encode (const juce::File& mapping, int unit, const juce::File& syx)
{
    // A failing ASSERT leaves just this helper, not the calling test, which then goes on with the
    // failure recorded.
    const auto r = runTool ("t4a-rivo-cli", { "encode", mapping.getFullPathName(), "--unit", juce::String (unit), "-o", syx.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
}
} // namespace

// Compares the two dumps and not the two documents, because a dump does not hold everything a
// document does; import itself lists what is "not in the dump:".
TEST (CliImport, EncodeImportEncodeGivesTheSameDump)
{
    t4atest::TempFolder folder;
    // A random document of the master unit and of the first extender, and one of a later
    // extender put back with --unit.
    const struct
    {
        int seed, unit;
        // Further arguments for import. The first two cases let it work out the unit from the
        // dump, while the dump of unit 5 is given its unit by hand.
        juce::StringArray extra;
    } cases[] { { 11, 1, {} }, { 12, 2, {} }, { 13, 5, { "--unit", "5" } } };

    for (const auto& c : cases)
    {
        // Each case starts from a fresh process-wide state, so a random document does not depend
        // on the cases before it.
        t4atest::resetProcessWideState();
        const auto mapping = folder.file ("random.rivo");
        ASSERT_TRUE (NsT4a::writeMappingFile (t4atest::randomDocument (c.seed, c.unit).getState(), mapping).wasOk());

        const auto first = folder.file ("first.syx"), imported = folder.file ("imported.rivo"), second = folder.file ("second.syx");
        // The files keep the same names in every round, so each case overwrites those of the one
        // before.
        encode (mapping, c.unit, first);

        juce::StringArray args { "import", first.getFullPathName(), "-o", imported.getFullPathName() };
        args.addArray (c.extra);
        const auto r = runTool ("t4a-rivo-cli", args);
        ASSERT_EQ (r.exitCode, 0) << r.output;
        EXPECT_TRUE (r.output.contains ("digests match")) << r.output;
        EXPECT_TRUE (r.output.contains ("not in the dump:")) << r.output;

        // Encoding the imported document for the same unit must give back the first dump byte for
        // byte; anything import lost or changed within the dump's content shows up here.
        encode (imported, c.unit, second);
        EXPECT_TRUE (contentsOf (first) == contentsOf (second)) << "seed " << c.seed << " unit " << c.unit;
    }
    t4atest::resetProcessWideState();
}

TEST (CliImport, IntoADocumentKeepsWhatTheDumpDoesNotHold)
{
    t4atest::TempFolder folder;
    t4atest::resetProcessWideState();
    auto base = t4atest::defaultDocumentCopy();
    // setSlotDaw counts slots from 0, while CtlStore::getSlot counts from 1: index 0 here is the
    // slot read back as getSlot (1, 1) below.
    NsT4a::setSlotDaw (base.getState(), 0, NsT4a::CtlMode::logic, nullptr);
    base.getControlOfSlot (1, 1, 1).setProperty (Tags::name, "Kept", nullptr);
    const auto baseFile = folder.file ("base.rivo");
    ASSERT_TRUE (NsT4a::writeMappingFile (base.getState(), baseFile).wasOk());

    // A dump of slot 2 only (the master unit's slot 1 has no DAW in that document).
    auto other = t4atest::defaultDocumentCopy();
    // Index 1 is slot 2. With slot 1 left without a DAW, the dump has nothing for it, so import
    // must take that slot from the --into document.
    NsT4a::setSlotDaw (other.getState(), 1, NsT4a::CtlMode::reaper, nullptr);
    const auto otherFile = folder.file ("other.rivo"), syx = folder.file ("slot2.syx"), out = folder.file ("out.rivo");
    ASSERT_TRUE (NsT4a::writeMappingFile (other.getState(), otherFile).wasOk());
    t4atest::resetProcessWideState();
    encode (otherFile, 1, syx);

    const auto r = runTool ("t4a-rivo-cli", { "import", syx.getFullPathName(), "--into", baseFile.getFullPathName(), "-o", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;

    juce::ValueTree result;
    ASSERT_TRUE (NsT4a::readMappingFile (out, result).wasOk());
    // The store only wraps the loaded tree to reach slots and controls by number. Slot 1 must
    // still be logic with its renamed control, both from the base file, and slot 2 must be reaper
    // from the dump.
    const NsT4a::CtlStore store (result);
    EXPECT_EQ ((int) store.getSlot (1, 1).getProperty (Tags::current), NsT4a::CtlMode::logic);
    EXPECT_EQ ((int) store.getSlot (2, 1).getProperty (Tags::current), NsT4a::CtlMode::reaper);
    // The dump was made for unit 1, yet unit 4 must show the new mode as well, because a slot runs
    // the same mode on all units.
    EXPECT_EQ ((int) store.getSlot (2, 4).getProperty (Tags::current), NsT4a::CtlMode::reaper);
    EXPECT_EQ (store.getControlOfSlot (1, 1, 1).getProperty (Tags::name).toString(), "Kept");
    t4atest::resetProcessWideState();
}

TEST (CliImport, BrokenDumpsAndWrongUnitsAreRefused)
{
    t4atest::TempFolder folder;
    t4atest::resetProcessWideState();
    auto store = t4atest::defaultDocumentCopy();
    NsT4a::setSlotDaw (store.getState(), 0, NsT4a::CtlMode::cubase, nullptr);
    const auto mapping = folder.file ("map.rivo"), good = folder.file ("good.syx");
    ASSERT_TRUE (NsT4a::writeMappingFile (store.getState(), mapping).wasOk());
    t4atest::resetProcessWideState();
    encode (mapping, 1, good);
    const auto bytes = contentsOf (good);

    // Writes a damaged copy of the good dump under the given name. The damage works on a copy, so
    // every case starts from the same intact bytes.
    const auto variant = [&folder, &bytes] (const char* name, const std::function<void (juce::MemoryBlock&)>& damage) {
        auto copy = bytes;
        damage (copy);
        const auto file = folder.file (name);
        if (copy.isEmpty())
            file.create(); // replaceWithData would remove the file
        else
            file.replaceWithData (copy.getData(), copy.getSize());
        return file;
    };

    // The cut of 100 bytes removes the 16-byte digest message and the last 84 bytes of the text
    // part before it, which is left without its F7. The flipped bit is in the fourth message at
    // offset 20, past the 9 header bytes and inside the second record. It leaves the framing
    // intact and the byte below 80, so only the digest can reveal it. The unit 2 case uses the
    // undamaged dump: there the argument is what is wrong.
    const struct
    {
        juce::File dump;
        juce::StringArray extra;
        const char* says;
    } cases[] {
        { variant ("empty.syx", [] (juce::MemoryBlock& b) { b.setSize (0); }), {}, "the file is empty" },
        { variant ("cut.syx", [] (juce::MemoryBlock& b) { b.setSize (b.getSize() - 100); }), {}, "truncated" },
        { variant ("foreign.syx", [] (juce::MemoryBlock& b) { b[1] = 0x43; }), {}, "not a T4 mapping message" },
        { variant ("flipped.syx", [] (juce::MemoryBlock& b) { b[3 * 234 + 20] = (char) (b[3 * 234 + 20] ^ 0x02); }), {},
          "digest mismatch in slot 1 (Cubase)" },
        { good, { "--unit", "2" }, "--unit: the dump is for the T4-A (unit 1)" },
        { folder.file ("missing.syx"), {}, "no such file" },
    };

    // One output path serves all cases, so a file left by any refused import would be caught by
    // the check in the loop.
    const auto out = folder.file ("out.rivo");
    for (const auto& c : cases)
    {
        juce::StringArray args { "import", c.dump.getFullPathName(), "-o", out.getFullPathName() };
        args.addArray (c.extra);
        const auto r = runTool ("t4a-rivo-cli", args);
        EXPECT_NE (r.exitCode, 0) << c.says;
        EXPECT_TRUE (r.output.contains (c.says)) << r.output;
        EXPECT_FALSE (out.exists()) << c.says;
    }

    const auto help = runTool ("t4a-rivo-cli", { "help" });
    EXPECT_TRUE (help.output.contains ("import DUMP.syx -o DOC [--into DOC] [--unit N]")) << help.output;
}
