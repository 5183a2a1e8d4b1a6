#pragma once
// A DAW mode of a slot (1..18); 0 stands for none.

#include <juce_core/juce_core.h>

namespace NsT4a
{
class CtlMode
{
public:
    enum : int
    {
        none = 0, bitwig, cubase, proTools, logic, live, reaper, reason, studioOne, flStudio,
        cakewalk, digitalPerformer, samplitude, harrison, nuendo, audition, tracktion, ability, luna
    };

    CtlMode() noexcept = default;
    CtlMode (int modeId) noexcept : id (modeId) {}

    operator int() const noexcept { return id; }
    int getType() const noexcept { return id; }

    /** The slug stored in the mapping document; empty outside 1..18. */
    juce::String getSlug() const { return slugForType (id); }
    /** The name the editor shows; empty outside 1..18. */
    juce::String getName() const { return nameForType (id); }

    bool isValid() const noexcept;
    /** Every mode except Pro Tools speaks Mackie Control (also true for 0 and out-of-range ids). */
    bool isMack() const noexcept { return id != proTools; }

    static juce::String slugForType (int modeId);
    static juce::String nameForType (int modeId);
    /** The mode whose slug this is (case ignored); 0 for none. */
    static int typeForSlug (const juce::String& slug);

    /** The protocol the mode speaks: "HUI" (Pro Tools) or "Mackie Control". */
    juce::String getProtocolName() const;

private:
    int id = none;
};

/** Protocol number of a mode: 1 for HUI (not Mackie), else 0. */
int mod2ptcl (const CtlMode& mode) noexcept;
} // namespace NsT4a
