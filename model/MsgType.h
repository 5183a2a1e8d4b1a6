#pragma once
// The kind of a plain MIDI message a control can send.

#include <juce_core/juce_core.h>

namespace NsT4a
{
class MsgType
{
public:
    enum : int { note = 0, cc, program, pitch, null };
    static constexpr int numTypes = 5;

    MsgType (int typeId) noexcept : id (typeId) {}
    /** Looks the trimmed, lower-cased text up among the slugs; no match gives "note". */
    explicit MsgType (const juce::String& slug);

    int getType() const noexcept { return id; }
    juce::String getSlug() const { return slugForType (id); }
    juce::String getName() const { return nameForType (id); }
    /** The status nibble of the message kind (9, 11, 12, 14, 0); 0 outside the table. */
    int getTypeValue() const noexcept;

    static juce::String slugForType (int typeId);
    static juce::String nameForType (int typeId);

private:
    int id;
};

/** Position of a status nibble among 9, 11, 12, 14, 0, or -1. */
int tyva2index (int typeValue) noexcept;
} // namespace NsT4a
