/*
 * Uses an inter-process lock to decide which launch is the running editor, and a loopback socket
 * for later launches to reach it. The lock's holder publishes its port in a file; handOver() reads
 * that file, sends the launch prefix with a settings path, and polls for the reply. Connection
 * plays both ends, and a null owner marks the asking side.
 */
#include "SingleInstance.h"

#include "firmware/platform/SleepMs.h"

namespace
{
constexpr const char* launchPrefix = "T4-A Rivo launch\n";
constexpr int connectTimeoutMs = 500;

juce::MemoryBlock blockOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
} // namespace

/** One later launch talking to the running editor. */
class SingleInstance::Connection : public juce::InterprocessConnection
{
public:
    Connection (SingleInstance& ownerToUse, bool onMessageThread)
        : juce::InterprocessConnection (onMessageThread), owner (&ownerToUse) {}
    // Callbacks arrive on the connection's own thread here, since handOver() blocks its caller
    // while it waits and may itself be occupying the message thread.
    Connection() : juce::InterprocessConnection (false) {}
    // Has to happen in this class, before its members go, because a callback could otherwise reach
    // a half-destroyed object.
    ~Connection() override { disconnect(); }

    void connectionMade() override {}
    void connectionLost() override { lost = true; }

    void messageReceived (const juce::MemoryBlock& message) override
    {
        const auto text = message.toString();
        if (owner != nullptr)
        {
            // The running editor: a launch asks; answer with the settings file in use.
            if (! text.startsWith (launchPrefix) || owner->onLaunchHandedOver == nullptr)
                return;
            // What follows the prefix is the path: "T4-A Rivo launch\n/tmp/a.xml" gives
            // "/tmp/a.xml". An empty rest becomes a null file.
            const auto asked = text.fromFirstOccurrenceOf (launchPrefix, false, false);
            const auto running = owner->onLaunchHandedOver (asked.isEmpty() ? juce::File() : juce::File (asked));
            sendMessage (blockOf (running.getFullPathName()));
            return;
        }
        const juce::ScopedLock sl (lockOfAnswer);
        answer = text;
        answered = true;
    }

    // Copies under the lock because messageReceived writes from another thread. The text is
    // overwritten even when the result is false, so check the result first.
    bool takeAnswer (juce::String& text)
    {
        const juce::ScopedLock sl (lockOfAnswer);
        text = answer;
        return answered;
    }

    bool lost = false;

private:
    SingleInstance* owner = nullptr;
    juce::CriticalSection lockOfAnswer;
    juce::String answer;
    bool answered = false;
};

class SingleInstance::Server : public juce::InterprocessConnectionServer
{
public:
    explicit Server (SingleInstance& ownerToUse) : owner (ownerToUse) {}
    // Ends the listening thread while the connection list it appends to still exists.
    ~Server() override { stop(); }

    juce::InterprocessConnection* createConnectionObject() override
    {
        // Kept until the editor ends: a launch is rare and each connection is small.
        auto* connection = new Connection (owner, true);
        const juce::ScopedLock sl (lockOfConnections);
        connections.add (connection);
        return connection;
    }

private:
    SingleInstance& owner;
    juce::CriticalSection lockOfConnections;
    juce::OwnedArray<Connection> connections;
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    // A launch that did not get the lock has no server, and so leaves the running editor's port
    // file alone.
    if (server != nullptr)
    {
        server = nullptr;
        portFile().deleteFile();
    }
    // Released last: if the lock were free earlier, a new editor could write its port file and
    // have it deleted here.
    lock = nullptr;
}

juce::File SingleInstance::portFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile ("T4-A Rivo " + juce::SystemStats::getLogonName() + ".port");
}

bool SingleInstance::heldByAnotherEditor()
{
    juce::InterProcessLock probe (lockName);
    if (! probe.enter (0))
        return true;
    // The probe gives the lock back at once, so the answer is a snapshot; claim() is what settles
    // ownership.
    probe.exit();
    return false;
}

bool SingleInstance::claim()
{
    lock = std::make_unique<juce::InterProcessLock> (lockName);
    if (! lock->enter (0))
    {
        lock = nullptr;
        return false;
    }
    server = std::make_unique<Server> (*this);
    // Port 0 lets the system pick a free port, which is why the bound port has to be written out.
    // The result of claim() reflects the lock alone, not the socket.
    if (server->beginWaitingForSocket (0, "127.0.0.1"))
        portFile().replaceWithText (juce::String (server->getBoundPort()));
    return true;
}

SingleInstance::Answer SingleInstance::handOver (const juce::File& askedSettings, int timeoutMs)
{
    Answer result;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The running editor may be starting and not yet listening: try again until the deadline.
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        const int port = portFile().loadFileAsString().trim().getIntValue();
        Connection connection;
        // A missing or empty port file reads as 0, which skips the connection and leads to another
        // try after 100 ms.
        if (port > 0 && connection.connectToSocket ("127.0.0.1", port, connectTimeoutMs)
            && connection.sendMessage (blockOf (launchPrefix + askedSettings.getFullPathName())))
        {
            juce::String text;
            while (juce::Time::getMillisecondCounter() < deadline && ! connection.lost)
            {
                if (connection.takeAnswer (text))
                {
                    result.answered = true;
                    result.runningSettings = juce::File (text);
                    return result;
                }
                vexa::sleep_ms (20);
            }
            // Once the request has been sent there is no second attempt, so one launch is not
            // announced twice.
            return result;
        }
        vexa::sleep_ms (100);
    }
    return result;
}
