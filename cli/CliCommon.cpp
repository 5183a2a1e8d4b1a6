/*
 * Turns the arguments of a subcommand into checked values, loads its mapping file and reports its
 * failures in one form. Flags without a value must be removed with takeFlag before Options::parse
 * runs, since parse reads each option as a name followed by its value. The texts it collects are
 * then fetched with get and converted by parseIntIn or parseMode.
 */
#include "CliCommon.h"

#include "link/MappingFile.h"
#include "model/CtlMode.h"
#include "model/Indexes.h"

#include <algorithm>

namespace cli
{
juce::Result loadMappingFileForTheRun (const juce::File& file, juce::ValueTree& document, NsT4a::RepairReport& repairs)
{
    auto result = NsT4a::loadMappingFile (file, document, repairs);
    if (result.wasOk())
    {
        static auto* const kept = new std::vector<juce::ValueTree>(); // never freed: see above
        kept->push_back (document);
    }
    return result;
}

int fail (const juce::String& message, int code)
{
    std::cerr << "t4a-rivo-cli: " << message << "\n";
    return code;
}

bool Options::parse (const Args& args, const std::vector<std::string>& known, juce::String& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // A lone "-" counts as a positional argument.
        if (arg.rfind ("-", 0) != 0 || arg == "-")
        {
            positional.push_back (arg);
            continue;
        }
        if (std::find (known.begin(), known.end(), arg) == known.end())
        {
            error = "unknown option " + juce::String (arg);
            return false;
        }
        if (i + 1 >= args.size())
        {
            error = "option " + juce::String (arg) + " needs a value";
            return false;
        }
        // The next argument is consumed whatever it looks like, even when it starts with a dash.
        named.emplace_back (arg, args[++i]);
    }
    return true;
}

const std::string* Options::get (const std::string& name) const
{
    const std::string* found = nullptr;
    // No early exit: when an option is repeated, the last value wins.
    for (const auto& [key, value] : named)
        if (key == name)
            found = &value;
    return found;
}

bool takeFlag (Args& args, const std::string& flag)
{
    const auto before = args.size();
    args.erase (std::remove (args.begin(), args.end(), flag), args.end());
    return args.size() != before;
}

bool parseIntIn (const std::string& text, int lo, int hi, int& result)
{
    const juce::String s (text);
    if (s.isEmpty() || ! s.containsOnly ("0123456789"))
        return false;
    // Written before the range check, so result can change even when false is returned.
    result = s.getIntValue();
    return s.length() <= 6 && lo <= result && result <= hi;
}

bool parseMode (const std::string& text, int& modeId)
{
    if (parseIntIn (text, 1, NsT4a::numModes, modeId))
        return true;
    modeId = NsT4a::CtlMode::typeForSlug (juce::String (text));
    return modeId != NsT4a::CtlMode::none;
}
} // namespace cli
