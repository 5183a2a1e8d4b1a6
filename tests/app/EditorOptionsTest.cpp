// The editor's command-line options.

#include "app/EditorOptions.h"

#include <gtest/gtest.h>

// Parses argument lists in process and checks the returned flags, files and problem texts, so no
// editor starts. An empty list gives the defaults, a full list fills the fields without problems,
// and the faulty lists must yield exactly one problem apiece. The help text is then searched for
// the option names and two key names.
TEST (EditorOptions, ReadsTheOptionsAndNamesWhatItCannotUse)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    auto none = EditorOptions::parse ({});
    EXPECT_FALSE (none.simulate);
    EXPECT_FALSE (none.help);
    EXPECT_FALSE (none.followDaw);
    EXPECT_FALSE (none.timings);
    EXPECT_EQ (none.settings, juce::File());
    EXPECT_TRUE (none.problems.isEmpty());

    auto all = EditorOptions::parse ({ "--simulate", "--transcript", "t.txt", "--settings", "/tmp/s.conf",
                                       "--firmware-server", "http://127.0.0.1:8000/", "--follow-daw", "--timings" });
    EXPECT_TRUE (all.simulate);
    EXPECT_TRUE (all.followDaw);
    EXPECT_TRUE (all.timings);
    // A relative name is resolved against the working directory, while the absolute settings path
    // is taken as it stands.
    EXPECT_EQ (all.transcript, cwd.getChildFile ("t.txt"));
    EXPECT_EQ (all.settings, juce::File ("/tmp/s.conf"));
    EXPECT_EQ (all.firmwareServer, "http://127.0.0.1:8000/");
    EXPECT_TRUE (all.problems.isEmpty());

    struct Case { juce::StringArray args; const char* problem; };
    for (const auto& c : { Case { { "--frobnicate" }, "Unknown option \"--frobnicate\"" },
                           Case { { "--settings" }, "--settings needs a file name" },
                           Case { { "--settings", "--simulate" }, "--settings needs a file name" },
                           Case { { "--transcript", "t.txt" }, "add --simulate" },
                           Case { { "--firmware-server", "localhost" }, "--firmware-server needs a server URL" },
                           Case { { "--firmware-server" }, "--firmware-server needs a server URL" } })
    {
        const auto options = EditorOptions::parse (c.args);
        // A fatal check: with another count the test ends here, before problems[0] is read.
        ASSERT_EQ (options.problems.size(), 1) << c.args.joinIntoString (" ");
        EXPECT_TRUE (options.problems[0].contains (c.problem)) << options.problems[0];
    }
    // An option standing where a file name is due is not swallowed as its value: --settings is
    // reported and --simulate still takes effect.
    EXPECT_TRUE (EditorOptions::parse ({ "--settings", "--simulate" }).simulate);

    EXPECT_TRUE (EditorOptions::parse ({ "--help" }).help);
    for (const auto* option : { "--simulate", "--transcript", "--settings", "--firmware-server", "--follow-daw", "--timings", "--help", "F6", "F7" })
        EXPECT_TRUE (EditorOptions::helpText().contains (option)) << option;
}
