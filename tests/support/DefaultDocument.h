#pragma once

#include "model/CtlStore.h"

namespace t4atest
{
/** A factory-default document built once per test run; copy it before changing it.
    The first call builds it from a clean process-wide state (resetProcessWideState), so
    a test that sets up slots or units takes its copy before doing so: CTest runs each
    test in a process of its own, where that first call is the test's. */
const juce::ValueTree& defaultDocument();

/** A fresh copy of the factory-default document. */
NsT4a::CtlStore defaultDocumentCopy();

/** A "store" document with elements nested this deep inside it, as XML text: a few
    hundred kilobytes that a recursive reader cannot survive. */
juce::String deeplyNestedStore (int depth = 50000);
} // namespace t4atest
