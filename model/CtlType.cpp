/*
 * Turns the kind numbers of CtlType into text slugs through a table in the enum's order.
 */
#include "CtlType.h"

#include <array>

namespace NsT4a
{
juce::String CtlType::slugForType (int typeId)
{
    static constexpr std::array<const char*, 7> slugs { "keyboard", "pad", "knob", "fader", "button", "pedal", "other" };
    return juce::isPositiveAndBelow (typeId, (int) slugs.size()) ? juce::String (slugs[(size_t) typeId]) : juce::String();
}
} // namespace NsT4a
