#pragma once
// The operating system's MIDI ports, through juce::MidiOutput and juce::MidiInput.

#include "link/platform/MidiPorts.h"

namespace vexa
{
class JuceMidiBackend : public MidiPortBackend
{
public:
    juce::StringArray getOutputNames() override;
    juce::StringArray getInputNames() override;
    std::unique_ptr<MidiOutPort> openOutput (int index) override;
    std::unique_ptr<MidiInPort> openInput (int index, juce::MidiInputCallback* callback) override;
};
} // namespace vexa
