// The CLI's flash command against the fake bootloader tool.

#include "support/FakeBlhost.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

TEST (CliFlash, WritesVerifiesAndReportsEachStep)
{
    // The fake tool has to be started as a child process, so the test is skipped on platforms that
    // cannot do that.
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    t4atest::TempFolder folder;
    // The tool keeps its working copies under the home folder: a home of this test's own,
    // so no other run shares (or leaves behind) those files.
    ASSERT_TRUE (folder.file ("home").createDirectory());
    // Child processes inherit the variable. The object is named so that it lives to the end of the
    // test and covers all the runs below.
    const t4atest::ScopedEnvironmentVariable home ("HOME", folder.file ("home").getFullPathName());
    t4atest::FakeBlhost tool (folder.file ("tool"));
    const auto image = folder.file ("t4a.bin");
    juce::MemoryBlock bytes;
    // The pattern repeats every 251 bytes, which does not line up with power-of-two blocks: byte
    // 256 holds 5, not 0. A block written to the wrong place would therefore differ in the
    // comparison.
    for (int i = 0; i < 5000; ++i)
        bytes.append (std::array<char, 1> { (char) (i % 251) }.data(), 1);
    image.replaceWithData (bytes.getData(), bytes.getSize());

    auto r = runTool ("t4a-rivo-cli", { "flash", image.getFullPathName(), "--tool", tool.getPath() }, 60000);
    // Asserted first, because the exit code and output mean nothing if the process did not end by
    // itself.
    ASSERT_TRUE (r.finished);
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // The erased range is larger than the image: 9096 is 5000 + 4096.
    for (const auto* step : { "Erasing 9096 bytes", "Writing t4a_.bin", "Reading back 5000 bytes", "Resetting the unit", "Done" })
        EXPECT_TRUE (r.output.contains (step)) << step << "\n" << r.output;
    // Looks at what the fake tool stored, so the success message alone is not enough to pass.
    EXPECT_EQ (tool.flashContents (5000), bytes);

    // With this fault the data read back differs from the image, and the command must fail with
    // exit code 1 although the writing itself went through.
    tool.setFaults ({ "read-corrupt" });
    r = runTool ("t4a-rivo-cli", { "flash", image.getFullPathName(), "--tool", tool.getPath() }, 60000);
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("Failed: Wrote wrong data!")) << r.output;

    // No image named, an image that does not exist, and a tool that does not exist: all are
    // refused with exit code 2 and a message that starts with the program's name.
    const std::vector<juce::StringArray> bad {
        { "flash" },
        { "flash", folder.file ("missing.bin").getFullPathName(), "--tool", tool.getPath() },
        { "flash", image.getFullPathName(), "--tool", folder.file ("no-tool").getFullPathName() },
    };
    for (const auto& args : bad)
    {
        r = runTool ("t4a-rivo-cli", args);
        EXPECT_EQ (r.exitCode, 2) << args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.startsWith ("t4a-rivo-cli: ")) << r.output;
    }
}

TEST (CliFlash, OverMidiIntoASimulatedUnit)
{
    t4atest::TempFolder folder;
    const auto image = folder.file ("t4b.bin");
    juce::MemoryBlock bytes;
    // The cast keeps the low 8 bits, so the values wrap: byte 37 is 259 - 256 = 3.
    for (int i = 0; i < 1500; ++i)
        bytes.append (std::array<char, 1> { (char) (i * 7) }.data(), 1);
    image.replaceWithData (bytes.getData(), bytes.getSize());

    auto r = runTool ("t4a-rivo-cli", { "flash", image.getFullPathName(), "--midi", "--simulate", "--unit", "2" }, 60000);
    ASSERT_TRUE (r.finished);
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("firmware upgrade mode")) << r.output;
    EXPECT_TRUE (r.output.contains ("received the file unchanged")) << r.output;

    // Too small an image is refused with the transfer's own text; bad usage exits 2.
    const auto tiny = folder.file ("tiny.bin");
    // Just the first 100 bytes of the image. The arguments are valid here, so the refusal gives 1,
    // unlike the usage errors below.
    tiny.replaceWithData (bytes.getData(), 100);
    r = runTool ("t4a-rivo-cli", { "flash", tiny.getFullPathName(), "--midi", "--simulate" }, 60000);
    EXPECT_EQ (r.exitCode, 1) << r.output;
    // --midi with no --simulate and nothing else to say where to send is a usage error, as is unit
    // 9.
    for (const auto& args : std::vector<juce::StringArray> { { "flash", image.getFullPathName(), "--midi" },
                                                             { "flash", image.getFullPathName(), "--midi", "--simulate", "--unit", "9" } })
        EXPECT_EQ (runTool ("t4a-rivo-cli", args).exitCode, 2) << args.joinIntoString (" ");
}

TEST (CliFlash, ThroughTheSimulatedBootloader)
{
    t4atest::TempFolder folder;
    const auto image = folder.file ("t4_a_v1.07.bin");
    juce::MemoryBlock bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append (std::array<char, 1> { (char) (i * 13 + 1) }.data(), 1);
    image.replaceWithData (bytes.getData(), bytes.getSize());

    auto r = runTool ("t4a-rivo-cli", { "flash", image.getFullPathName(), "--simulate" }, 60000);
    ASSERT_TRUE (r.finished);
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // The simulated run prints the tool calls it would make: erase, write, read back 5000 bytes,
    // reset. The loop checks that each appears, not their order.
    for (const auto* call : { "tool -u -t 5000 -- flash-erase-region 0x60010000", "tool -u -- write-memory 0x60010000",
                              "tool -u -- read-memory 0x60010000 5000", "tool -u -- reset" })
        EXPECT_TRUE (r.output.contains (call)) << call << "\n" << r.output;
    EXPECT_TRUE (r.output.contains ("Checked: the unit's flash holds the file unchanged")) << r.output;

    // --simulate and --tool exclude each other, so even a tool path together with a valid image is
    // refused as bad usage.
    r = runTool ("t4a-rivo-cli", { "flash", image.getFullPathName(), "--simulate", "--tool", "/bin/true" });
    EXPECT_EQ (r.exitCode, 2) << r.output;
}
