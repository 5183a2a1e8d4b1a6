// The command-line tool's own behaviour: version, help and refusal of what it does not know.

#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

// Runs the tool as a child process with a few argument lists and checks exit code and output,
// testing that it finished before the exit code is read.
TEST (Cli, VersionPrintsProgramVersion)
{
    const auto r = runTool ("t4a-rivo-cli", { "--version" });
    ASSERT_TRUE (r.finished);
    EXPECT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("1.04")) << r.output;
}

TEST (Cli, HelpListsSubcommands)
{
    const auto r = runTool ("t4a-rivo-cli", { "help" });
    ASSERT_TRUE (r.finished);
    EXPECT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("usage: t4a-rivo-cli")) << r.output;
    EXPECT_TRUE (r.output.contains ("  help")) << r.output;
}

TEST (Cli, UnknownOrMissingCommandFailsWithUsage)
{
    // An unknown word, no argument at all, and --versionx, which must not pass for --version
    // because it begins alike.
    const std::vector<juce::StringArray> cases { { "frobnicate" }, {}, { "--versionx" } };
    for (const auto& args : cases)
    {
        const auto r = runTool ("t4a-rivo-cli", args);
        ASSERT_TRUE (r.finished);
        // Any code but 0 will do here.
        EXPECT_NE (r.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (r.output.contains ("usage: t4a-rivo-cli")) << r.output;
    }
}
