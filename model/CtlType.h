#pragma once
// The kind of a control. The surface only has knobs, faders and buttons.

#include <juce_core/juce_core.h>

namespace NsT4a
{
class CtlType
{
public:
    enum : int { keyboard = 0, pad, knob, fader, button, pedal, other };

    CtlType (int typeId) noexcept : id (typeId) {}

    int getType() const noexcept { return id; }
    juce::String getSlug() const { return slugForType (id); }

    /** The slug of a kind; empty outside 0..6. */
    static juce::String slugForType (int typeId);

private:
    int id;
};
} // namespace NsT4a
