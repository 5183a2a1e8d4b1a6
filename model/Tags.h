/*
 * Gathers the identifiers of the document as shared constants, one object each for the whole
 * program because they are inline. The quoted text is the name that counts in the document, and it
 * can differ from the constant's own name, as with rota and "rotate". stroke() bundles the names
 * of one hotkey stroke, so the same code can work on any of the three.
 */
#pragma once
// Node types and property names of the mapping document.

#include <juce_data_structures/juce_data_structures.h>

class Tags
{
public:
    // node types
    inline static const juce::Identifier store { "store" };
    inline static const juce::Identifier model { "model" };
    inline static const juce::Identifier slot { "slot" };
    inline static const juce::Identifier mode { "mode" };
    inline static const juce::Identifier control { "ctl" };

    // document, model, slot and mode properties
    inline static const juce::Identifier current { "current" };
    inline static const juce::Identifier version { "ver" };
    inline static const juce::Identifier pid { "pid" };
    inline static const juce::Identifier id { "id" };
    // Has the same text as id and therefore compares equal to it: a node holds a single "id"
    // property, whichever constant is used.
    inline static const juce::Identifier cid { "id" };
    inline static const juce::Identifier ptcl { "protocol" };
    inline static const juce::Identifier daw1 { "daw1" };
    inline static const juce::Identifier daw2 { "daw2" };
    inline static const juce::Identifier daw3 { "daw3" };

    // control properties
    inline static const juce::Identifier kind { "kind" };
    // Equal to kind in the same way, so a value set through one constant replaces the value set
    // through the other on the same node.
    inline static const juce::Identifier ctrlType { "kind" };
    inline static const juce::Identifier vtype { "valueType" };
    inline static const juce::Identifier value { "value" };
    inline static const juce::Identifier name { "name" };
    inline static const juce::Identifier diyNameQ { "diyNameQ" };
    inline static const juce::Identifier lockedBy { "lockBy" };
    inline static const juce::Identifier msgValue { "msgValue" };
    inline static const juce::Identifier type { "type" };
    inline static const juce::Identifier chan { "chan" };
    inline static const juce::Identifier rota { "rotate" };
    inline static const juce::Identifier v1 { "val1" };
    inline static const juce::Identifier v2 { "val2" };

    // hotkey strokes 1, 2 and 3
    inline static const juce::Identifier ctrl { "ctrl" };
    inline static const juce::Identifier shift { "shift" };
    inline static const juce::Identifier alt { "alt" };
    inline static const juce::Identifier cmd { "cmd" };
    inline static const juce::Identifier key { "key" };
    inline static const juce::Identifier keyname { "keyName" };
    inline static const juce::Identifier ctrl2 { "ctrl2" };
    inline static const juce::Identifier shift2 { "shift2" };
    inline static const juce::Identifier alt2 { "alt2" };
    inline static const juce::Identifier cmd2 { "cmd2" };
    inline static const juce::Identifier key2 { "key2" };
    inline static const juce::Identifier keyname2 { "keyName2" };
    inline static const juce::Identifier ctrl3 { "ctrl3" };
    inline static const juce::Identifier shift3 { "shift3" };
    inline static const juce::Identifier alt3 { "alt3" };
    inline static const juce::Identifier cmd3 { "cmd3" };
    inline static const juce::Identifier key3 { "key3" };
    inline static const juce::Identifier keyname3 { "keyName3" };

    /** The property names of one hotkey stroke (0, 1 or 2). */
    struct StrokeTags
    {
        // These are references to the static members above, which live until the program ends, so
        // a StrokeTags may be copied and kept. stroke() fills them by position: swapping two of
        // them here would exchange their names without a compile error.
        const juce::Identifier &ctrl, &shift, &alt, &cmd, &key, &keyName;
    };
    static StrokeTags stroke (int index);
};
