/*
 * Classifies processor model texts by substring tests, where the first match decides the name.
 */
#include "CpuName.h"

namespace NsT4a
{
juce::String cpuNameForModel (const juce::String& model)
{
    if (model.containsIgnoreCase ("intel"))
        return "intel";
    if (model.containsIgnoreCase ("AMD"))
        return "AMD";

    // From here on the tests are case-sensitive, unlike the two above.
    const bool bigChip = model.contains ("Pro") || model.contains ("Max") || model.contains ("Ultra");
    if ((model.contains ("M1") || model.contains ("VirtualApple")) && ! bigChip)
        return "M1";
    if (model.contains ("M2") && ! bigChip)
        return "M2";
    // "Apple M1 Max" gives "Max" here, while "Apple M3 Pro" fails this test and gets an empty
    // name.
    if (model.contains ("M1") || model.contains ("M2"))
        for (const auto* word : { "Pro", "Max", "Ultra" })
            if (model.contains (word))
                return word;
    return {};
}

bool firmwareWriteRefusedOnCpuP (const juce::String& model)
{
    return model.contains ("M2");
}

juce::String getCpuName()
{
    return cpuNameForModel (juce::SystemStats::getCpuModel());
}
} // namespace NsT4a
