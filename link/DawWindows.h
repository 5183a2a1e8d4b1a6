#pragma once
// Which DAW a window belongs to, from its class and title: a table of wildcard patterns
// for each DAW, built in and extended by the user's own file beside the settings file.

#include "link/platform/ActiveWindow.h"

#include <vector>

namespace NsT4a
{
namespace DawWindowText
{
/** The user's own patterns, in the table's format, beside the settings file. */
inline constexpr const char* userFileName = "daw-windows.txt";
/** The table's word for a row that names programs that are never a DAW. */
inline constexpr const char* notADaw = "not-a-daw";
} // namespace DawWindowText

class DawWindowTable
{
public:
    /** The table the program ships with. */
    static DawWindowTable builtIn();

    /** Reads rows of the table's text format, one per line:

            <DAW slug or not-a-daw>  class|title  <pattern>   # comment

        A pattern is a wildcard ('*' any run of characters, '?' one) compared with the
        whole class (either of the window's two class names) or title, case ignored.
        The rows read are consulted before those already in the table. Returns the lines
        that could not be read, each as "line N: why". */
    juce::StringArray addRows (const juce::String& text);

    /** addRows of a file; a missing file adds nothing and is no error. */
    juce::StringArray addRowsFrom (const juce::File& file);

    /** The DAW mode (1..18) the window belongs to; 0 when it belongs to none or to a
        program a not-a-daw row names. */
    int dawOf (const vexa::ActiveWindowInfo& window) const;

    int numRows() const { return (int) rows.size(); }

private:
    struct Row
    {
        int mode = 0; // 0: not a DAW
        bool byTitle = false;
        juce::String pattern;

        bool matches (const vexa::ActiveWindowInfo& window) const;
    };
    std::vector<Row> rows;
};
} // namespace NsT4a
