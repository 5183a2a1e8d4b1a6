#pragma once
// Writing a file so that a crash or a full disk never leaves a half-written file
// in place of the previous good one.

#include <juce_core/juce_core.h>

#include <functional>

namespace NsT4a
{
/** Writes through a temporary file beside the target; the target is replaced only
    when writeContent succeeded and every byte reached the disk. On failure the
    target is untouched and the temporary file is removed. */
bool writeFileAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent);
} // namespace NsT4a
