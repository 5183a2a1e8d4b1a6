#pragma once
// The sine-chain digest: the editor's slot digests, and the check of a flashed
// firmware image against its file.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <initializer_list>
#include <type_traits>

namespace NsT4a
{
/** One step of the chain: sin (3 (x + sin a)), with the correctly rounded sine of
    PortableSine.h, so that every platform gives the same digests. */
double digestCore (double x, double element) noexcept;

/** The chain's final value as a digest: |trunc (10 000 000 x)|, within 0..10 000 000. */
int digestOfChain (double x) noexcept;

/** The digest of count elements in order, each taken as a number (unsigned bytes as
    0..255, signed chars and ints with their sign). No element gives 0. */
template <typename Element>
int digestForBytes (const Element* elements, std::size_t count) noexcept
{
    double x = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        x = digestCore (x, (double) elements[i]);
    return digestOfChain (x);
}

/** The digest of an array of ints or of bytes. */
template <typename Element>
int digestForData (const Element* elements, std::size_t count) noexcept
{
    static_assert (std::is_same_v<Element, int> || std::is_same_v<Element, unsigned char>,
                   "slot digests are taken over ints or bytes");
    return digestForBytes (elements, count);
}

template <typename Element>
int digestForData (std::initializer_list<Element> elements) noexcept
{
    return digestForData (elements.begin(), elements.size());
}

/** The digest of a text's UTF-8 bytes, taken as signed chars. */
int digestForString (const juce::String& text);

/** The digest of the texts' digests (digestForString of each, in order). */
int digestForTexts (const juce::StringArray& texts);

/** A digest reduced to what the unit keeps: the 7-bit fields at bits 16, 8 and 0. */
constexpr int getFinalDigest (int digest) noexcept { return digest & 0x7F7F7F; }
} // namespace NsT4a
