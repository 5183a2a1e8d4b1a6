#pragma once
// The one way the program reaches MIDI ports: list the output and input port
// names in system order, open a port by its index in that list, send, listen.
// A backend does the work: the operating system's ports through JUCE, or the
// in-process ports of simulated units. The backend is chosen once per process,
// before the first port is listed or opened.

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace vexa
{
/** An open output port; closes when destroyed. */
class MidiOutPort
{
public:
    virtual ~MidiOutPort() = default;
    virtual juce::String getName() const = 0;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
};

/** An open input port; delivers nothing until started, stops when destroyed.
    Its callback runs on a thread of the backend (the source pointer may be null). */
class MidiInPort
{
public:
    virtual ~MidiInPort() = default;
    virtual juce::String getName() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

/** What a backend provides. */
class MidiPortBackend
{
public:
    virtual ~MidiPortBackend() = default;
    virtual juce::StringArray getOutputNames() = 0;
    virtual juce::StringArray getInputNames() = 0;
    /** Null when the index is outside the output list or the port does not open. */
    virtual std::unique_ptr<MidiOutPort> openOutput (int index) = 0;
    /** Null when the index is outside the input list or the port does not open. */
    virtual std::unique_ptr<MidiInPort> openInput (int index, juce::MidiInputCallback* callback) = 0;
};

struct MidiPorts
{
    /** Chooses the backend: null for the operating system's ports (the default), or
        another backend (the simulated units' in-process ports). Only possible before the
        first port call; choosing the same backend again is harmless. Returns false when
        the choice came too late. */
    static bool selectBackend (MidiPortBackend* backend);

    static juce::StringArray getOutputNames();
    static juce::StringArray getInputNames();
    static std::unique_ptr<MidiOutPort> openOutput (int index);
    static std::unique_ptr<MidiInPort> openInput (int index, juce::MidiInputCallback* callback);
};
} // namespace vexa
