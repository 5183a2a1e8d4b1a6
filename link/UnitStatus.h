#pragma once
// What the transfers tell about each unit's port: nothing yet, a transfer running, the
// last transfer done, or the last transfer failed with its text. The editor's status
// line reads it; the transfer writes it. Message thread only.

#include <juce_events/juce_events.h>

#include <functional>
#include <map>

namespace NsT4a
{
// The unit status line: after each unit's name and port, its state.
inline constexpr const char* StrUnitHolds = "holds the mapping";
inline constexpr const char* StrUnitWaiting = "changes wait to be sent";
inline constexpr const char* StrUnitNotSent = "not sent yet";
inline constexpr const char* StrUnitSending = "sending...";
inline constexpr const char* StrUnitFailed = "failed: ";
/** After a failure, when the unit is tried again (%SECONDS% whole seconds, at least 1). */
inline constexpr const char* StrUnitRetryIn = " (trying again in %SECONDS% s)";
inline constexpr const char* StrNoUnitConnected = "No unit connected";

struct PortTransferState
{
    enum Kind { notSent, sending, sent, failed };
    Kind kind = notSent;
    /** The failed transfer's text. */
    juce::String failure;
    /** Failures in a row, and when (millisecond counter) the unit is tried again. */
    int failuresInARow = 0;
    juce::uint32 retryAtMs = 0;
};

/** The last transfer state of every output port a transfer went to, by port name.
    Listeners hear of each change through the message loop, which a transfer's waits keep
    running (a timer of the views would wait for the transfer's own timer tick to end).
    A failed port is tried again after a pause that doubles with each failure in a row. */
class UnitTransferRecords : public juce::ChangeBroadcaster
{
public:
    static constexpr juce::uint32 firstRetryPauseMs = 2000, maxRetryPauseMs = 60000;

    void transferStarted (const juce::String& port);
    void transferEnded (const juce::String& port, const juce::Result& result);
    PortTransferState stateOf (const juce::String& port) const;
    void clear();

    /** The first failed port of the list whose pause is over, or empty. */
    juce::String portDueForRetry (const juce::StringArray& ports) const;
    /** Forgets the ports that are no longer listed: a unit that went away is not tried again. */
    void forgetPortsNotIn (const juce::StringArray& ports);

    /** The clock of the pauses (the millisecond counter; tests set their own). */
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };

private:
    std::map<juce::String, PortTransferState> states;
};

/** The records of this process's transfers. */
UnitTransferRecords& unitTransferRecords();

/** One connected unit as the status line shows it. */
struct UnitStatusEntry
{
    juce::String unitName, port;
    /** What the unit holds: "holds" only when the last transfer succeeded and no edit waits. */
    enum Kind { holdsMapping, waiting, sending, failed } kind = waiting;
    /** The unit's name, port and state in words. */
    juce::String text;
};

/** One entry per output port the automatic transfer uses (each connected unit of the
    family), in port order, with the state its last transfer left. */
juce::Array<UnitStatusEntry> unitStatusEntries (const juce::StringArray& outputNames, const UnitTransferRecords& records,
                                                bool editsWaiting);

/** Some slot is changed and not yet sent (the timer will send it). */
bool editsWaitingToBeSent();
} // namespace NsT4a
