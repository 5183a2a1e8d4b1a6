#pragma once
// Shared pieces of the command-line tool's subcommands.

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace NsT4a
{
struct RepairReport;
}

namespace cli
{
using Args = std::vector<std::string>;

struct Subcommand
{
    const char* name;
    const char* usage;
    const char* summary;
    std::function<int (const Args&)> run;
};

/** Exit codes: 0 success, 1 the operation failed, 2 bad usage or unreadable input. */
inline constexpr int exitOk = 0, exitFailed = 1, exitUsage = 2;

/** Prints "t4a-rivo-cli: <message>" to stderr and returns the code. */
int fail (const juce::String& message, int code);

/** Options of the form --name VALUE after the positional arguments. */
struct Options
{
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> named;

    /** Parses args; every option must be one of known and carry a value. */
    bool parse (const Args& args, const std::vector<std::string>& known, juce::String& error);
    const std::string* get (const std::string& name) const;
};

/** Loads a mapping file as the editor does (NsT4a::loadMappingFile), for the rest of the
    run: a document loaded is kept, not freed, until the process ends. The tool ends right
    after its command, and the system takes the memory back at once, where freeing a full
    document node by node took a quarter of `check`. Kept from here, it stays reachable, so
    it is no leak to the sanitizers' leak check. */
juce::Result loadMappingFileForTheRun (const juce::File& file, juce::ValueTree& document, NsT4a::RepairReport& repairs);

/** Takes a flag without a value (such as --simulate) out of args: true when it was there. */
bool takeFlag (Args& args, const std::string& flag);

/** An int from text, within [lo, hi]. */
bool parseIntIn (const std::string& text, int lo, int hi, int& result);

/** A DAW mode given as id 1..18 or as its slug (cubase, pro-tools, ...). */
bool parseMode (const std::string& text, int& modeId);

void addModelCommands (std::vector<Subcommand>& commands);
void addFileCommands (std::vector<Subcommand>& commands);
void addFirmwareCommands (std::vector<Subcommand>& commands);
void addCatalogueCommands (std::vector<Subcommand>& commands);
void addPortCommands (std::vector<Subcommand>& commands);
void addSendCommands (std::vector<Subcommand>& commands);
// DAW files: export-daw, import-daw.
void addDawFileCommands (std::vector<Subcommand>& commands);
void addImportCommands (std::vector<Subcommand>& commands);
} // namespace cli
