#pragma once
// DAW files: the mapping of one DAW on one unit (a "mode" node with its 252 controls) as a
// small XML file that owners of a unit share, and putting such a file into a slot of a unit
// of the same kind. The file speaks the mapping file's vocabulary under a root of its own:
//
//   <rivodaw product="T4-A" daw="cubase" ver="0.32">
//     <mode id="2" mode="cubase" protocol="0"> 252 <ctl .../> elements </mode>
//   </rivodaw>
//
// "product" names the kind of unit: "T4-A" for the master unit, "T4-B" for every extender
// (T4-B .. T4-B7 are one kind, numbered). The command-line tool and the editor both export
// and import through these functions.

#include "model/CtlMode.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <string_view>

namespace NsT4a
{
inline constexpr const char* dawFileExtension = ".rivodaw";
/** The file choosers' pattern for DAW files. */
inline constexpr const char* dawFilePattern = "*.rivodaw";
static_assert (std::string_view (dawFilePattern).substr (1) == std::string_view (dawFileExtension));

/** The names only a DAW file uses (its "ver" is the document's Tags::version). */
namespace DawFileTags
{
inline const juce::Identifier root { "rivodaw" };
inline const juce::Identifier product { "product" };
inline const juce::Identifier daw { "daw" };
} // namespace DawFileTags

// What export and import say (%DAW% and %DAW2% DAW names, %SLOT% a slot number, %UNIT% a
// unit name, %KIND% a kind of unit, %WHY% a reason).
namespace DawFileText
{
inline constexpr const char* cannotWrite = "Failed to write the DAW file";
inline constexpr const char* cannotRead = "Could not read the DAW file";
inline constexpr const char* noDawToExport = "Slot %SLOT% of the %UNIT% runs no DAW";
inline constexpr const char* noSuchSlot = "There is no slot %SLOT% on unit %UNIT%";
inline constexpr const char* otherKind = "This DAW file was made for a %KIND%; the %UNIT% is another kind of unit.";
inline constexpr const char* otherProtocol =
    "This DAW file holds a %PROTO% mapping (%DAW%), and %DAW2% speaks %PROTO2%: a mapping goes only into a DAW of its own protocol.";
inline constexpr const char* otherDaw = "This DAW file holds the %DAW% mapping; slot %SLOT% of the %UNIT% runs %DAW2%.";
} // namespace DawFileText

/** The kind of unit that a unit (number 1..8) is, as a DAW file's header names it: the
    master unit's name for unit 1, the first extender's for every extender; empty outside 1..8. */
juce::String unitKindName (int unit);

/** A DAW file as read. */
struct DawFile
{
    juce::String product; // the kind of unit it was made for
    CtlMode mode;         // the DAW whose mapping it holds
    juce::ValueTree modeNode;
};

/** The DAW file of a DAW's mapping (mode 1..18) in a slot (id 1..3) of a unit (1..8), as text. */
juce::Result dawFileXml (const juce::ValueTree& document, int unit, int slotId, CtlMode mode, std::string& xml);

/** Writes the DAW file of a DAW's mapping in a slot of a unit; the file is replaced only once
    the new one is completely on disk. */
juce::Result exportDaw (const juce::ValueTree& document, int unit, int slotId, CtlMode mode, const juce::File& file);

/** Reads a DAW file: its header must name a product, one of the 18 DAWs and this editor's
    document version, and it must hold exactly that DAW's mapping of 252 controls, each with
    its own id and kind, LCD buttons locked only to LCD buttons. The result names what is wrong.
    The first form parses in place and overwrites the text. */
juce::Result parseDawFile (std::string& text, DawFile& file);
juce::Result readDawFile (const juce::File& source, DawFile& file);

/** Where a DAW file goes: unit, slot and the DAW whose mapping it replaces. */
struct DawImport
{
    int unit = 0, slotId = 0;
    CtlMode target;
    /** The slot ran no DAW: it runs the target DAW from now on, on every unit. */
    bool givesSlotItsDaw = false;
    /** The file holds another DAW (of the same protocol): the user agrees first. */
    bool otherDaw = false;
};

/** Decides where a DAW file goes in a slot (id 1..3) of a unit (1..8): into the DAW
    requested (when valid), else the DAW the slot runs, else the file's DAW (the slot then
    runs it). Fails, saying why, for a file made for another kind of unit, a slot that does
    not exist, or a target DAW of the other protocol (HUI and Mackie Control never mix). */
juce::Result planDawImport (const juce::ValueTree& document, const DawFile& file, int unit, int slotId,
                            CtlMode requested, DawImport& plan);

/** The text that says the file holds another DAW than the target (plan.otherDaw). */
juce::String otherDawText (const DawFile& file, const DawImport& plan);

/** Puts the file's mapping in place of the target DAW's in the slot, as one set of changes
    recorded through um: every control takes the file's properties, except the buttons whose
    function Pro Tools fixes. Into another DAW, a function name the file's DAW gave its
    control becomes the target DAW's name of that function (typed names stay). A slot that
    ran no DAW runs the target on every unit (setSlotDaw). Marks the slot changed. */
void applyDawImport (const juce::ValueTree& document, const DawFile& file, const DawImport& plan, juce::UndoManager* um);
} // namespace NsT4a
