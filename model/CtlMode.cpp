/*
 * Maps DAW mode ids to their slugs and display names, and slugs back to ids. One table indexed by
 * mode id serves both directions, so its rows have to stay in the order of the enum. Row 0 is
 * blank and stands for no mode.
 */
#include "CtlMode.h"

#include "Indexes.h"

#include <array>

namespace NsT4a
{
namespace
{
struct ModeText
{
    const char* slug;
    const char* name;
};

// Indexed by mode id.
constexpr std::array<ModeText, numModes + 1> modeTexts { {
    { "", "" },
    { "bitwig", "Bitwig" },
    { "cubase", "Cubase" },
    { "pro-tools", "Pro tools" },
    { "logic", "Logic Pro" },
    { "live", "Ableton Live" },
    { "reaper", "Reaper" },
    { "reason", "Reason" },
    { "studio-one", "Studio one" },
    { "fl-studio", "FL Studio" },
    { "cakewalk", "Cakewalk" },
    { "digital-performer", "Digital Performer" },
    { "samplitude", "Samplitude" },
    { "harrison", "Harrison" },
    { "nuendo", "Nuendo" },
    { "audition", "Adobe audition" },
    { "tracktion", "Tracktion" },
    { "ability", "Ability" },
    { "luna", "luna" },
} };
} // namespace

bool CtlMode::isValid() const noexcept { return checkModeIndex (id); }

juce::String CtlMode::slugForType (int modeId)
{
    // The range check comes before the lookup because the array access itself is unchecked.
    return checkModeIndex (modeId) ? juce::String (modeTexts[(size_t) modeId].slug) : juce::String();
}

juce::String CtlMode::nameForType (int modeId)
{
    return checkModeIndex (modeId) ? juce::String (modeTexts[(size_t) modeId].name) : juce::String();
}

int CtlMode::typeForSlug (const juce::String& slug)
{
    // The search starts at 1 to pass over the blank row, and an empty slug matches nothing and
    // gives none.
    for (int id = bitwig; id <= luna; ++id)
        if (slug.isNotEmpty() && slug.equalsIgnoreCase (modeTexts[(size_t) id].slug))
            return id;
    return none;
}

juce::String CtlMode::getProtocolName() const { return isMack() ? "Mackie Control" : "HUI"; }

// Only Pro Tools gives 1; mode 0 gives 0 like the Mackie modes.
int mod2ptcl (const CtlMode& mode) noexcept { return mode.isMack() ? 0 : 1; }
} // namespace NsT4a
