#pragma once
// Follow the DAW in front: when the window with the keyboard focus belongs to a DAW that
// one of the edited unit's slots runs, the units switch to that slot as they do when the
// master unit reports a slot change (the next tick relays it and the editor follows).
// Off unless the user turns it on; it looks a few times a second, only while on.

#include "DawWindows.h"

#include <juce_events/juce_events.h>

namespace NsT4a
{
class DawFollower : private juce::Timer
{
public:
    static constexpr int pollMs = 400;
    /** The preference that keeps the user's choice between runs. */
    static constexpr const char* preferenceKey = "followDawInFront";

    /** What one look at the window in front did. */
    enum class Step
    {
        off,               // following is off
        unavailable,       // the system cannot tell the window in front
        noNewFocus,        // the same window as at the last look, already acted on
        waiting,           // a new window, kept until no transfer or upgrade runs
        notADaw,           // a new window of no DAW (or none has the focus)
        dawInNoSlot,       // a DAW none of the slots runs
        alreadyCurrent,    // its slot is the current one
        switched           // the slot switch was raised for the next tick
    };

    DawFollower (std::unique_ptr<vexa::FocusSource> source, DawWindowTable table);
    ~DawFollower() override;

    /** Starts or stops looking; the first look after turning it on treats the window in
        front as new. */
    void setEnabled (bool on);
    bool isEnabled() const noexcept { return enabled; }

    /** Empty when the system can tell the window in front; else why not, for the user. */
    juce::String unavailableWhy() const { return source->unavailableWhy(); }

    /** One look (the timer calls it every pollMs while on). */
    Step poll();

private:
    void timerCallback() override { poll(); }

    std::unique_ptr<vexa::FocusSource> source;
    DawWindowTable table;
    bool enabled = false, seenAny = false, pending = false;
    juce::String lastWindow;
};

/** Makes the one follower of this run with the system's focus source and the built-in
    table extended by the user's file beside the settings file (its unreadable lines are
    written to stderr), on when the stored choice or onForThisRun says so. Its owner, the
    application shell, makes it once the editor stands and ends it before the editor goes. */
void startDawFollowing (bool onForThisRun);
void stopDawFollowing();

/** Whether following is on in this run (false without a follower). */
bool followingDaw();
/** Turns following on or off and stores the choice for later runs. */
void setFollowDaw (bool on);
} // namespace NsT4a

/** The follower of this run, made by startDawFollowing. */
extern std::unique_ptr<NsT4a::DawFollower> g_dawFollower;
