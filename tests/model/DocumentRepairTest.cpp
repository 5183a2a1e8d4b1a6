// Completing damaged documents.

#include "model/DocumentRepair.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"
#include "support/DefaultDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace NsT4a;

namespace
{
/** The factory document damaged, written as the settings are, then read back with the
    reader's check of the controls. */
::testing::AssertionResult damagedAndReadBack (const std::function<void (juce::ValueTree&)>& damage, juce::ValueTree& damaged,
                                               juce::ValueTree& read, ControlsAsRead& asRead)
{
    // Edits a copy, since defaultDocument() is also what the tests compare against. The damaged
    // tree goes back to the caller as well as the parsed one, so that a test can repair both and
    // compare the results.
    damaged = t4atest::defaultDocument().createCopy();
    damage (damaged);
    auto text = documentToXml (damaged, XmlLayout::singleLine);
    juce::String why;
    // The parser fills asRead while it builds read, so the two belong together. On failure the
    // reason travels in the assertion result and shows up at the caller's ASSERT_TRUE.
    if (parseDocumentXml (text, "store", read, why, &asRead))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}
} // namespace

TEST (DocumentRepair, ACompleteDocumentNeedsNothing)
{
    auto doc = t4atest::defaultDocument().createCopy();
    // Both checks are needed: an empty report alone would not show a silent change to the tree,
    // and an equal tree alone would not show a repair reported without cause.
    const auto report = completeDocument (doc);
    EXPECT_FALSE (report.anything()) << report.describe().joinIntoString ("; ");
    EXPECT_TRUE (doc.isEquivalentTo (t4atest::defaultDocument()));
}

TEST (DocumentRepair, NodesComeBackByIdAndTheRestIsKept)
{
    auto doc = t4atest::defaultDocument().createCopy();
    // A ValueTree is a handle to a shared node, so edits made through mode change doc, and mode
    // still points at the same node when it is inspected after the repair.
    auto mode = doc.getChild (2).getChild (1).getChild (5);
    // The rename comes first because the two edits below shift the indexes. It is no damage, only
    // a user's value that has to survive the repair.
    mode.getChild (251).setProperty (Tags::name, "Last one", nullptr);
    mode.removeChild (100, nullptr);                                   // cid 101
    mode.addChild (juce::ValueTree ("comment"), 0, nullptr);          // another element in front
    doc.getChild (0).removeChild (1, nullptr);                         // slot 2 of unit 1
    doc.getChild (5).getChild (0).removeProperty (Tags::id, nullptr); // a slot without id
    // The five damages sit in four different units, so that one call has to deal with several
    // levels of the tree in a single pass.
    doc.getChild (6).getChild (0).getChild (3).setProperty (Tags::mode, "wrong", nullptr);

    const auto report = completeDocument (doc);
    // Before the repair the comment is at index 0, controls 1 to 100 are at indexes 1 to 100, and
    // 102 to 252 follow from 101. Matching by position would misjudge nearly all of them; matching
    // by cid finds exactly one missing.
    EXPECT_EQ (report.controls, 1);
    // Only the removed slot counts as added. The slot that merely lost its id is kept and gets the
    // id back, as checked below.
    EXPECT_EQ (report.slots, 1);
    EXPECT_EQ (report.foreignMoved, 1);
    // Five damages give four entries here, so an entry does not stand for one damage each.
    EXPECT_EQ (report.describe().size(), 4) << report.describe().joinIntoString ("; ");

    EXPECT_EQ (mode.getChild (251).getProperty (Tags::name).toString(), "Last one");
    EXPECT_EQ ((int) mode.getChild (100).getProperty (Tags::cid), 101);
    // With control 101 back, the controls fill indexes 0 to 251 and the comment lands right behind
    // them at 252. Foreign elements are moved, not deleted.
    EXPECT_EQ (mode.getChild (252).getType().toString(), "comment");
    EXPECT_EQ ((int) doc.getChild (0).getChild (1).getProperty (Tags::id), 1);
    EXPECT_EQ ((int) doc.getChild (5).getChild (0).getProperty (Tags::id), 0);
    EXPECT_EQ (doc.getChild (6).getChild (0).getChild (3).getProperty (Tags::mode).toString(), "logic");

    // Now the document reads as a complete one everywhere.
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 18; ++j)
                ASSERT_GE (doc.getChild (m).getChild (i).getChild (j).getNumChildren(), 252);
}

TEST (DocumentRepair, AnEmptyStoreBecomesTheFactoryDocument)
{
    // A bare root without properties or children is the smallest input that still has the right
    // type.
    juce::ValueTree doc (Tags::store);
    const auto report = completeDocument (doc);
    EXPECT_EQ (report.models, 8);
    EXPECT_EQ (doc.getNumChildren(), 8);
    // One whole unit is compared in depth, which covers the slots, modes and controls created
    // beneath it as well as the unit node itself.
    EXPECT_TRUE (doc.getChild (4).isEquivalentTo (t4atest::defaultDocument().getChild (4)));
}

TEST (DocumentRepair, SelectionsOutsideTheirRangeAreReset)
{
    // Each case damages one "current" value: the unit's slot index, a slot's DAW mode
    // (it becomes part of the slot byte sent to the units) or the edited unit.
    struct Case { int model, slot; juce::var value; bool repaired; };
    // A slot of -1 aims at the unit and a model of -1 at the document root. The cases mark the
    // accepted ranges: 0 to 18 for a slot's value, up to 2 for a unit's, 1 to 8 for the root's.
    // Text passes if it is a number as a whole: "12" stays, "7x" is reset.
    const std::vector<Case> cases {
        { 0, 0, 50, true }, { 0, 1, 19, true }, { 3, 2, -1, true }, { 2, 0, "abc", true }, { 2, 0, "7x", true },
        { 1, 2, 18, false }, { 1, 1, 0, false }, { 5, 0, "12", false },
        { 4, -1, 3, true }, { 4, -1, 2, false },
        { -1, -1, 9, true }, { -1, -1, 0, true }, { -1, -1, 8, false },
    };
    for (const auto& c : cases)
    {
        auto doc = t4atest::defaultDocument().createCopy();
        auto node = c.model < 0 ? doc : c.slot < 0 ? doc.getChild (c.model) : doc.getChild (c.model).getChild (c.slot);
        // Taken before the value is overwritten, because a repaired case must return to exactly
        // this.
        const auto factoryValue = node.getProperty (Tags::current);
        node.setProperty (Tags::current, c.value, nullptr);

        const auto report = completeDocument (doc);
        const auto trace = c.value.toString() + " at " + juce::String (c.model) + "/" + juce::String (c.slot);
        EXPECT_EQ (report.selections, c.repaired ? 1 : 0) << trace;
        EXPECT_EQ (node.getProperty (Tags::current).toString(), (c.repaired ? factoryValue : c.value).toString()) << trace;
        // Ties the whole report to this one value: a reset must be reported, and an accepted value
        // must cause no other repair either.
        EXPECT_EQ (report.anything(), c.repaired) << trace;
    }
}

TEST (DocumentRepair, EveryControlIsCheckedForItsPlaceAndKind)
{
    // One control of one DAW mode damaged (or only written differently) at a time; the
    // other controls of that mode and every other mode are in place.
    struct Case { const char* what; int cid; juce::Identifier property; juce::var value; int identities; };
    // The last column tells whether the control counts as repaired. Ids are compared by value, so
    // the text "90" passes for control 90, while the kind must be the right name, so the number 2
    // is replaced.
    const std::vector<Case> cases {
        { "kind wrong", 17, Tags::kind, "knob", 1 },
        { "kind missing", 252, Tags::kind, {}, 1 },
        { "kind of the first control wrong", 1, Tags::kind, "fader", 1 },
        { "id wrong", 40, Tags::id, 41, 1 },
        { "id as text", 90, Tags::id, "90", 0 },
        { "kind as a number", 3, Tags::kind, 2, 1 },
    };
    for (const auto& c : cases)
    {
        auto doc = t4atest::defaultDocument().createCopy();
        // Factory controls stand in cid order from 1, so cid 17 is at index 16.
        auto control = doc.getChild (7).getChild (2).getChild (17).getChild (c.cid - 1);
        const auto factory = t4atest::defaultDocument().getChild (7).getChild (2).getChild (17).getChild (c.cid - 1);
        // A void value stands for a missing property. Setting a void var would leave the property
        // present, so it is removed instead.
        if (c.value.isVoid())
            control.removeProperty (c.property, nullptr);
        else
            control.setProperty (c.property, c.value, nullptr);

        const auto report = completeDocument (doc);
        EXPECT_EQ (report.identities, c.identities) << c.what;
        // A wrong kind or id must not make the control look missing or foreign, which would
        // replace it and lose its other values.
        EXPECT_EQ (report.controls + report.foreignMoved, 0) << c.what;
        EXPECT_EQ (control.getProperty (Tags::kind).toString(), factory.getProperty (Tags::kind).toString()) << c.what;
        EXPECT_EQ (control.getProperty (Tags::id).toString(), factory.getProperty (Tags::id).toString()) << c.what;
        // Comparing ValueTrees with == asks whether both refer to the same node, not whether their
        // contents match. The control was therefore mended where it stood, not exchanged for a
        // factory copy.
        EXPECT_EQ (doc.getChild (7).getChild (2).getChild (17).getChild (c.cid - 1), control) << c.what;
    }
}

TEST (DocumentRepair, ModesTheReaderFoundInPlaceAreSparedAndNothingElse)
{
    // The document written, read back with the reader's check of the controls, then
    // completed: as the same document completed by walking every control.
    const int allModes = MyConf::numModels * MyConf::numSlots * numModes;
    struct Case { const char* what; std::function<void (juce::ValueTree&)> damage; int modesPassed; };
    const std::vector<Case> cases {
        { "complete", [] (juce::ValueTree&) {}, allModes },
        { "a control's kind wrong", [] (juce::ValueTree& d) { d.getChild (4).getChild (1).getChild (9).getChild (30).setProperty (Tags::kind, "wrong", nullptr); },
          allModes - 1 },
        { "two controls swapped", [] (juce::ValueTree& d) { d.getChild (0).getChild (0).getChild (0).moveChild (5, 6, nullptr); }, allModes - 1 },
        { "something in front of the controls", [] (juce::ValueTree& d) { d.getChild (7).getChild (2).getChild (17).addChild (juce::ValueTree ("note"), 0, nullptr); },
          allModes - 1 },
        // The reader lists modes in its order; here the completion meets them in another, and
        // the damaged one of the two must still be walked.
        { "two modes swapped, one damaged", [] (juce::ValueTree& d) {
              auto slot = d.getChild (3).getChild (1);
              // The damage is done at index 5, then the swap carries that mode to index 4. Only
              // the damaged mode fails the reader's check; the intact one passes although it is
              // out of place.
              slot.getChild (5).getChild (10).setProperty (Tags::kind, "wrong", nullptr);
              slot.moveChild (4, 5, nullptr); },
          allModes - 1 },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree damaged, read;
        ControlsAsRead asRead;
        ASSERT_TRUE (damagedAndReadBack (c.damage, damaged, read, asRead)) << c.what;
        // Guards the comparison below: if the reader passed no modes at all, both ways would walk
        // everything and agree without testing the shortcut.
        EXPECT_EQ ((int) asRead.passed.size(), c.modesPassed) << c.what;
        const auto checked = completeDocument (read, asRead);

        // The reference starts from the tree as it was before writing and is completed without
        // asRead, so no mode is skipped in it.
        auto walked = damaged.createCopy();
        const auto expected = completeDocument (walked);
        // The shortcut may save work but must not show: report and resulting tree have to match
        // the full walk.
        EXPECT_EQ (checked.describe(), expected.describe()) << c.what;
        EXPECT_TRUE (read.isEquivalentTo (walked)) << c.what;
    }
}

TEST (DocumentRepair, AUnitIsCompleteAsReadWhenCompletingWouldLeaveItAlone)
{
    // The first unit of a document read with the reader's check; the expectation is also
    // what completing the whole document does to that unit.
    struct Case { const char* what; std::function<void (juce::ValueTree&)> damage; int position; bool complete; };
    // The position is the place the unit is checked against. An intact first unit is still refused
    // for position 1, and damage in the second unit does not count against the first.
    const std::vector<Case> cases {
        { "complete", [] (juce::ValueTree&) {}, 0, true },
        { "asked for another position", [] (juce::ValueTree&) {}, 1, false },
        { "a control's kind wrong", [] (juce::ValueTree& d) { d.getChild (0).getChild (2).getChild (17).getChild (40).setProperty (Tags::kind, "wrong", nullptr); }, 0, false },
        { "a control missing", [] (juce::ValueTree& d) { d.getChild (0).getChild (1).getChild (3).removeChild (7, nullptr); }, 0, false },
        { "a DAW mode's protocol wrong", [] (juce::ValueTree& d) { d.getChild (0).getChild (0).getChild (5).setProperty (Tags::ptcl, 9, nullptr); }, 0, false },
        { "a slot's DAW out of range", [] (juce::ValueTree& d) { d.getChild (0).getChild (1).setProperty (Tags::current, 40, nullptr); }, 0, false },
        { "the unit's product id wrong", [] (juce::ValueTree& d) { d.getChild (0).setProperty (Tags::pid, 1, nullptr); }, 0, false },
        { "a slot missing", [] (juce::ValueTree& d) { d.getChild (0).removeChild (2, nullptr); }, 0, false },
        { "only the second unit damaged", [] (juce::ValueTree& d) { d.getChild (1).getChild (0).removeChild (0, nullptr); }, 0, true },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree damaged, read;
        ControlsAsRead asRead;
        ASSERT_TRUE (damagedAndReadBack (c.damage, damaged, read, asRead)) << c.what;
        // A deep copy is needed here. Plain assignment would share the nodes, and the comparison
        // after the check could then never fail.
        const auto before = read.createCopy();

        EXPECT_EQ (unitCompleteAsRead (read.getChild (0), c.position, asRead), c.complete) << c.what;
        EXPECT_TRUE (read.isEquivalentTo (before)) << c.what << ": the check changed the document";

        // Completing judges the unit at its real place, index 0. For the case asked about position
        // 1 it would leave the unit alone although the expected answer is false, so that case is
        // left out.
        if (c.position == 0)
        {
            auto completed = read.createCopy();
            // Called without asRead, so this second opinion does not rest on the reader's check
            // that is being tested.
            completeDocument (completed);
            EXPECT_EQ (completed.getChild (0).isEquivalentTo (read.getChild (0)), c.complete) << c.what;
        }
    }
}
