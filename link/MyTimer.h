#pragma once
// The periodic tick of the device link: keeps the input connection on the master unit,
// relays its slot and fader-lock reports to the extenders, tells newly connected units
// which host system they serve, and starts the automatic transfer after edits.

#include <juce_events/juce_events.h>

namespace NsT4a
{
class MyTimer : public juce::Timer
{
public:
    /** Period after a tick that started a transfer, and while idle. */
    static constexpr int periodAfterTransferMs = 2000;
    static constexpr int idlePeriodMs = 333;

    void timerCallback() override;

    /** One tick's work; returns the period until the next tick. */
    static int tick();
    /** Sends again to the first listed unit whose failed transfer's pause is over (and
        forgets units whose port went away); true when it sent. */
    static bool retryFailedUnit();

    /** True while a tick runs: a transfer's waits run the message loop inside it, so
        anything, a quit included, may happen before it returns. */
    bool isTicking() const noexcept { return ticking; }

    /** Has the running tick delete this timer once it returns (the link was stopped
        while the tick was on the stack). */
    void deleteAfterTick() noexcept { deleteWhenDone = true; }

private:
    bool ticking = false, deleteWhenDone = false;
};
} // namespace NsT4a

/** The one running timer of the device link, made by startDeviceLink. */
extern std::unique_ptr<NsT4a::MyTimer> g_timer;

namespace NsT4a
{
// What a tick decides, in one place: the input connection, the relays, the automatic transfer.

/** The slot select that relays the master unit's last slot report: its slot index with
    the DAW mode of that slot. */
int relayedSlotSelectValue();

/** Makes a slot (id 1..3) the editor's current slot and refreshes the editor (only while there is one). */
void toggleSlotKeys (int slotId);

/** Gives the host a new input connection, started on the port of that product with the
    highest number when connect is true (else left stopped). */
void connInputOrNot (int pid, bool connect);

/** Encodes every unit and sends the changed slots to every connected unit. */
void updateAndSend();

/** Starts the device link: the periodic tick, the first after periodAfterTransferMs.
    Its owner, the application shell, starts it once the editor stands. */
void startDeviceLink();

/** Stops the device link; its owner stops it before the editor goes. */
void stopDeviceLink();
} // namespace NsT4a
