/*
 * Lays out label text by measuring it, splitting it into words if needed, and padding the result
 * to a fixed size. getFormattedText chooses the case and leaves centring to leftFillJstr and the
 * final fill to fillJstrLines. The rest tests key names and characters and builds the table of
 * typeable characters at compile time.
 */
#include "TextFormat.h"

#include <array>

namespace NsT4a
{
juce::String getFormattedText (const juce::String& text, int width, int lines, juce::juce_wchar fill)
{
    const int total = width * lines;
    const int length = text.length();

    if (length > total)
        return text.substring (0, total);

    if (length <= width)
        return fillJstrLines (leftFillJstr (text, width, fill), lines, width, fill);

    const auto words = divideStringBy (text, ' ');
    bool oneWordPerLine = ! words.isEmpty() && words.size() <= lines;
    for (const auto& word : words)
        oneWordPerLine = oneWordPerLine && word.length() <= width;

    // With two lines of eight, "Channel Strip" becomes "Channel " and " Strip  ", while
    // "Automation On" has a word of ten and simply runs on as "Automati" and "on On".
    if (! oneWordPerLine)
        return fillJstrLines (text, lines, width, fill);

    juce::String laidOut;
    for (const auto& word : words)
        laidOut += leftFillJstr (word, width, fill);
    return fillJstrLines (laidOut, lines, width, fill);
}

juce::String leftFillJstr (const juce::String& text, int width, juce::juce_wchar fill)
{
    const int length = text.length();
    if (length >= width)
        return text.substring (0, width);

    // An odd remainder goes to the right: a text of 5 in width 8 gets 1 fill character in front
    // and 2 behind.
    return text.paddedLeft (fill, length + (width - length) / 2).paddedRight (fill, width);
}

juce::String fillJstrLines (const juce::String& text, int lines, int width, juce::juce_wchar fill)
{
    return text.paddedRight (fill, lines * width);
}

juce::StringArray divideStringBy (const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray words;
    // The empty last argument means that no quote characters are recognised, so quoted words are
    // split as well.
    words.addTokens (text, juce::String::charToString (separator), {});
    words.removeEmptyStrings (false);
    return words;
}

int wheelString2value (const juce::String& text)
{
    const auto wheelUp = juce::String (StrWheelUp).removeCharacters (" ");
    return text.removeCharacters (" ").equalsIgnoreCase (wheelUp) ? 1 : 2;
}

bool isJstrWithNonAscii (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p > 126)
            return true;
    return false;
}
} // namespace NsT4a

namespace MyConf
{
namespace
{
constexpr char firstPrintable = 0x20;
constexpr char lastPrintable = 0x7E;

constexpr std::array<char, lastPrintable - firstPrintable + 2> buildPrintableAscii() noexcept
{
    // 0x7E - 0x20 is 94; one more makes the count inclusive and another holds the end marker, 96
    // in all.
    std::array<char, lastPrintable - firstPrintable + 2> chars {}; // ends with a zero byte
    // The loop ends when c reaches 0x7F, which still fits a signed char.
    for (char c = firstPrintable; c <= lastPrintable; ++c)
        chars[(size_t) (c - firstPrintable)] = c;
    return chars;
}

constexpr auto printableAscii = buildPrintableAscii();
} // namespace

// Constant-initialised: usable from other translation units' static initialisers.
constexpr const char* StrRestrictions = printableAscii.data();
} // namespace MyConf
