#include "link/protocol/Digest.h"

#include "link/protocol/PortableSine.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace NsT4a
{
namespace
{
// Most chains run over bytes (signed text bytes, unsigned data and firmware bytes): their
// sines are worked out once.
constexpr int lowestByte = -128, highestByte = 255;

double sineOfElement (double element) noexcept
{
    static const auto byteSines = []
    {
        std::array<double, highestByte - lowestByte + 1> sines {};
        for (int b = lowestByte; b <= highestByte; ++b)
            sines[(std::size_t) (b - lowestByte)] = vexa::portableSin ((double) b);
        return sines;
    }();
    if (element >= lowestByte && element <= highestByte && element == std::floor (element))
        return byteSines[(std::size_t) ((int) element - lowestByte)];
    return vexa::portableSin (element);
}
} // namespace

double digestCore (double x, double element, DigestSine sine) noexcept
{
    if (sine == DigestSine::cLibrary)
        return std::sin (3.0 * (x + std::sin (element)));
    // The same double on every platform: see PortableSine.h.
    return vexa::portableSin (3.0 * (x + sineOfElement (element)));
}

int digestOfChain (double x) noexcept
{
    // |x| <= 1, so the product always fits an int; the cast truncates toward zero.
    return std::abs ((int) (10000000.0 * x));
}

int digestForString (const juce::String& text, DigestSine sine)
{
    const auto* utf8 = text.toRawUTF8();
    return digestForBytes (reinterpret_cast<const signed char*> (utf8), std::strlen (utf8), sine);
}

int digestForTexts (const juce::StringArray& texts, DigestSine sine)
{
    std::vector<int> digests;
    digests.reserve ((std::size_t) texts.size());
    for (const auto& text : texts)
        digests.push_back (digestForString (text, sine));
    return digestForData (digests.data(), digests.size(), sine);
}
} // namespace NsT4a
