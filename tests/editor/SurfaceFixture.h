#pragma once
// What the surface-view tests share: a fresh live document per test, a slot's DAW
// choice as the editor makes it, and mouse events as a user's pointer makes them.

#include "link/Host.h"
#include "link/HostState.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace t4atest
{
class SurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { resetProcessWideState(); }
    void TearDown() override
    {
        resetProcessWideState();
        // The next test starts from the factory-default document (the host lives for the run).
        if (auto* live = NsT4a::Host::getInstanceWithoutCreating())
        {
            live->getImpl().document = defaultDocumentCopy().getState();
            live->getHistory().clear();
        }
        host = nullptr;
    }

    static NsT4a::CtlStore liveStore() { return NsT4a::Host::getInstance()->getCtlStore(); }

    /** Gives slot index s of the master unit the DAW mode, as choosing it on the page does. */
    static void chooseDaw (int slotIndex, int mode)
    {
        g_daw_indexes[slotIndex] = mode;
        liveStore().getSlot (slotIndex + 1, 1).setProperty (Tags::current, mode, nullptr);
    }
};

/** A mouse event on a component at a local position. */
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> local, bool dragged = false,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, local, now, 1, dragged);
}

/** Runs the message loop for a while, so that asynchronous clicks arrive. */
inline void runMessages (int ms = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
} // namespace t4atest
