#include "link/protocol/Digest.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace NsT4a
{
double digestCore (double x, double element) noexcept
{
    return std::sin (3.0 * (x + std::sin (element)));
}

int digestOfChain (double x) noexcept
{
    // |x| <= 1, so the product always fits an int; the cast truncates toward zero.
    return std::abs ((int) (10000000.0 * x));
}

int digestForString (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    return digestForBytes (reinterpret_cast<const signed char*> (utf8), std::strlen (utf8));
}

int digestForTexts (const juce::StringArray& texts)
{
    std::vector<int> digests;
    digests.reserve ((std::size_t) texts.size());
    for (const auto& text : texts)
        digests.push_back (digestForString (text));
    return digestForData (digests.data(), digests.size());
}
} // namespace NsT4a
