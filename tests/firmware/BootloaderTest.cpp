// Writing firmware through the bootloader tool (a fake one made by the tests).

#include "firmware/Bootloader.h"
#include "firmware/platform/ProcessRunner.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "support/FakeBlhost.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using namespace vexa;

namespace
{
// Exercises firmware writing both in pieces and end to end: building a tool command, judging the
// tool's output, running a child process under a time limit, and the erase, write, read-back and
// reset sequence. The plain tests call single functions. The fixture tests point g_blhost at a
// fake tool in a temporary folder, call the program, then compare the fake's flash contents and
// call log with what is expected. The image bytes come from a step of 131, which is odd, so 256
// neighbouring bytes all differ (7, 138, 13, ...) and a block shifted by a few bytes fails the
// comparison.
juce::MemoryBlock testImage (size_t size)
{
    juce::MemoryBlock image (size);
    for (size_t i = 0; i < size; ++i)
        static_cast<unsigned char*> (image.getData())[i] = (unsigned char) ((i * 131 + 7) & 0xFF);
    return image;
}

class Bootloader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the settings below, so that it cannot undo them.
        t4atest::resetProcessWideState();
        setWaitScaleForTesting (0.0); // the program's fixed waits, shortened
        setCacheRootForTesting (folder.file ("cache"));
        g_blhost = tool.getPath();
    }

    void TearDown() override
    {
        // SetUp does not touch this limit, but the failure test does, and its last case leaves
        // 4000 in force. Without this line that value would carry over into later tests.
        setToolLimitForTesting (0);
        setWaitScaleForTesting (1.0);
        setCacheRootForTesting ({});
        t4atest::resetProcessWideState();
    }

    /** An image file in the test folder, chosen as the firmware to write. */
    juce::File imageFile (const juce::String& name, size_t size)
    {
        const auto file = folder.file (name);
        file.replaceWithData (testImage (size).getData(), size);
        firmwareFilePath = file.getFullPathName();
        return file;
    }

    // Declared before the tool, whose initializer asks this folder for a path; members are built
    // in the order they are declared.
    t4atest::TempFolder folder;
    t4atest::FakeBlhost tool { folder.file ("tool") };
};
} // namespace

TEST (BlhostCommands, LinesAndWaitsOfTheFiveCommands)
{
    struct Case { const char* command; const char* arg; const char* arg2; const char* line; int waitMs; };
    // The erase rows pin down how the wait follows the size: bytes / 64, capped at 16448. So 4096
    // gives 64, 1052672 gives exactly 16448, and 9999999 would give 156249 but is capped. The -t
    // value is the same number raised to at least 5000, which is why the 4096 row has -t 5000
    // beside a wait of 64. "ERASE" shows that the case of the command does not matter, and the
    // keep and reset rows that their argument is left out of the line.
    const std::vector<Case> cases {
        { "keep", "524288", "", "\"/t/blhost\" -u -- get-property 1", 235 },
        { "ERASE", "1052672", "", "\"/t/blhost\" -u -t 16448 -- flash-erase-region 0x60010000 1052672", 16448 },
        { "erase", "4096", "", "\"/t/blhost\" -u -t 5000 -- flash-erase-region 0x60010000 4096", 64 },
        { "erase", "9999999", "", "\"/t/blhost\" -u -t 16448 -- flash-erase-region 0x60010000 9999999", 16448 },
        { "write", "/a b/fw_.bin", "", "\"/t/blhost\" -u -- write-memory 0x60010000 \"/a b/fw_.bin\"", 3000 },
        { "read", "/c/fw.dat", "3000", "\"/t/blhost\" -u -- read-memory 0x60010000 3000 \"/c/fw.dat\"", 235 },
        { "reset", "524288", "", "\"/t/blhost\" -u  -- reset", 235 },
    };
    for (const auto& c : cases)
    {
        const auto inv = makeBlhostInvocation ("/t/blhost", c.command, c.arg, c.arg2);
        EXPECT_TRUE (inv.known) << c.command;
        // Compared as exact text, including the two blanks in the reset line.
        EXPECT_EQ (inv.commandLine, c.line);
        EXPECT_EQ (inv.waitMs, c.waitMs) << c.command;
        EXPECT_EQ (inv.arguments[0], "/t/blhost");
    }
    // The write's path is one argument, whatever it holds.
    EXPECT_EQ (makeBlhostInvocation ("/t/blhost", "write", "/x/$(rm -rf ~)\".bin", "").arguments.joinIntoString ("|"),
               "/t/blhost|-u|--|write-memory|0x60010000|/x/$(rm -rf ~)\".bin");
    EXPECT_FALSE (makeBlhostInvocation ("/t/blhost", "format", "", "").known);
}

TEST (BlhostCommands, OutputJudging)
{
    // Three results are told apart: 1 for a status line reporting success, 0 for a status line
    // reporting an error, and -1 when there is no status line to judge. The bare word "Success."
    // therefore gives -1.
    EXPECT_EQ (judgeBlhostOutput ("Inject command 'get-property'\nResponse status = 0 (0x0) Success.\n"), 1);
    EXPECT_EQ (judgeBlhostOutput ("response STATUS = 0 (0x0) success."), 1);
    EXPECT_EQ (judgeBlhostOutput ("Response status = 10200 (0x27d8) Memory range invalid."), 0);
    EXPECT_EQ (judgeBlhostOutput ("Error: Connection to device failed"), -1);
    EXPECT_EQ (judgeBlhostOutput ("Success."), -1);
}

TEST (ProcessRunner, ARunPastItsLimitIsKilledAndReported)
{
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    // The output field counts just for runs that end by themselves; the loop does not compare it
    // after a timeout.
    struct Case { juce::StringArray argv; bool timesOut; const char* output; };
    const std::vector<Case> cases {
        { { "/bin/echo", "done" }, false, "done\n" },
        { { "/bin/sleep", "30" }, true, "" },
        // The tool's own child keeps the output pipe open after the tool is killed.
        { { "/bin/sh", "-c", "echo started; sleep 5" }, true, "" },
    };
    for (const auto& c : cases)
    {
        // A run meant to end gets a long limit: a busy machine may slow its start.
        const auto run = runProcess (c.argv, c.timesOut ? 500 : 30000);
        EXPECT_TRUE (run.started) << c.argv[0];
        EXPECT_EQ (run.timedOut, c.timesOut) << c.argv.joinIntoString (" ");
        if (! c.timesOut)
        {
            EXPECT_EQ (run.standardOutput, c.output);
            EXPECT_EQ (run.exitCode, 0);
        }
    }
}

TEST (ProcessRunner, AToolThatPrintsWithoutEndLeavesOnlyItsLastLines)
{
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    // 40 MB of lines, then the result line: the run keeps a bounded tail that ends with it.
    const auto run = runProcess ({ "/bin/sh", "-c", "yes 'Inject command write-memory' | head -c 40000000; "
                                                    "echo 'Response status = 0 (0x0) Success.'" }, 60000);
    ASSERT_TRUE (run.started);
    ASSERT_FALSE (run.timedOut);
    EXPECT_LE ((size_t) run.standardOutput.getNumBytesAsUTF8(), outputTailBytes);
    EXPECT_GT (run.standardOutput.length(), 1000);
    EXPECT_TRUE (run.standardOutput.startsWith ("Inject command write-memory\n")) << "the tail starts at a line";
    EXPECT_TRUE (run.standardOutput.endsWith ("Response status = 0 (0x0) Success.\n"));
    // Dropped and kept bytes must add up to what was printed: 40000000 from head plus 35 for the
    // result line with its newline. The text is plain ASCII, so its UTF-8 size equals the bytes
    // read.
    EXPECT_EQ (run.droppedBytes + (juce::int64) run.standardOutput.getNumBytesAsUTF8(), 40000000 + 35);
    // A repeated line is 28 bytes long and 40000000 is not a multiple of 28, so head stops 12
    // bytes into a line and the result follows "Inject comma" directly. The judging must therefore
    // find the status text in the middle of a line.
    EXPECT_EQ (judgeBlhostOutput (run.standardOutput), 1);
}

TEST_F (Bootloader, ToolRunsAndReportsEachCommand)
{
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    EXPECT_EQ (blhostRun ("keep", keepArgument, {}), 1);
    // With this fault the tool still answers, but with an error status, hence 0. The no-device
    // fault below gives no status to judge, hence -1.
    tool.setFaults ({ "reset-fails" });
    EXPECT_EQ (blhostRun ("reset", keepArgument, {}), 0);
    tool.setFaults ({ "no-device" });
    EXPECT_EQ (blhostRun ("keep", keepArgument, {}), -1);
    EXPECT_EQ (blhostRun ("dance", {}, {}), -1);
    g_blhost = {};
    EXPECT_EQ (blhostRun ("keep", keepArgument, {}), -1);
}

TEST_F (Bootloader, WritesVerifiesAndResets)
{
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    const auto image = imageFile ("fw.bin", 3000);
    // Set beforehand so that finding it false afterwards proves that the write cleared it.
    bToReset = true;
    juce::StringArray steps;
    const auto result = writeFirmware (image.getFullPathName(), false, 1, [&] (const juce::String& s) { steps.add (s); });

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (tool.flashContents (3000), testImage (3000));
    EXPECT_FALSE (bToReset);
    EXPECT_EQ (steps.size(), 4);

    const auto calls = tool.calls();
    ASSERT_EQ (calls.size(), 5);
    // The log separates arguments with the byte 0x1f. The literals are split after it because a
    // hex escape takes in every hex digit that follows, and the 0 of the address would become part
    // of it. The erased size is the image plus 4096: 3000 + 4096 = 7096.
    EXPECT_TRUE (calls[0].contains ("flash-erase-region\x1f" "0x60010000\x1f" "7096"));
    EXPECT_TRUE (calls[1].contains ("write-memory"));
    EXPECT_TRUE (calls[3].contains ("read-memory\x1f" "0x60010000\x1f" "3000"));
    EXPECT_TRUE (calls[4].contains ("reset"));
    // The working files are gone.
    EXPECT_EQ (folder.file ("cache/local").getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (Bootloader, EveryFailureIsReportedAsWhatHappened)
{
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    // erasesStart tells whether the last call of the run must be an erase of the first 4096 bytes.
    // It is expected after a failed erase or check, but not after a failed write or reset.
    struct Case { const char* fault; const char* text; bool erasesStart; };
    const std::vector<Case> cases {
        { "erase-fails", "Erase failed!", true },
        { "write-silent", "Write firmware failed!", false },
        { "read-fails", "Check failed!", true },
        { "read-nofile", "check failed!", true },
        { "read-corrupt", "Wrote wrong data!", true },
        { "reset-fails", "OK. But reset failed!", false },
        { "hangs-flash-erase-region", "Erase failed!", true },
        { "hangs-write-memory", "Write firmware failed!", false },
        { "hangs-read-memory", "Check failed!", true },
    };
    for (const auto& c : cases)
    {
        // A hung tool is killed after a few seconds; the other cases keep the program's own
        // limit, since a busy machine can slow a healthy run of the tool past a short one.
        const bool hangs = juce::String (c.fault).startsWith ("hangs-");
        setToolLimitForTesting (hangs ? 4000 : 0);
        tool.setFaults ({ c.fault });
        // The log is emptied for each case, so the last call examined below belongs to this run.
        folder.file ("tool/calls.log").deleteFile();
        const auto image = imageFile ("fw.bin", 2048);
        const auto result = writeFirmware (image.getFullPathName(), false, 1);
        EXPECT_EQ (result.getErrorMessage(), c.text) << c.fault;
        const auto calls = tool.calls();
        // The main erase cannot be mistaken for this one: for a 2048-byte image its size is 2048 +
        // 4096 = 6144, not 4096.
        EXPECT_EQ (calls[calls.size() - 1].endsWith ("flash-erase-region\x1f" "0x60010000\x1f" "4096"), c.erasesStart) << c.fault;
    }

    // firmwareFilePath still names the existing fw.bin from the last case, so the error has to
    // come from the path passed in.
    EXPECT_EQ (writeFirmware (folder.file ("none.bin").getFullPathName(), false, 1).getErrorMessage(), "No firmware file!");
}

TEST_F (Bootloader, ACancelBeforeTheEraseTouchesNothingAndSaysSo)
{
    // No check for child processes is needed here, since the run must stop before it starts the
    // tool.
    const auto image = imageFile ("fw.bin", 1024);
    bEsc = true;
    const auto result = writeFirmware (image.getFullPathName(), false, 1);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("cancelled")) << result.getErrorMessage();
    EXPECT_TRUE (tool.calls().isEmpty());
}

TEST_F (Bootloader, NothingInAPathExecutes)
{
    T4A_SKIP_IF_NO_POSIX_CHILDREN();
    // If a shell expanded one of these names, touch would leave a marker file in that shell's
    // working folder. The loop at the end looks for the three markers in the folders where such a
    // command could have run.
    const auto folderWithMeta = folder.file ("a \"b\" `touch BACKQUOTED` $(touch DOLLAR)");
    ASSERT_TRUE (folderWithMeta.createDirectory());
    // Built by hand because imageFile places its file directly in the test folder, while this test
    // needs the special characters in the folder name too.
    const auto image = folderWithMeta.getChildFile ("fw;touch SEMICOLON;'.bin");
    image.replaceWithData (testImage (1500).getData(), 1500);
    firmwareFilePath = image.getFullPathName();

    const auto result = writeFirmware (image.getFullPathName(), false, 1);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (tool.flashContents (1500), testImage (1500));
    for (const auto* name : { "BACKQUOTED", "DOLLAR", "SEMICOLON" })
        for (const auto& dir : { juce::File::getCurrentWorkingDirectory(), folder.getFolder(), folder.file ("tool"), folder.file ("cache/local") })
            EXPECT_FALSE (dir.getChildFile (name).exists()) << name << " in " << dir.getFullPathName();
}

TEST_F (Bootloader, TheStretchedFormInterleavesZeroBlocks)
{
    const auto image = imageFile ("fw.bin", 3000);
    const auto stretched = juce::File (saveFwIntoM1Fmt (image.getFullPathName(), "_M1", "local/"));
    EXPECT_EQ (stretched.getFileName(), "fw_M1.bin");
    const auto bytes = loadBinFile (stretched.getFullPathName());
    // Blocks of 1016 bytes are separated by zero blocks of the same size. 3000 bytes split into
    // 1016 + 1016 + 968, with a gap after the first two: 3000 + 2 * 1016 = 5032. The source pieces
    // thus start at 0, 2032 and 4064, and the short last piece gets no zeros after it.
    ASSERT_EQ (bytes.getSize(), 5032u);
    const auto* b = static_cast<const unsigned char*> (bytes.getData());
    const auto source = testImage (3000);
    const auto* src = static_cast<const unsigned char*> (source.getData());
    EXPECT_EQ (std::memcmp (b, src, 1016), 0);
    EXPECT_TRUE (std::all_of (b + 1016, b + 2032, [] (unsigned char x) { return x == 0; }));
    EXPECT_EQ (std::memcmp (b + 2032, src + 1016, 1016), 0);
    EXPECT_TRUE (std::all_of (b + 3048, b + 4064, [] (unsigned char x) { return x == 0; }));
    EXPECT_EQ (std::memcmp (b + 4064, src + 2032, 968), 0);

    const auto small = imageFile ("small.bin", 100);
    // An image smaller than one block still grows by two zero blocks: 100 + 2 * 1016 = 2132.
    EXPECT_EQ (loadBinFile (saveFwIntoM1Fmt (small.getFullPathName(), "_M1", "local/")).getSize(), 2132u);
    EXPECT_EQ (juce::File (saveFwToStdPath (image.getFullPathName(), "_", "local/")).getFileName(), "fw_.bin");
}
