#pragma once

#include <juce_core/juce_core.h>

namespace t4atest
{
/** A folder of its own for one test, removed with everything in it afterwards. */
class TempFolder
{
public:
    TempFolder() { temp.getFile().createDirectory(); }
    ~TempFolder() { temp.getFile().deleteRecursively(); }

    juce::File getFolder() const { return temp.getFile(); }
    juce::File file (const juce::String& name) const { return temp.getFile().getChildFile (name); }

private:
    juce::TemporaryFile temp;
};
} // namespace t4atest
