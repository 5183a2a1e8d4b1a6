#pragma once
// The sine-chain digest: the editor's slot digests, and the check of a flashed
// firmware image against its file.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <initializer_list>
#include <type_traits>

namespace NsT4a
{
/** The sine a digest chain uses. The digests are taken with the correctly rounded sine of
    PortableSine.h, the same on every platform. Earlier builds took them with the C
    library's sin(), which differs between libraries and processors; a dump such a build
    wrote carries digests of that kind, so reading one may check them too. */
enum class DigestSine
{
    portable,
    cLibrary,
};

/** One step of the chain: sin (3 (x + sin a)). */
double digestCore (double x, double element, DigestSine sine = DigestSine::portable) noexcept;

/** The chain's final value as a digest: |trunc (10 000 000 x)|, within 0..10 000 000. */
int digestOfChain (double x) noexcept;

/** The digest of count elements in order, each taken as a number (unsigned bytes as
    0..255, signed chars and ints with their sign). No element gives 0. */
template <typename Element>
int digestForBytes (const Element* elements, std::size_t count, DigestSine sine = DigestSine::portable) noexcept
{
    double x = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        x = digestCore (x, (double) elements[i], sine);
    return digestOfChain (x);
}

/** The digest of an array of ints or of bytes. */
template <typename Element>
int digestForData (const Element* elements, std::size_t count, DigestSine sine = DigestSine::portable) noexcept
{
    static_assert (std::is_same_v<Element, int> || std::is_same_v<Element, unsigned char>,
                   "slot digests are taken over ints or bytes");
    return digestForBytes (elements, count, sine);
}

template <typename Element>
int digestForData (std::initializer_list<Element> elements, DigestSine sine = DigestSine::portable) noexcept
{
    return digestForData (elements.begin(), elements.size(), sine);
}

/** The digest of a text's UTF-8 bytes, taken as signed chars. */
int digestForString (const juce::String& text, DigestSine sine = DigestSine::portable);

/** The digest of the texts' digests (digestForString of each, in order). */
int digestForTexts (const juce::StringArray& texts, DigestSine sine = DigestSine::portable);

/** A digest reduced to what the unit keeps: the 7-bit fields at bits 16, 8 and 0. */
constexpr int getFinalDigest (int digest) noexcept { return digest & 0x7F7F7F; }
} // namespace NsT4a
