/*
 * Translates action kinds to slugs and back through one table, whose order must match the enum.
 */
#include "CtlValueType.h"

#include <array>

namespace NsT4a
{
namespace
{
constexpr std::array<const char*, CtlValueType::numTypes> valueTypeSlugs { "func", "hotkey", "midi", "mouse", "hui", "null" };
}

CtlValueType::CtlValueType (const juce::String& slug)
{
    const auto key = slug.trim();
    // id starts as func, so a miss needs no handling.
    for (int i = 0; i < numTypes; ++i)
        if (key == valueTypeSlugs[(size_t) i])
            id = i;
}

juce::String CtlValueType::slugForType (int typeId)
{
    return juce::isPositiveAndBelow (typeId, numTypes) ? juce::String (valueTypeSlugs[(size_t) typeId]) : juce::String();
}
} // namespace NsT4a
