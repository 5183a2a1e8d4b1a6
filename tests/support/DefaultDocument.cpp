/*
 * Keeps one factory document in a function-local static and hands out deep copies, so edits to a
 * copy never reach the shared tree. The nested XML is written as plain text in loops, without
 * recursion.
 */
#include "DefaultDocument.h"

#include "ProcessState.h"

namespace t4atest
{
const juce::ValueTree& defaultDocument()
{
    static const juce::ValueTree document = [] {
        resetProcessWideState();
        return NsT4a::CtlStore().getState();
    }();
    return document;
}

NsT4a::CtlStore defaultDocumentCopy()
{
    return NsT4a::CtlStore (defaultDocument().createCopy());
}

juce::String deeplyNestedStore (int depth)
{
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store ver=\"0.32\">";
    for (int i = 0; i < depth; ++i)
        text << "<a>";
    for (int i = 0; i < depth; ++i)
        text << "</a>";
    text << "</store>\n";
    return text.toString();
}
} // namespace t4atest
