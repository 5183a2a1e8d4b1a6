// The mapping document: its skeleton, the lookups and the control-node helpers.

#include "model/ControlIds.h"
#include "model/CtlStore.h"
#include "model/CtlValueType.h"
#include "model/UnitModels.h"
#include "link/EditorView.h"
#include "link/HostState.h"
#include "model/EditedUnit.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
// The process-wide state is reset on both sides of a test, since a test here sets the global g_pid
// and the next one must not inherit it.
class Document : public ::testing::Test
{
protected:
    void SetUp() override { t4atest::resetProcessWideState(); }
    void TearDown() override { t4atest::resetProcessWideState(); }

    /** The bare skeleton, without the factory mapping. */
    static CtlStore skeleton()
    {
        // The root starts without children; addMissingProps adds every model, slot, mode and
        // control node below it.
        CtlStore store { juce::ValueTree (Tags::store) };
        store.addMissingProps();
        return store;
    }
};
} // namespace

TEST_F (Document, SkeletonHasEveryNodeInPositionAndIdOrder)
{
    // Must be set before the skeleton is built, because the root takes its current model from it:
    // the third unit gives 3.
    g_pid = 0x813; // T4-B2, the third unit
    const auto store = skeleton();
    const auto root = store.getState();

    EXPECT_EQ ((int) root.getProperty (Tags::current), 3);
    EXPECT_EQ (root.getProperty (Tags::version).toString(), "0.32");
    ASSERT_EQ (root.getNumChildren(), 8);

    int controls = 0;
    for (int m = 0; m < 8; ++m)
    {
        const auto model = root.getChild (m);
        EXPECT_EQ (model.getType(), Tags::model);
        EXPECT_EQ ((int) model.getProperty (Tags::id), m + 1);
        EXPECT_EQ ((int) model.getProperty (Tags::current), 0);
        EXPECT_EQ ((int) model.getProperty (Tags::pid), MyConf::pids[(size_t) m]);
        ASSERT_EQ (model.getNumChildren(), 3);

        for (int i = 0; i < 3; ++i)
        {
            const auto slot = model.getChild (i);
            EXPECT_EQ ((int) slot.getProperty (Tags::id), i);
            // The fallback of -1 tells a missing property from a stored 0, which a plain read
            // would show alike.
            for (const auto* tag : { &Tags::current, &Tags::daw1, &Tags::daw2, &Tags::daw3 })
                EXPECT_EQ ((int) slot.getProperty (*tag, -1), 0);
            ASSERT_EQ (slot.getNumChildren(), 18);

            for (int j = 0; j < 18; ++j)
            {
                const auto mode = slot.getChild (j);
                // Mode ids count from 1 while child positions count from 0, so mode j + 1 sits at
                // child j.
                EXPECT_EQ ((int) mode.getProperty (Tags::id), j + 1);
                EXPECT_EQ (mode.getProperty (Tags::mode).toString(), CtlMode (j + 1).getSlug());
                EXPECT_EQ ((int) mode.getProperty (Tags::ptcl), j + 1 == 3 ? 1 : 0);
                ASSERT_EQ (mode.getNumChildren(), 252);
                controls += mode.getNumChildren();
            }
        }
    }
    // 8 models x 3 slots x 18 modes x 252 controls = 108864.
    EXPECT_EQ (controls, 108864);

    // A fresh control reads as func 0 until the defaults are applied.
    for (int cid : { 1, 80, 81, 136, 252 })
    {
        // The arguments are the cid, the slot and the unit, all counted from 1; slot 2 of unit 5
        // shows that nodes away from the first ones are filled too.
        const auto control = store.getControlOfSlot (cid, 2, 5);
        EXPECT_EQ ((int) control.getProperty (Tags::cid), cid);
        EXPECT_EQ (control.getProperty (Tags::kind).toString(), ctlTypeForCid (cid).getSlug());
        EXPECT_EQ (control.getProperty (Tags::vtype).toString(), "nil");
        // The text "nil" stays in the node, but parsing it gives func, so code that reads the type
        // sees function 0.
        EXPECT_EQ (CtlValueType (control.getProperty (Tags::vtype).toString()), CtlValueType::func);
        EXPECT_EQ ((int) control.getProperty (Tags::value), 0);
        EXPECT_EQ (control.getProperty (Tags::name).toString(), "");
        // Only LCD buttons can be locked to another control, so the property must be absent
        // elsewhere and not merely 0.
        EXPECT_EQ (control.hasProperty (Tags::lockedBy), controlIsLcdButton (cid));
    }
}

TEST_F (Document, LookupsFollowTheCurrentModelAndSlot)
{
    auto store = skeleton();
    auto root = store.getState();

    // No DAW chosen: controls live in the bitwig node.
    EXPECT_EQ (store.getControlOfSlot (1, 1, 1), root.getChild (0).getChild (0).getChild (0).getChild (0));

    // The levels count differently. The root's current is a model id, so 4 is child 3; the model's
    // current is a slot position, so 2 is child 2; the slot's current is a mode id, so Live is
    // child 4. Cid 17 is then child 16.
    root.setProperty (Tags::current, 4, nullptr);
    auto model4 = root.getChild (3);
    model4.setProperty (Tags::current, 2, nullptr);
    model4.getChild (2).setProperty (Tags::current, CtlMode::live, nullptr);
    EXPECT_EQ (store.getControl (17), model4.getChild (2).getChild (4).getChild (16));
    EXPECT_EQ (store.getSlotIndex(), 2);
    EXPECT_EQ ((int) store.getCtlMode(), CtlMode::live);
    // This lookup takes a slot number from 1, so 3 means the slot whose index is 2.
    EXPECT_EQ ((int) store.getModeOfSlot (3), CtlMode::live);
    EXPECT_EQ ((int) store.getModeOfSlot (1), 0);

    // "Remove this DAW" leaves no valid mode.
    model4.getChild (2).setProperty (Tags::current, 0, nullptr);
    EXPECT_FALSE (store.getCtlMode().isValid());

    // A slot index out of range and a mode out of range give mode 0 too.
    model4.getChild (2).setProperty (Tags::current, 19, nullptr);
    // 19 is one past the last of the 18 modes.
    EXPECT_EQ ((int) store.getCtlMode(), 0);
    // The slots have positions 0 to 2, so 5 names none; the mode falls back to 0, but a control
    // lookup gives an invalid tree and not a control of some other slot.
    model4.setProperty (Tags::current, 5, nullptr);
    EXPECT_EQ ((int) store.getCtlMode(), 0);
    EXPECT_FALSE (store.getControl (1).isValid());

    // A model without "current" answers with its first slot; a root without it with model 1.
    model4.removeProperty (Tags::current, nullptr);
    EXPECT_EQ (store.getSlot(), model4.getChild (0));
    root.removeProperty (Tags::current, nullptr);
    EXPECT_EQ (store.getModel(), root.getChild (0));
    EXPECT_FALSE (store.getModel (9).isValid());
    // 252 is the last cid, so 253 is the first that must find nothing.
    EXPECT_FALSE (store.getControlOfSlot (253, 1, 1).isValid());
}

TEST_F (Document, StoresOnOneTreeShareIt)
{
    auto a = skeleton();
    // A juce::ValueTree is a handle to shared, reference-counted data, so this second store works
    // on the same nodes and not on a copy.
    CtlStore b (a.getState());
    a.getControlOfSlot (5, 1, 1).setProperty (Tags::name, "Shared", nullptr);
    EXPECT_EQ (b.getControlOfSlot (5, 1, 1).getProperty (Tags::name).toString(), "Shared");
}

TEST_F (Document, ClearPropsEmptiesTheActionAndKeepsWhatItShould)
{
    // Whether the name survives depends on the type the control had before: it stays for "midi"
    // and for an already empty "null" control, and goes for the others, "nil" included.
    const std::vector<std::pair<const char*, bool>> nameKept {
        { "func", false }, { "hotkey", false }, { "mouse", false }, { "hui", false },
        { "midi", true },  { "null", true },    { "nil", false },
    };
    for (const auto& [valueType, kept] : nameKept)
    {
        // Each type needs a new node, because clearProps sets the type to "null" and a reused node
        // would carry that into the next round.
        juce::ValueTree control (Tags::control);
        control.setProperty (Tags::cid, 7, nullptr);
        control.setProperty (Tags::vtype, valueType, nullptr);
        control.setProperty (Tags::name, "My name", nullptr);
        control.setProperty (Tags::ctrl2, true, nullptr);
        control.setProperty (Tags::keyname3, "F1", nullptr);
        control.setProperty (Tags::lockedBy, 37, nullptr);
        control.setProperty (Tags::diyNameQ, 1, nullptr);
        control.setProperty (Tags::key, 21, nullptr);

        clearProps (control);

        EXPECT_EQ (control.getProperty (Tags::name).toString(), kept ? "My name" : "") << valueType;
        EXPECT_EQ (control.getProperty (Tags::vtype).toString(), "null");
        EXPECT_EQ (control.getProperty (Tags::type).toString(), "nil");
        EXPECT_EQ ((int) control.getProperty (Tags::key), 0);
        // The empty value is -1 and not 0, since 0 is a real one: the first Pro Tools knob has v2
        // = 0.
        EXPECT_EQ ((int) control.getProperty (Tags::v1), -1);
        EXPECT_EQ ((int) control.getProperty (Tags::v2), -1);
        EXPECT_EQ ((int) control.getProperty (Tags::chan), 0);
        // untouched
        EXPECT_TRUE ((bool) control.getProperty (Tags::ctrl2));
        EXPECT_EQ (control.getProperty (Tags::keyname3).toString(), "F1");
        EXPECT_EQ ((int) control.getProperty (Tags::lockedBy), 37);
        EXPECT_EQ ((int) control.getProperty (Tags::diyNameQ), 1);
        EXPECT_EQ ((int) control.getProperty (Tags::cid), 7);
    }
}

TEST_F (Document, CopyAndSwapKeepEachNodesId)
{
    auto store = t4atest::defaultDocumentCopy();
    auto five = store.getControl (5);
    auto nine = store.getControl (9);
    five.setProperty (Tags::lockedBy, 37, nullptr);
    five.setProperty (Tags::diyNameQ, 1, nullptr);
    // These have to be deep copies made before the swap; five and nine are handles to the live
    // nodes and will show the swapped contents.
    const auto fiveBefore = five.createCopy();
    const auto nineBefore = nine.createCopy();

    // The contents change places while the nodes stay where they are, so the two handles remain
    // usable and each cid still fits its position.
    swapValueTreeOfMappable (store, 5, 9);

    EXPECT_EQ ((int) five.getProperty (Tags::cid), 5);
    EXPECT_EQ ((int) nine.getProperty (Tags::cid), 9);
    auto expectSameExceptId = [] (const juce::ValueTree& a, const juce::ValueTree& b) {
        // The loop walks only the names of the first tree, so the equal count is what catches a
        // property that only the second one has.
        EXPECT_EQ (a.getNumProperties(), b.getNumProperties());
        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            const auto name = a.getPropertyName (i);
            if (name != Tags::cid)
            {
                EXPECT_EQ (a.getProperty (name), b.getProperty (name)) << name.toString();
            }
        }
    };
    expectSameExceptId (five, nineBefore);
    expectSameExceptId (nine, fiveBefore);
    // The lock travels with the mapping: the 37 set on control 5 is now on control 9.
    EXPECT_EQ ((int) nine.getProperty (Tags::lockedBy), 37);

    // A node without a parent and with nothing but a cid: the copy must bring in the other
    // properties and leave the 44 alone.
    juce::ValueTree destination (Tags::control);
    destination.setProperty (Tags::cid, 44, nullptr);
    copyValueTreeOfControl (five, destination);
    EXPECT_EQ ((int) destination.getProperty (Tags::cid), 44);
    EXPECT_EQ (destination.getProperty (Tags::name), five.getProperty (Tags::name));
}
