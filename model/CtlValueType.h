#pragma once
// The kind of action a control carries.

#include <juce_core/juce_core.h>

namespace NsT4a
{
class CtlValueType
{
public:
    enum : int { func = 0, hotkey, midi, mouse, hui, null };
    static constexpr int numTypes = 6;

    CtlValueType() noexcept = default;
    CtlValueType (int typeId) noexcept : id (typeId) {}
    /** Compares the trimmed text case-sensitively with the slugs; no match gives "func". */
    explicit CtlValueType (const juce::String& slug);

    int getType() const noexcept { return id; }
    operator int() const noexcept { return id; }
    juce::String getSlug() const { return slugForType (id); }

    bool operator== (const CtlValueType& other) const noexcept { return id == other.id; }
    bool operator!= (const CtlValueType& other) const noexcept { return id != other.id; }
    bool operator== (int other) const noexcept { return id == other; }
    bool operator!= (int other) const noexcept { return id != other; }

    /** The slug of a kind; empty outside 0..5. */
    static juce::String slugForType (int typeId);

private:
    int id = func;
};
} // namespace NsT4a
