#pragma once
// The editor's command-line options. With none given the program behaves as always;
// they let a user without hardware, a test or a second profile try the editor.

#include <juce_core/juce_core.h>

struct EditorOptions
{
    /** Run on in-process MIDI ports with a simulated T4-A and T4-B1 plugged in. */
    bool simulate = false;
    /** Switch to the slot of the DAW whose window has the focus, for this run. */
    bool followDaw = false;
    /** Print on stderr, at each start-up phase, the milliseconds since the process started. */
    bool timings = false;
    /** Print the options and end. */
    bool help = false;
    /** Append every MIDI message in and out to this file (only with --simulate). */
    juce::File transcript;
    /** Read and write this settings file instead of the system one. */
    juce::File settings;
    /** The firmware server's root for the upgrade wizard (empty: the maker's server). */
    juce::String firmwareServer;
    /** What could not be understood, one line each (the program still starts). */
    juce::StringArray problems;

    /** Reads the options from the command line (program name excluded); relative file
        names are taken from the current folder. */
    static EditorOptions parse (const juce::StringArray& arguments);

    /** The text --help prints. */
    static juce::String helpText();
};
