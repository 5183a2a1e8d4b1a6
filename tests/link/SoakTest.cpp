// A long run of the whole device link: a master and seven extenders (simulated)
// take thousands of random edits of every kind, sent by timer ticks, while the
// units refuse, stay silent, answer slowly, or vanish and come back. Afterwards,
// with the faults gone, one more pass must leave every unit holding exactly what
// the encoder computes from the document, and no edit may be missing from it.
//
// Seeded and repeatable. T4A_SOAK_EDITS sets the number of edits (a short run by
// default) and T4A_SOAK_SEED the seed, e.g.
//   T4A_SOAK_EDITS=20000 T4A_SOAK_SEED=7 bin/t4a_core_tests --gtest_filter=Soak.*

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/Settings.h"
#include "link/sim/SimulatedUnit.h"
#include "link/protocol/SysExLayout.h"
#include "model/ControlIds.h"
#include "model/CtlValueType.h"
#include "model/Indexes.h"
#include "link/EditorView.h"
#include "model/EditedUnit.h"
#include "firmware/platform/SleepMs.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <memory>
#include <vector>

using namespace NsT4a;

namespace
{
int environmentNumber (const char* name, int fallback)
{
    const auto text = juce::SystemStats::getEnvironmentVariable (name, {});
    return text.containsOnly ("0123456789") && text.isNotEmpty() ? text.getIntValue() : fallback;
}

/** Where an edit went: unit (1..8), slot id (1..3), DAW mode (1..18), control id, property. */
struct Place
{
    int unit, slotId, mode, cid;
    juce::String property;
    bool operator< (const Place& o) const
    {
        return std::tie (unit, slotId, mode, cid, property) < std::tie (o.unit, o.slotId, o.mode, o.cid, o.property);
    }
};
using Expected = std::map<Place, juce::String>;

class Soak : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        MyConf::resetRuntimeFlags();
        Settings::setFolderForTesting (folder.getFolder());
        vexa::setWaitScaleForTesting (2.0);
        theHost = std::make_unique<Host>();
        host = theHost.get();
        prepareEncoderBuffers();
        for (const auto pid : MyConf::pids)
            units.push_back (std::make_unique<SimulatedUnit> (pid));
    }

    void TearDown() override
    {
        units.clear();
        host = nullptr;
        theHost = nullptr;
        vexa::setWaitScaleForTesting (1.0);
        Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
        MyConf::resetRuntimeFlags();
        t4atest::resetProcessWideState();
    }

    CtlStore store() const { return theHost->getCtlStore(); }

    /** Writes a property as the editor's pages do, and remembers it. */
    void edit (int unit, int slotId, int cid, const juce::Identifier& property, const juce::var& value)
    {
        const int mode = store().getSlot (slotId, unit).getProperty (Tags::current, 0);
        auto node = store().getControlOfSlot (cid, slotId, unit);
        node.setProperty (property, value, nullptr);
        expected[{ unit, slotId, checkModeIndex (mode) ? mode : (int) CtlMode::bitwig, cid, property.toString() }] = value.toString();
        bChged[slotId - 1] = true;
    }

    void randomEdit (juce::Random& random)
    {
        const int unit = random.nextInt ({ 1, 9 }), slotId = random.nextInt ({ 1, 4 }), cid = random.nextInt ({ 1, numCids + 1 });
        switch (random.nextInt (9))
        {
            case 0: // a DAW function
                edit (unit, slotId, cid, Tags::vtype, CtlValueType::slugForType (CtlValueType::func));
                edit (unit, slotId, cid, Tags::value, random.nextInt (128));
                edit (unit, slotId, cid, Tags::name, "Fn " + juce::String (random.nextInt (1000)));
                break;
            case 1: // a hotkey
                edit (unit, slotId, cid, Tags::vtype, CtlValueType::slugForType (CtlValueType::hotkey));
                edit (unit, slotId, cid, Tags::key, random.nextInt ({ 4, 100 }));
                edit (unit, slotId, cid, Tags::shift, random.nextBool());
                edit (unit, slotId, cid, Tags::ctrl, random.nextBool());
                break;
            case 2: // a MIDI message
                edit (unit, slotId, cid, Tags::vtype, CtlValueType::slugForType (CtlValueType::midi));
                edit (unit, slotId, cid, Tags::type, random.nextBool() ? "cc" : "note");
                edit (unit, slotId, cid, Tags::chan, random.nextInt ({ 1, 17 }));
                edit (unit, slotId, cid, Tags::msgValue, random.nextInt (128));
                break;
            case 3: // a lock onto another control, or none
                edit (unit, slotId, cid, Tags::lockedBy, random.nextBool() ? random.nextInt ({ 1, numCids + 1 }) : MyConf::CidNil);
                break;
            case 4: // a swap of two controls of the selected unit's slot
            {
                store().getState().setProperty (Tags::current, unit, nullptr);
                store().getModel (unit).setProperty (Tags::current, slotId - 1, nullptr);
                const int other = random.nextInt ({ 1, numCids + 1 });
                const int mode = store().getModeOfSlot (slotId);
                swapValueTreeOfMappable (store(), cid, other);
                // What a swap keeps in place (the id, the kind, fixed buttons) is the swap's
                // own rule: its result is what must survive from here on, and a property it
                // took away (a lock, which only LCD buttons carry) is no longer expected.
                const int modeKept = checkModeIndex (mode) ? mode : (int) CtlMode::bitwig;
                for (const auto target : { cid, other })
                {
                    expected.erase (expected.lower_bound ({ unit, slotId, modeKept, target, {} }),
                                    expected.lower_bound ({ unit, slotId, modeKept, target + 1, {} }));
                    const auto node = store().getControlOfSlot (target, slotId, unit);
                    for (int p = 0; p < node.getNumProperties(); ++p)
                        if (node.getPropertyName (p) != Tags::cid && node.getPropertyName (p) != Tags::kind)
                            expected[{ unit, slotId, modeKept, target, node.getPropertyName (p).toString() }]
                                = node.getProperty (node.getPropertyName (p)).toString();
                }
                bChged[slotId - 1] = true;
                break;
            }
            case 5: // a DAW for a slot (of every unit, as the editor keeps them)
            {
                const int mode = random.nextInt (numModes + 1);
                for (int u = 1; u <= MyConf::numModels; ++u)
                    store().getSlot (slotId, u).setProperty (Tags::current, mode, nullptr);
                g_daw_indexes[slotId - 1] = mode;
                bChged[slotId - 1] = true;
                break;
            }
            case 6: // which slots a slot sends
            {
                static const juce::Identifier* const flags[] { &Tags::daw1, &Tags::daw2, &Tags::daw3 };
                store().getSlot (slotId, unit).setProperty (*flags[random.nextInt (3)], random.nextInt (2), nullptr);
                bChged[slotId - 1] = true;
                break;
            }
            case 7: // save the document to a mapping file
                ASSERT_TRUE (theHost->saveCurrentMapping (mappingFile).wasOk());
                saved = expected;
                savedModes = dawModes();
                break;
            default: // load the last mapping file saved
                if (! mappingFile.existsAsFile())
                    break;
                ASSERT_TRUE (theHost->openFile (mappingFile).wasOk());
                expected = saved;
                for (int s = 0; s < MyConf::numSlots; ++s)
                    g_daw_indexes[s] = savedModes[(size_t) s];
                break;
        }
    }

    std::vector<int> dawModes() const { return { g_daw_indexes[0], g_daw_indexes[1], g_daw_indexes[2] }; }

    /** Switches faults on and off at random: replies refused, missing, general only or
        slow, and units whose ports vanish (now, or in the middle of the next tick). */
    void randomFaults (juce::Random& random)
    {
        static constexpr int commands[] { SysExLayout::cmdDigestCheck, SysExLayout::cmdDigestStore, SysExLayout::cmdDataPart,
                                          SysExLayout::cmdTextPart };
        for (auto& unit : units)
        {
            for (const auto command : commands)
                unit->setReply (command, (SimulatedUnit::Reply) random.nextInt (4), random.nextInt (12));
            unit->setReplyDelayMs (random.nextInt (10) == 0 ? random.nextInt (60) : 0);
            if (random.nextInt (8) == 0)
                unit->setPortsPresent (random.nextBool());
        }
        if (random.nextInt (4) == 0)
        {
            auto* unit = units[(size_t) random.nextInt ((int) units.size())].get();
            const bool present = random.nextBool();
            juce::MessageManager::callAsync ([unit, present] { unit->setPortsPresent (present); });
        }
        // The master unit's own reports, relayed by the tick.
        if (random.nextInt (3) == 0)
            units[0]->sendSlotChange (random.nextInt (0x80), 4);
        if (random.nextInt (3) == 0)
            units[0]->sendFaderLock (random.nextInt (0x80), 4);
    }

    void clearFaults()
    {
        for (auto& unit : units)
        {
            for (const auto command : { SysExLayout::cmdDigestCheck, SysExLayout::cmdDigestStore, SysExLayout::cmdDataPart, SysExLayout::cmdTextPart })
                unit->setReply (command, SimulatedUnit::Reply::normal);
            unit->setReplyDelayMs (0);
            unit->setPortsPresent (true);
        }
    }

    t4atest::TempFolder folder;
    juce::File mappingFile = folder.file ("soak.rivo");
    std::unique_ptr<Host> theHost;
    std::vector<std::unique_ptr<SimulatedUnit>> units;
    Expected expected, saved;
    std::vector<int> savedModes;
};
} // namespace

TEST_F (Soak, RandomEditsAndFaultyUnitsEndWithEveryUnitHoldingTheDocument)
{
    const auto edits = environmentNumber ("T4A_SOAK_EDITS", 400);
    const auto seed = environmentNumber ("T4A_SOAK_SEED", 20261212);
    SCOPED_TRACE ("T4A_SOAK_SEED=" + std::to_string (seed) + " T4A_SOAK_EDITS=" + std::to_string (edits));
    juce::Random random (seed);

    for (int done = 0; done < edits;)
    {
        for (int n = random.nextInt ({ 1, 80 }); n > 0 && done < edits; --n, ++done)
        {
            randomEdit (random);
            if (HasFatalFailure())
                return;
        }
        randomFaults (random);
        MyTimer::tick();
    }

    // The faults stop; one more pass with every slot marked changed.
    clearFaults();
    vexa::setWaitScaleForTesting (4.0);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100); // late replies and reports settle
    for (auto& changed : bChged)
        changed = true;
    MyTimer::tick();

    for (const auto& [place, value] : expected)
    {
        const auto node = store().getSlot (place.slotId, place.unit).getChild (place.mode - 1).getChild (place.cid - 1);
        ASSERT_EQ (node.getProperty (juce::Identifier (place.property)).toString(), value)
            << "unit " << place.unit << " slot " << place.slotId << " mode " << place.mode << " cid " << place.cid << " " << place.property;
    }

    for (int u = 0; u < MyConf::numModels; ++u)
        for (int s = 0; s < MyConf::numSlots; ++s)
        {
            const auto& unit = *units[(size_t) u];
            if (! CtlMode ((int) store().getSlot (s + 1, u + 1).getProperty (Tags::current, 0)).isValid())
                continue; // a slot without a DAW is not sent
            SCOPED_TRACE ("unit " + std::to_string (u + 1) + " slot index " + std::to_string (s));
            EXPECT_EQ (unit.getRecords (s), arrCurrMode[u][s]);
            EXPECT_EQ (unit.getStoredDigest (s), getFinalDigest (g_currDigests[u][s]));
            if (u == 0)
            {
                const auto texts = unit.getTexts (s);
                for (int i = 0; i < SysExLayout::numTexts; ++i)
                {
                    const auto entry = g_flagsTextsForSlot[s][i];
                    EXPECT_EQ (texts[i], entry.substring (1)) << "text " << i;
                    EXPECT_EQ (unit.getTextFrontByte (s, i), (int) entry[0]) << "text " << i;
                }
            }
        }
}
