/*
 * Translates message kinds between id, slug, display name and status nibble through one table
 * whose row order is the id. Lookups by id share a range check and fall back to an empty string or
 * 0; lookups by slug or nibble scan the rows.
 */
#include "MsgType.h"

#include <array>

namespace NsT4a
{
namespace
{
struct MsgTypeRow
{
    const char* slug;
    const char* name;
    int statusNibble;
};

// Indexed by message kind id.
constexpr std::array<MsgTypeRow, MsgType::numTypes> msgTypes { {
    { "note", "Note", 9 },
    { "cc", "CC", 11 },
    { "program", "Program Change", 12 },
    { "pitch", "Pitch Bend", 14 },
    { "null", "null", 0 },
} };

const MsgTypeRow* rowOf (int typeId) noexcept
{
    return juce::isPositiveAndBelow (typeId, MsgType::numTypes) ? &msgTypes[(size_t) typeId] : nullptr;
}
} // namespace

// The id starts as note, so a text that matches no row leaves it there.
MsgType::MsgType (const juce::String& slug) : id (note)
{
    const auto key = slug.trim().toLowerCase();
    for (int i = 0; i < numTypes; ++i)
        if (key == msgTypes[(size_t) i].slug)
            id = i;
}

int MsgType::getTypeValue() const noexcept
{
    const auto* row = rowOf (id);
    return row != nullptr ? row->statusNibble : 0;
}

juce::String MsgType::slugForType (int typeId)
{
    const auto* row = rowOf (typeId);
    return row != nullptr ? juce::String (row->slug) : juce::String();
}

juce::String MsgType::nameForType (int typeId)
{
    const auto* row = rowOf (typeId);
    return row != nullptr ? juce::String (row->name) : juce::String();
}

// 0 is a match, not a failure: it finds the null row and gives 4, while 8 gives -1.
int tyva2index (int typeValue) noexcept
{
    for (int i = 0; i < MsgType::numTypes; ++i)
        if (msgTypes[(size_t) i].statusNibble == typeValue)
            return i;
    return -1;
}
} // namespace NsT4a
