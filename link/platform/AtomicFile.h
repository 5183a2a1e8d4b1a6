#pragma once
// Reading a file whole, and writing a file so that a crash or a full disk never leaves a half-written file
// in place of the previous good one.

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace NsT4a
{
/** Writes through a temporary file beside the target; the target is replaced only
    when writeContent succeeded and every byte reached the disk. On failure the
    target is untouched and the temporary file is removed. */
bool writeFileAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent);

/** Reads a whole file into text in one go; false when it cannot be opened or read. */
bool readWholeFile (const juce::File& file, std::string& text);
} // namespace NsT4a
