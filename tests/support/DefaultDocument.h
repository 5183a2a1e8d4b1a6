#pragma once

#include "model/CtlStore.h"

namespace t4atest
{
/** A factory-default document built once per test run; copy it before changing it. */
const juce::ValueTree& defaultDocument();

/** A fresh copy of the factory-default document. */
NsT4a::CtlStore defaultDocumentCopy();
} // namespace t4atest
