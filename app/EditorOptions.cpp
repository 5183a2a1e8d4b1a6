/*
 * Turns the argument list into an EditorOptions in one pass from left to right, and holds the help
 * text. Options with a value take the next argument by advancing the loop index. Input that cannot
 * be used adds a line to problems and leaves the option as it was, so parsing never stops the
 * start. A repeated option overrides the earlier one.
 */
#include "EditorOptions.h"

#include "firmware/FirmwareCatalogue.h"

EditorOptions EditorOptions::parse (const juce::StringArray& arguments)
{
    EditorOptions options;
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];
        if (arg.isEmpty())
            continue;
        if (arg == "--simulate")
            options.simulate = true;
        else if (arg == "--follow-daw")
            options.followDaw = true;
        else if (arg == "--timings")
            options.timings = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--transcript" || arg == "--settings")
        {
            // A next argument starting with "--" is read as an option, not a name: "--transcript
            // --simulate" reports the missing name and still turns the simulation on.
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith ("--"))
            {
                options.problems.add (arg + " needs a file name; ignored.");
                continue;
            }
            // Started in /tmp, "a.log" becomes /tmp/a.log, while an absolute path stays as it is.
            // Surrounding quotes are stripped first.
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[++i].unquoted());
            (arg == "--transcript" ? options.transcript : options.settings) = file;
        }
        else if (arg == "--firmware-server")
        {
            const bool given = i + 1 < arguments.size() && ! arguments[i + 1].startsWith ("--");
            // The value is consumed even if it is then rejected, so a bad URL is not reported a
            // second time as an unknown option.
            const auto url = given ? arguments[++i] : juce::String();
            if (vexa::FirmwareServer::isServerUrl (url))
                options.firmwareServer = url;
            else
                options.problems.add ("--firmware-server needs a server URL such as http://127.0.0.1:8000/; ignored.");
        }
        else
            options.problems.add ("Unknown option " + arg.quoted() + " ignored (--help lists the options).");
    }
    // Checked after the loop because --simulate may come after --transcript.
    if (options.transcript != juce::File() && ! options.simulate)
        options.problems.add ("--transcript records the simulated units only: add --simulate.");
    return options;
}

juce::String EditorOptions::helpText()
{
    return "Usage: \"T4-A Rivo\" [options]\n"
           "  --simulate         run with a simulated T4-A and T4-B1 instead of the MIDI ports;\n"
           "                     in the window, F6 makes the simulated T4-A switch slots and\n"
           "                     F7 makes it toggle its fader lock\n"
           "  --transcript FILE  with --simulate: append every MIDI message in and out to FILE\n"
           "  --settings FILE    read and write this settings file instead of the system one\n"
           "  --firmware-server URL\n"
           "                     the firmware upgrade reads its catalogue and files from URL\n"
           "                     instead of the maker's server\n"
           "  --follow-daw       for this run, follow the DAW in front: when a DAW that one of\n"
           "                     the unit's slots runs gets the keyboard focus, the units switch\n"
           "                     to that slot (Linux with X11; the right-click menu keeps it on)\n"
           "  --timings          print on stderr, at each phase of the start (settings read,\n"
           "                     document built, first paint, ...), the milliseconds since\n"
           "                     the process started\n"
           "  --help             show this text and end\n";
}
