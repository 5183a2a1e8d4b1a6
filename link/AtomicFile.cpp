/*
 * Lets a callback stream its content into a temporary file, then moves that file over the target.
 */
#include "AtomicFile.h"

namespace NsT4a
{
bool writeFileAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    juce::TemporaryFile temp (target);
    {
        // The inner scope closes the stream before the file is moved.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! writeContent (out))
            return false;

        out.flush(); // also syncs the file to disk
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace NsT4a
