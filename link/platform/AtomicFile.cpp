/*
 * Replaces a file through a temporary one, and loads a file into a string in pieces.
 */
#include "link/platform/AtomicFile.h"

namespace NsT4a
{
bool writeFileAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    // This scope closes the stream before the temporary file takes the target's place.
    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! writeContent (out))
            return false;

        out.flush(); // also syncs the file to disk
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool readWholeFile (const juce::File& file, std::string& text)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    const auto size = in.getTotalLength();
    if (size < 0 || (juce::uint64) size > text.max_size())
        return false;
    // From here on a failed read leaves text resized and partly filled, so callers must not use it
    // after false.
    text.resize ((size_t) size);
    for (size_t done = 0; done < text.size();)
    {
        // read counts in int, so a larger file takes several rounds of at most 1 GiB.
        const auto chunk = (int) std::min<size_t> (text.size() - done, 1 << 30);
        const auto got = in.read (text.data() + done, chunk);
        if (got <= 0)
            return false;
        done += (size_t) got;
    }
    return true;
}
} // namespace NsT4a
