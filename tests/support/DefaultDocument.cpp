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
} // namespace t4atest
