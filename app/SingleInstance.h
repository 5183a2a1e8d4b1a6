#pragma once
// One editor at a time. The first launch holds a lock and listens on a local socket
// (its port written to a small file); a later launch finds the lock taken, hands its
// settings file to the running editor, which comes to the front and answers with the
// settings file it uses, and ends.

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace InstanceTexts
{
inline constexpr const char* noAnswer = "T4-A Rivo is already running, but it did not answer. Close it, or end it if it no "
                                        "longer responds, then start T4-A Rivo again.";
inline constexpr const char* broughtToFront = "T4-A Rivo is already running: it was brought to the front.";
/** %RUNNING% the running editor's settings file, %ASKED% the one this launch was given. */
inline constexpr const char* otherSettings = "T4-A Rivo is already running with the settings file %RUNNING%; it was brought "
                                             "to the front. To use %ASKED%, close it first.";
/** The running editor's status line. */
inline constexpr const char* handedOver = "Another launch of T4-A Rivo was handed to this editor.";
inline constexpr const char* handedOverOtherSettings = "Another launch asked for the settings file %ASKED%; this editor "
                                                       "keeps %RUNNING%.";
} // namespace InstanceTexts

class SingleInstance
{
public:
    /** The lock every editor takes (the framework's name for an application's lock). */
    static constexpr const char* lockName = "juceAppLock_T4-A Rivo";

    SingleInstance();
    ~SingleInstance();

    /** Whether another editor holds the lock now (this launch will hand over to it). */
    static bool heldByAnotherEditor();

    /** Takes the lock and starts listening; false when another editor holds the lock. */
    bool claim();

    /** Called on the message thread when another launch hands over, with the settings file
        it was given (empty: the usual one); returns the settings file this editor uses. */
    std::function<juce::File (const juce::File& askedSettings)> onLaunchHandedOver;

    /** What a later launch learns from the running editor. */
    struct Answer
    {
        bool answered = false;
        juce::File runningSettings;
    };

    /** A later launch: tells the running editor and waits briefly for its answer. */
    static Answer handOver (const juce::File& askedSettings, int timeoutMs = 3000);

    /** The file that holds the running editor's port. */
    static juce::File portFile();

private:
    class Server;
    class Connection;
    std::unique_ptr<juce::InterProcessLock> lock;
    std::unique_ptr<Server> server;
};
