/*
 * Builds the value-name tables during compilation and exposes them as arrays of plain text
 * pointers. Note names are first spelled into fixed character buffers, and NOTE then points into
 * those; CC starts with one placeholder in every entry and overwrites the listed numbers, while
 * PITCH keeps its placeholder throughout. NCPP gathers the addresses of these tables so that a
 * message kind id picks one. A closing compile-time check walks all three tables and stops the
 * build if a text is too long.
 */
#include "MidiNames.h"

// Every table here is built at compile time (constexpr), so it is constant-
// initialised and safe to use from other translation units' static initialisers.

namespace NsT4a
{
namespace
{
using NameBuffer = std::array<char, valueNameBytes>;
using NameBuffers = std::array<NameBuffer, numValueNames>;

// Counts characters up to the ending zero, as std::strlen does, but can run in constant
// evaluation, which the length check at the end needs.
constexpr int textLength (const char* text) noexcept
{
    int n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// The comparison is strict because the ending zero needs a byte too: 39 characters pass, 40 fail.
constexpr bool fitsValueName (const char* text) noexcept { return textLength (text) < valueNameBytes; }

// Stores addresses, not copies, so the buffers must outlive the table; a temporary NameBuffers
// here would leave dangling pointers.
constexpr ValueNames pointersInto (const NameBuffers& buffers) noexcept
{
    ValueNames names {};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = buffers[i].data();
    return names;
}

constexpr ValueNames allNamed (const char* text) noexcept
{
    ValueNames names {};
    for (auto& name : names)
        name = text;
    return names;
}

//==============================================================================
// Naturals carry a leading blank so that every pitch class takes two characters.
constexpr std::array<const char*, 12> pitchClassNames { " C", "C#", " D", "D#", " E", " F",
                                                        "F#", " G", "G#", " A", "A#", " B" };

/** Pitch-class name followed by the octave note / 12 - 1 (from -1 to 9). */
constexpr NameBuffers buildNoteNames() noexcept
{
    // Zero-filled at the start, which supplies the ending zero of each name; the loop writes just
    // the visible characters, at most four ("C#-1").
    NameBuffers buffers {};
    for (int note = 0; note < numValueNames; ++note)
    {
        auto& out = buffers[(size_t) note];
        size_t pos = 0;

        for (const char* c = pitchClassNames[(size_t) (note % 12)]; *c != 0; ++c)
            out[pos++] = *c;

        // Integer division groups twelve notes: 61 gives 61 / 12 - 1 = 4 with pitch class 1, so
        // "C#4".
        const int octave = note / 12 - 1;
        if (octave < 0)
            out[pos++] = '-';
        out[pos++] = (char) ('0' + (octave < 0 ? -octave : octave));
    }
    return buffers;
}

constexpr NameBuffers noteNames = buildNoteNames();

//==============================================================================
struct ControllerName
{
    int number;
    const char* name;
};

// The named controllers; every other controller number is "--".
constexpr ControllerName controllerNames[] {
    {   0, "Bank MSB*(GS)" },
    {   1, "Modulation(GM)" },
    {   2, "Breath" },
    {   4, "Foot Pedal" },
    {   5, "Portamento Time(GM)" },
    {   6, "Data Entry MSB(GM)" },
    {   7, "Volume*(GM)" },
    {   8, "Balance(GM)" },
    {  10, "Pan(GM)" },
    {  11, "Expression*(GM)" },
    {  16, "Gp Control #1" },
    {  17, "Gp Control #2" },
    {  18, "Gp Control #3" },
    {  19, "Gp Control #4" },
    {  38, "Data Entry LSB" },
    {  64, "Hold Pedal #1*(GM)" },
    {  65, "Portamento(Gs)" },
    {  66, "Sostenuto(Gs)" },
    {  67, "Soft Pedal(Gs)" },
    {  68, "Legato Pedal" },
    {  69, "Hold Pedal #2" },
    {  70, "Sound Variation" },
    {  71, "Sound Timbre" },
    {  72, "Sound Release Time" },
    {  73, "Sound Attack Time" },
    {  74, "Sound Brightness" },
    {  75, "Sound Control #6" },
    {  76, "Sound Control #7" },
    {  77, "Sound Control #8" },
    {  78, "Sound Control #9" },
    {  79, "Sound Control #10" },
    {  80, "GP Control #5" },
    {  81, "GP Control #6" },
    {  82, "GP Control #7" },
    {  83, "GP Control #8" },
    {  84, "Portamento Control(GS)" },
    {  91, "Reverb Level(GS)" },
    {  92, "Tremolo Depth" },
    {  93, "Chorus Level(GS)" },
    {  94, "Celeste Depth" },
    {  95, "Phaser Depth" },
    {  96, "Data Increment" },
    {  97, "Data Decrement" },
    {  98, "Non-RPN*Param LSB(GS)" },
    {  99, "Non-RPN*Param MSB(GS)" },
    { 100, "RPN*Parameter LSB(GM)" },
    { 101, "RPN*Parameter MSB(GM)" },
    { 120, "All Sound Off*(GS)" },
    { 121, "Reset All Contorllers(GM)" },
    { 122, "Local On/Off" },
    { 123, "All Notes Off*(GM)" },
    { 124, "Omni Mode Off" },
    { 125, "Omni Mode On" },
    { 126, "Mono Mode On" },
    { 127, "Poly Mode On" },
};

constexpr ValueNames buildControllerNames() noexcept
{
    auto names = allNamed ("--");
    // A number listed twice would keep its later name, and one outside 0..127 would fail to
    // compile, since this runs in constant evaluation.
    for (const auto& c : controllerNames)
        names[(size_t) c.number] = c.name;
    return names;
}

constexpr bool allFit (const ValueNames& names) noexcept
{
    for (const auto* name : names)
        if (! fitsValueName (name))
            return false;
    return true;
}
} // namespace

// constexpr alone would give these tables internal linkage; the extern declarations in the header
// make them visible to other translation units.
constexpr ValueNames NOTE = pointersInto (noteNames);
constexpr ValueNames CC = buildControllerNames();
constexpr ValueNames PITCH = allNamed ("---");

// By MsgType id: note, cc, program, pitch, null.
constexpr std::array<const ValueNames*, MsgType::numTypes> NCPP { &NOTE, &CC, &PITCH, &PITCH, &PITCH };

static_assert (allFit (NOTE) && allFit (CC) && allFit (PITCH), "a value name exceeds its 40-byte entry");
} // namespace NsT4a
