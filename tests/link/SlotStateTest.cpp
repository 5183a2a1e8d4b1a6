// A slot's DAW and slot-send row live in a table and in the document: the pair moves together.

#include "link/HostState.h"
#include "link/SlotState.h"
#include "model/CtlMode.h"
#include "model/SlotSendSettings.h"
#include "model/Tags.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
class SlotState : public ::testing::Test
{
protected:
    // The tables under test are process-wide, so they are reset on both sides of a test: it
    // neither inherits values nor leaves any behind.
    void SetUp() override { t4atest::resetProcessWideState(); }
    void TearDown() override { t4atest::resetProcessWideState(); }

    static juce::Array<int> slotModesOfEveryUnit (const CtlStore& doc, int slotIndex)
    {
        juce::Array<int> modes;
        // Slot ids and units count from 1 in the document, while the tables count slots from 0. A
        // missing property reads as -1, which no expected mode equals.
        for (int unit = 1; unit <= MyConf::numModels; ++unit)
            modes.add (doc.getSlot (slotIndex + 1, unit).getProperty (Tags::current, -1));
        return modes;
    }

    static juce::Array<int> all (int mode)
    {
        juce::Array<int> modes;
        for (int unit = 1; unit <= MyConf::numModels; ++unit)
            modes.add (mode);
        return modes;
    }
};
} // namespace

TEST_F (SlotState, ADawChoiceReachesEveryUnitAndTheTableAndIsUndoneAsOneStep)
{
    auto doc = t4atest::defaultDocumentCopy();
    juce::UndoManager um;
    um.beginNewTransaction();
    setSlotDaw (doc.getState(), 1, CtlMode::cubase, &um);

    EXPECT_EQ (g_daw_indexes[1], (int) CtlMode::cubase);
    EXPECT_EQ (slotModesOfEveryUnit (doc, 1), all (CtlMode::cubase));
    EXPECT_EQ (slotModesOfEveryUnit (doc, 0), all (0)) << "other slots stay";

    // One undo must take back the change in every unit, as all of them were written in a single
    // transaction.
    ASSERT_TRUE (um.undo());
    EXPECT_EQ (slotModesOfEveryUnit (doc, 1), all (0));
    // The table is read again from the document here before it is checked; the slot-send test
    // below expects its row back straight after the undo.
    takeSlotDawsFromDocument (doc.getState());
    EXPECT_EQ (g_daw_indexes[1], 0);
}

TEST_F (SlotState, TheTablesFollowTheMasterUnitAndTheUnitsFollowTheTable)
{
    auto doc = t4atest::defaultDocumentCopy();
    doc.getSlot (3, 1).setProperty (Tags::current, (int) CtlMode::reaper, nullptr);
    doc.getSlot (1, 1).setProperty (Tags::daw2, 1, nullptr);
    doc.getSlot (2, 3).setProperty (Tags::current, (int) CtlMode::bitwig, nullptr); // an extender's own choice

    takeSlotDawsFromDocument (doc.getState());
    takeSlotSendFromDocument (doc.getState());
    EXPECT_EQ (g_daw_indexes[2], (int) CtlMode::reaper);
    EXPECT_EQ (g_daw_indexes[1], 0) << "the master unit's slot, not an extender's";
    // Row 0 belongs to slot id 1 and column 1 to daw2, the flag set above. The other two columns
    // show the default document's values, giving 1, 1, 0.
    EXPECT_EQ (g_slotSendSettings[0][1], 1);
    EXPECT_EQ (g_slotSendSettings[0][0], 1);
    EXPECT_EQ (g_slotSendSettings[0][2], 0);

    // The table wins over the units: the extender's bitwig in slot 2 is overwritten by the table's
    // 0.
    putSlotDawsIntoDocument (doc.getState());
    EXPECT_EQ (slotModesOfEveryUnit (doc, 2), all (CtlMode::reaper));
    EXPECT_EQ (slotModesOfEveryUnit (doc, 1), all (0));
}

TEST_F (SlotState, ASlotSendFlagChangesTableAndEveryUnitAndComesBackOnUndo)
{
    auto doc = t4atest::defaultDocumentCopy();
    juce::UndoManager um;
    um.beginNewTransaction();
    // Slot index 0 and column 2 correspond to slot id 1 and daw3 in the document.
    setSlotSendFlag (doc.getState(), 0, 2, 1, &um);
    EXPECT_EQ (g_slotSendSettings[0][2], 1);
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        EXPECT_EQ ((int) doc.getSlot (1, unit).getProperty (Tags::daw3), 1) << unit;
    EXPECT_EQ ((int) doc.getSlot (2, 1).getProperty (Tags::daw3), 0) << "other slots stay";

    // Read back from the document (as after a load), the row is the one set.
    resetSlotSendSettings();
    // The reset just before clears the row, so that the value checked next comes from the document
    // and is not left over from the call above.
    takeSlotStateFromDocument (doc.getState());
    EXPECT_EQ (g_slotSendSettings[0][2], 1);

    ASSERT_TRUE (um.undo());
    // Checked without another read from the document: the undo itself has to restore the table
    // along with the units.
    EXPECT_EQ (g_slotSendSettings[0][2], 0);
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        EXPECT_EQ ((int) doc.getSlot (1, unit).getProperty (Tags::daw3), 0) << unit;
}
