/*
 * Decides which DAW a window belongs to by testing its class names and title against an ordered
 * list of wildcard rows. The rows come from text in one format, compiled in or read from a file:
 * addRows strips comments, checks each line and puts the accepted rows in front of those already
 * held. dawOf then looks for a row that rules the program out, and after that for the first one
 * naming a DAW. A user's rows must therefore be added after the built-in table to come before it.
 */
#include "DawWindows.h"

#include "model/CtlMode.h"

namespace NsT4a
{
namespace
{
// The built-in table. Classes are X11's WM_CLASS names: a native Linux build's own, and
// under Wine the program file's name (lower or upper case as the user started it; the
// comparison ignores case). Titles are the main window's title as the program sets it.
// Rows marked "guess" follow the program's usual naming but were not seen on a system.
constexpr const char* builtInRows = R"(
# DAW              what   pattern
bitwig             class  Bitwig Studio
bitwig             class  bitwig-studio                  # guess: the Flatpak build
bitwig             title  Bitwig Studio
bitwig             title  Bitwig Studio - *
cubase             class  cubase*.exe
cubase             title  Cubase * Project - *
cubase             title  Cubase Project - *
cubase             title  Cubase
pro-tools          class  ProTools.exe
pro-tools          title  Pro Tools
pro-tools          title  Pro Tools | *                  # guess
logic              class  Logic Pro*                     # macOS: the program's name
logic              title  * - Tracks                     # guess: the main window
live               class  Ableton Live*.exe
live               class  Ableton Live*
live               title  * - Ableton Live ?? *
live               title  * - Ableton Live ??
reaper             class  REAPER
reaper             class  reaper.exe
reaper             title  * - REAPER v*
reaper             title  REAPER v*
reason             class  Reason*.exe
reason             title  Reason ?? - *                  # guess
studio-one         class  Studio One*.exe
studio-one         class  studioone.exe
studio-one         title  Studio One - *
fl-studio          class  FL64.exe
fl-studio          class  FL.exe
fl-studio          title  * - FL Studio ??
fl-studio          title  FL Studio ??
cakewalk           class  Cakewalk.exe
cakewalk           title  Cakewalk by BandLab - *
cakewalk           title  Cakewalk Sonar - *             # guess
digital-performer  class  Digital Performer*.exe
digital-performer  title  Digital Performer ?? - *       # guess
samplitude         class  Samplitude*.exe
samplitude         title  Samplitude Pro X* - *          # guess
harrison           class  Mixbus*
harrison           title  Mixbus* - *                    # guess: the session window
nuendo             class  nuendo*.exe
nuendo             title  Nuendo * Project - *
nuendo             title  Nuendo Project - *
nuendo             title  Nuendo
audition           class  Adobe Audition.exe
audition           class  Audition*.exe                  # guess
audition           title  Adobe Audition
audition           title  Adobe Audition - *
tracktion          class  Waveform*
tracktion          class  Tracktion*
tracktion          title  Waveform ?? - *                # guess
ability            class  Ability*.exe                   # guess
ability            title  Ability ? Pro - *              # guess
luna               class  LUNA*
luna               title  LUNA - *                       # guess

# Programs whose titles often name a DAW (a page about it, a file of it) but which
# are never one.
not-a-daw          class  firefox*
not-a-daw          class  Navigator
not-a-daw          class  chromium*
not-a-daw          class  google-chrome*
not-a-daw          class  brave-browser*
not-a-daw          class  *terminal*
not-a-daw          class  konsole
not-a-daw          class  xterm
not-a-daw          class  code
not-a-daw          class  T4-A Rivo
)";

// Cuts at the first '#' wherever it stands, so no pattern can contain that character. A line
// holding only a comment comes back empty and addRows skips it.
juce::String withoutComment (const juce::String& line)
{
    const int hash = line.indexOfChar ('#');
    return (hash >= 0 ? line.substring (0, hash) : line).trim();
}
} // namespace

// Each name is tested for emptiness first because a pattern such as "*" would otherwise match a
// window that reports no title or class.
bool DawWindowTable::Row::matches (const vexa::ActiveWindowInfo& window) const
{
    if (byTitle)
        return window.title.isNotEmpty() && window.title.matchesWildcard (pattern, true);
    return (window.instance.isNotEmpty() && window.instance.matchesWildcard (pattern, true))
        || (window.windowClass.isNotEmpty() && window.windowClass.matchesWildcard (pattern, true));
}

DawWindowTable DawWindowTable::builtIn()
{
    DawWindowTable table;
    const auto problems = table.addRows (builtInRows);
    jassert (problems.isEmpty());
    return table;
}

juce::StringArray DawWindowTable::addRows (const juce::String& text)
{
    juce::StringArray problems;
    // Collected apart from the table so that the new rows go in as one block, in the order of the
    // text. A bad line costs only itself: it is reported and the rest are still read.
    std::vector<Row> read;
    juce::StringArray lines;
    lines.addLines (text);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = withoutComment (lines[i]);
        if (line.isEmpty())
            continue;

        const auto problem = [&problems, i] (const juce::String& why) { problems.add ("line " + juce::String (i + 1) + ": " + why); };
        juce::StringArray words;
        // Runs of blanks between the columns yield empty tokens, which have to go before the words
        // are counted. A pattern with blanks in it gives more than three words.
        words.addTokens (line, " \t", {});
        words.removeEmptyStrings();
        if (words.size() < 3)
        {
            problem ("needs a DAW, \"class\" or \"title\", and a pattern");
            continue;
        }

        Row row;
        const auto& who = words[0];
        // A not-a-daw row has no mode either, so the word itself is checked to tell it from a
        // misspelt DAW. Without that check the typo would be stored as a row that rules windows
        // out.
        row.mode = CtlMode::typeForSlug (who);
        if (row.mode == CtlMode::none && ! who.equalsIgnoreCase (DawWindowText::notADaw))
        {
            problem ("\"" + who + "\" is not a DAW's name (bitwig, cubase, pro-tools, ...)");
            continue;
        }
        if (! words[1].equalsIgnoreCase ("class") && ! words[1].equalsIgnoreCase ("title"))
        {
            problem ("\"" + words[1] + "\" should be \"class\" or \"title\"");
            continue;
        }
        // For "bitwig title Bitwig Studio - *" the cuts drop 6 characters, the blanks, then 5
        // more, leaving "Bitwig Studio - *". Joining the words again would lose double blanks
        // inside a pattern.
        row.byTitle = words[1].equalsIgnoreCase ("title");
        // The pattern is the rest of the line after the first two words, inner blanks kept.
        row.pattern = line.substring (who.length()).trimStart().substring (words[1].length()).trim();
        read.push_back (std::move (row));
    }
    // Inserting at the front gives the latest text precedence: a row "nuendo title Cubase" added
    // after the built-in table is met before its "cubase title Cubase".
    rows.insert (rows.begin(), read.begin(), read.end());
    return problems;
}

juce::StringArray DawWindowTable::addRowsFrom (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    return addRows (file.loadFileAsString());
}

// Takes two passes because the rows that rule a program out count wherever they stand: a window of
// class "firefox" titled "Bitwig Studio" gives none although the title row comes earlier. A user's
// DAW row therefore cannot win back a program that a not-a-daw row names.
int DawWindowTable::dawOf (const vexa::ActiveWindowInfo& window) const
{
    // A program named never a DAW wins over any title pattern.
    for (const auto& row : rows)
        if (row.mode == CtlMode::none && row.matches (window))
            return CtlMode::none;
    for (const auto& row : rows)
        if (row.mode != CtlMode::none && row.matches (window))
            return row.mode;
    return CtlMode::none;
}
} // namespace NsT4a
