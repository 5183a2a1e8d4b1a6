/*
 * Computes how well two colours can be told apart, by weighting their linearised sRGB channels
 * into a luminance.
 */
#include "EditorColours.h"

#include <cmath>

namespace NsT4a
{
namespace
{
float linearChannel (juce::uint8 value)
{
    const auto c = (float) value / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow ((c + 0.055f) / 1.055f, 2.4f);
}
} // namespace

float relativeLuminance (juce::Colour colour)
{
    return 0.2126f * linearChannel (colour.getRed()) + 0.7152f * linearChannel (colour.getGreen())
         + 0.0722f * linearChannel (colour.getBlue());
}

float contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21. The order of
    // the colours does not matter.
    return (juce::jmax (la, lb) + 0.05f) / (juce::jmin (la, lb) + 0.05f);
}
} // namespace NsT4a
