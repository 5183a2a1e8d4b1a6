#pragma once
// Mapping files: the whole mapping document as an XML file.

#include <juce_data_structures/juce_data_structures.h>

namespace NsT4a
{
namespace MappingFileText
{
inline constexpr const char* cannotConvert = "Could not save current mapping to disk";
inline constexpr const char* cannotWrite = "Failed to write mapping file";
inline constexpr const char* cannotLoad = "Could not load mapping data";
} // namespace MappingFileText

/** Writes the document as UTF-8 XML (no DTD, lines wrapped at 60). The file is replaced
    only once the new one is complete. */
juce::Result writeMappingFile (const juce::ValueTree& document, const juce::File& file);

/** Reads a mapping file; fails unless it is XML whose root is a "store" element. */
juce::Result readMappingFile (const juce::File& file, juce::ValueTree& document);
} // namespace NsT4a
