#include "DocumentRepair.h"

#include "ControlIds.h"
#include "CtlStore.h"
#include "Indexes.h"
#include "UnitModels.h"

#include <map>
#include <vector>


namespace NsT4a
{
namespace
{
// The kind each control position gives, made once.
const std::vector<juce::var>& kindSlugs()
{
    static const auto slugs = [] {
        std::vector<juce::var> made;
        for (int k = 0; k < numCids; ++k)
            made.emplace_back (ctlTypeForCid (base1 (k)).getSlug());
        return made;
    }();
    return slugs;
}

/** Position k of a DAW mode holds this control as a written document has it: its id and
    kind those of k (the id as a number). */
bool controlInPlace (int k, const juce::ValueTree& control)
{
    if (control.getType() != Tags::control)
        return false;
    const auto* id = control.getPropertyPointer (Tags::id);
    if (id == nullptr || ! id->isInt() || (int) *id != base1 (k))
        return false;
    const auto* kind = control.getPropertyPointer (Tags::kind);
    return kind != nullptr && *kind == kindSlugs()[(size_t) k];
}

/** The factory document, built the first time a repair needs a node from it. */
class Defaults
{
public:
    const juce::ValueTree& root()
    {
        if (! tree.isValid())
            tree = CtlStore().getState();
        return tree;
    }

private:
    juce::ValueTree tree;
};

class Completer
{
public:
    /** With onlyCheck, changes nothing and notes whether anything would change; with
        controlsOfShownModesOnly too, looks at no controls of a slot's other modes. */
    Completer (RepairReport& r, const ControlsAsRead* checkedAsRead, bool onlyCheck = false,
               bool controlsOfShownModesOnly = false)
        : report (r), asRead (checkedAsRead), checkOnly (onlyCheck), shownModesOnly (onlyCheck && controlsOfShownModesOnly) {}

    void completeRoot (juce::ValueTree& root)
    {
        checkSelection (root, defaBase, MyConf::numModels, [this] { return defaults.root(); });
        arrange (root, Tags::model, MyConf::numModels, [] (int m) { return base1 (m); },
                 [this] (int m) { return defaults.root().getChild (m); }, report.models);

        for (int m = 0; m < MyConf::numModels; ++m)
        {
            auto model = root.getChild (m);
            completeModel (model, m);
        }
    }

    /** The unit at position m. */
    void completeModel (juce::ValueTree& model, int m)
    {
        setIdentity (model, Tags::pid, MyConf::pids[(size_t) m]);
        checkSelection (model, MyConf::baseSlotIndex, MyConf::numSlots - 1, [this, m] { return defaults.root().getChild (m); });
        arrange (model, Tags::slot, MyConf::numSlots, [] (int i) { return i; },
                 [this, m] (int i) { return defaults.root().getChild (m).getChild (i); }, report.slots);

        for (int i = 0; i < MyConf::numSlots && ! wouldChange; ++i)
        {
            auto slot = model.getChild (i);
            checkSelection (slot, CtlMode::none, numModes, [this, m, i] { return defaults.root().getChild (m).getChild (i); });
            arrange (slot, Tags::mode, numModes, [] (int j) { return base1 (j); },
                     [this, m, i] (int j) { return defaults.root().getChild (m).getChild (i).getChild (j); }, report.modes);

            for (int j = 0; j < numModes && ! wouldChange; ++j)
            {
                auto mode = slot.getChild (j);
                const CtlMode modeId (base1 (j));
                setIdentity (mode, Tags::mode, modeId.getSlug());
                setIdentity (mode, Tags::ptcl, mod2ptcl (modeId));
                if (shownModesOnly && base1 (j) != CtlStore::modeOfControls (slot.getProperty (Tags::current, 0)))
                    continue;
                if (passedAsRead (mode) || controlsInPlace (mode))
                    continue;
                arrange (mode, Tags::control, numCids, [] (int k) { return base1 (k); },
                         [this, m, i, j] (int k) { return defaults.root().getChild (m).getChild (i).getChild (j).getChild (k); },
                         report.controls);

                for (int k = 0; k < numCids && ! wouldChange; ++k)
                    setIdentity (mode.getChild (k), Tags::kind, kindSlugs()[(size_t) k]);
            }
        }
    }

    /** Only checking: something would have changed. */
    bool changeFound() const noexcept { return wouldChange; }

private:
    /** The reader found this DAW mode's controls in place as it built them. It lists such
        modes in reading order, which is the order they are met here unless a level above
        was rearranged (their controls are then checked below instead). */
    bool passedAsRead (const juce::ValueTree& mode)
    {
        if (asRead == nullptr || nextPassed >= asRead->passed.size() || asRead->passed[nextPassed] != mode)
            return false;
        ++nextPassed;
        return true;
    }

    /** The controls of a DAW mode need nothing: every position holds its control as
        written. Nine in ten nodes of a document are controls, so this one pass is what a
        complete document costs when the reader did not check them; any doubt goes the
        whole way (arrange, then the kinds). */
    static bool controlsInPlace (const juce::ValueTree& mode)
    {
        if (mode.getNumChildren() < numCids)
            return false;
        for (int k = 0; k < numCids; ++k)
            if (! controlInPlace (k, mode.getChild (k)))
                return false;
        return true;
    }

    static bool hasId (const juce::ValueTree& node, int id)
    {
        return has (node, Tags::id, id);
    }

    /** The node has the property, written as the expected value is. */
    static bool has (const juce::ValueTree& node, const juce::Identifier& property, const juce::var& expected)
    {
        const auto* value = node.getPropertyPointer (property);
        return value != nullptr && sameText (*value, expected);
    }

    /** The value is written as the expected one is (numbers compared as numbers, which is
        the same for whole numbers and costs no strings). */
    static bool sameText (const juce::var& value, const juce::var& expected)
    {
        if (value.isInt() && expected.isInt())
            return (int) value == (int) expected;
        return value.toString() == expected.toString();
    }

    /** Puts the children of one parent in order: position p holds a node of the type whose
        "id" is expectedId (p). When every such node carries a distinct id they are placed
        by it; otherwise by their order. Missing nodes come from the defaults; nodes that
        fit no position and elements of another type are kept behind. */
    template <typename ExpectedId, typename DefaultNode>
    void arrange (juce::ValueTree& parent, const juce::Identifier& type, int count, ExpectedId expectedId,
                  DefaultNode defaultNode, int& added)
    {
        bool inPlace = parent.getNumChildren() >= count;
        for (int p = 0; inPlace && p < count; ++p)
            inPlace = parent.getChild (p).getType() == type && hasId (parent.getChild (p), expectedId (p));
        if (inPlace || noteChangeWhenChecking())
            return;

        juce::Array<juce::ValueTree> proper, behind;
        for (const auto& child : parent)
            (child.getType() == type ? proper : behind).add (child);
        report.foreignMoved += behind.size();

        std::map<juce::String, juce::ValueTree> byId;
        for (const auto& child : proper)
            if (child.hasProperty (Tags::id))
                byId.emplace (child.getProperty (Tags::id).toString(), child);
        const bool placeById = (int) byId.size() == proper.size();

        const auto inOrder = proper;
        juce::Array<juce::ValueTree> ordered;
        for (int p = 0; p < count; ++p)
        {
            juce::ValueTree node;
            if (placeById)
            {
                if (const auto it = byId.find (juce::String (expectedId (p))); it != byId.end())
                    node = it->second;
            }
            else if (p < inOrder.size())
            {
                node = inOrder[p];
            }

            if (! node.isValid())
            {
                node = defaultNode (p).createCopy();
                ++added;
            }
            proper.removeFirstMatchingValue (node);
            ordered.add (node);
        }
        report.foreignMoved += proper.size(); // nodes of the type whose id fits no position
        behind.insertArray (0, proper.getRawDataPointer(), proper.size());

        parent.removeAllChildren (nullptr);
        for (auto& node : ordered)
            parent.appendChild (node, nullptr);
        for (auto& node : behind)
            parent.appendChild (node, nullptr);

        for (int p = 0; p < count; ++p)
            setIdentity (parent.getChild (p), Tags::id, expectedId (p));
    }

    /** A "current" value outside low..high (or no whole number) becomes the factory node's. */
    template <typename FactoryNode>
    void checkSelection (juce::ValueTree node, int low, int high, FactoryNode factoryNode)
    {
        if (! node.hasProperty (Tags::current))
            return;
        const auto value = node.getProperty (Tags::current);
        if ((juce::String ((int) value) == value.toString() && inRange ((int) value, low, high)) || noteChangeWhenChecking())
            return;
        node.setProperty (Tags::current, factoryNode().getProperty (Tags::current), nullptr);
        ++report.selections;
    }

    void setIdentity (juce::ValueTree node, const juce::Identifier& property, const juce::var& expected)
    {
        if (has (node, property, expected) || noteChangeWhenChecking())
            return;
        node.setProperty (property, expected, nullptr);
        ++report.identities;
    }

    /** When only checking, notes that a change is needed and says so (the caller then
        leaves the node as it is). */
    bool noteChangeWhenChecking()
    {
        if (checkOnly)
            wouldChange = true;
        return checkOnly;
    }

    RepairReport& report;
    const ControlsAsRead* const asRead;
    const bool checkOnly;
    const bool shownModesOnly;
    bool wouldChange = false;
    size_t nextPassed = 0;
    Defaults defaults;
};
} // namespace

juce::StringArray RepairReport::describe() const
{
    juce::StringArray lines;
    const auto add = [&lines] (int n, const char* singular, const char* plural, const char* what) {
        if (n > 0)
            lines.add (juce::String (n) + " " + (n == 1 ? singular : plural) + " " + what);
    };
    add (models, "unit", "units", "taken from the factory defaults");
    add (slots, "slot", "slots", "taken from the factory defaults");
    add (modes, "DAW mode", "DAW modes", "taken from the factory defaults");
    add (controls, "control", "controls", "taken from the factory defaults");
    add (identities, "position property (id, pid, kind, mode or protocol)", "position properties (id, pid, kind, mode or protocol)", "set");
    add (foreignMoved, "element that fits no position", "elements that fit no position", "kept behind the mapping");
    add (selections, "selection (unit, slot or DAW mode) out of range", "selections (unit, slot or DAW mode) out of range", "reset");
    return lines;
}

RepairReport completeDocument (juce::ValueTree& store)
{
    RepairReport report;
    Completer (report, nullptr).completeRoot (store);
    return report;
}

RepairReport completeDocument (juce::ValueTree& store, const ControlsAsRead& asRead)
{
    RepairReport report;
    Completer (report, &asRead).completeRoot (store);
    return report;
}

bool unitCompleteAsRead (const juce::ValueTree& model, int position, const ControlsAsRead& asRead, UnitControls controls)
{
    if (! juce::isPositiveAndBelow (position, MyConf::numModels) || model.getType() != Tags::model
        || ! model.hasProperty (Tags::id) || model.getProperty (Tags::id).toString() != juce::String (base1 (position)))
        return false;
    RepairReport unused;
    Completer checker (unused, &asRead, true, controls == UnitControls::ofShownModes);
    auto unit = model;
    checker.completeModel (unit, position);
    return ! checker.changeFound();
}

ControlsAsRead::ControlsAsRead() : ChildrenCheck (numCids) {}

bool ControlsAsRead::fits (int position, const juce::ValueTree& child) const
{
    return controlInPlace (position, child);
}
} // namespace NsT4a
