#include "DawFollower.h"

#include "Host.h"
#include "HostState.h"
#include "MyConf.h"
#include "model/CtlMode.h"

#include <iostream>

std::unique_ptr<NsT4a::DawFollower> g_dawFollower;

namespace NsT4a
{
DawFollower::DawFollower (std::unique_ptr<vexa::FocusSource> focusSource, DawWindowTable windows)
    : source (std::move (focusSource)), table (std::move (windows))
{
    jassert (source != nullptr);
}

DawFollower::~DawFollower()
{
    stopTimer();
}

void DawFollower::setEnabled (bool on)
{
    // Where the system cannot tell the window in front, it stays off.
    enabled = on && unavailableWhy().isEmpty();
    seenAny = false;
    pending = false;
    if (enabled)
        startTimer (pollMs);
    else
        stopTimer();
}

DawFollower::Step DawFollower::poll()
{
    if (! enabled)
        return Step::off;
    if (unavailableWhy().isNotEmpty())
        return Step::unavailable;

    // A window is told from the last one by its id and its class: the system may give a
    // new window the id of one just closed. A new title alone (a DAW naming its project)
    // is no change of focus.
    const auto window = source->activeWindow();
    const auto identity = window.has_value() ? juce::String (window->id) + "|" + window->instance + "|" + window->windowClass : juce::String();
    if (! seenAny || identity != lastWindow)
    {
        seenAny = true;
        lastWindow = identity;
        pending = true;
    }
    if (! pending)
        return Step::noNewFocus;

    // A change of focus is acted on once, and never in the middle of a transfer, an
    // upgrade (the ports are the wizard's then) or a slot switch not yet relayed.
    if (MyConf::sendingQ || ! MyConf::willConn || MyConf::toSendCmdOfSwitchSlot.load (std::memory_order_acquire))
        return Step::waiting;
    pending = false;

    const int mode = window.has_value() ? table.dawOf (*window) : CtlMode::none;
    if (mode == CtlMode::none)
        return Step::notADaw;

    int slotIndex = -1;
    for (int i = 0; i < MyConf::numSlots && slotIndex < 0; ++i)
        if (g_daw_indexes[i] == mode)
            slotIndex = i;
    if (slotIndex < 0)
        return Step::dawInNoSlot;
    if (slotIndex == g_iSlot)
        return Step::alreadyCurrent;

    // Raised as the master unit's own report raises it: the tick relays it to every unit
    // and makes it the editor's current slot.
    MyConf::recvSlotId.store (slotIndex + 1, std::memory_order_relaxed);
    MyConf::toSendCmdOfSwitchSlot.store (true, std::memory_order_release);
    return Step::switched;
}

void startDawFollowing (bool onForThisRun)
{
    auto table = DawWindowTable::builtIn();
    const auto settingsFile = Host::getInstance()->getImpl().getSettingsFile();
    const auto userFile = settingsFile.getSiblingFile (DawWindowText::userFileName);
    for (const auto& problem : table.addRowsFrom (userFile))
        std::cerr << userFile.getFullPathName() << ", " << problem << " (the line is left out)\n";

    g_dawFollower = std::make_unique<DawFollower> (vexa::makeSystemFocusSource(), std::move (table));
    const bool on = onForThisRun || Host::getInstance()->getImpl().getPreference (DawFollower::preferenceKey, false);
    if (on && g_dawFollower->unavailableWhy().isNotEmpty())
        std::cerr << g_dawFollower->unavailableWhy() << "\n";
    g_dawFollower->setEnabled (on);
}

void stopDawFollowing()
{
    g_dawFollower.reset();
}

bool followingDaw()
{
    return g_dawFollower != nullptr && g_dawFollower->isEnabled();
}

void setFollowDaw (bool on)
{
    if (g_dawFollower != nullptr)
        g_dawFollower->setEnabled (on);
    Host::getInstance()->getImpl().setPreference (DawFollower::preferenceKey, on);
}
} // namespace NsT4a
