#pragma once
// The floor the document model sets: a full mapping document read into a plain
// juce::ValueTree built with care, with nothing of the program's own reading. Used by
// the load benchmark and by the program that holds such a tree for the memory baseline.

#include <juce_data_structures/juce_data_structures.h>

#include <string>

namespace bench
{
/** The document's XML text from a mapping file, or from a settings file (the framework's
    properties format, whose "state" value holds it). False when neither is readable. */
bool readDocumentText (const juce::File& file, std::string& text);

/** Parses the text in place with pugixml and builds the tree: one node per element, one
    property per attribute, whole numbers kept as ints, other values shared through the
    given pool, each name looked up once. An invalid tree when the text is not XML. */
juce::ValueTree buildCarefulTree (std::string& text, juce::StringPool& values);
} // namespace bench
