#pragma once
// Mapping files: the whole mapping document as an XML file.

#include "model/DocumentRepair.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <string_view>

namespace NsT4a
{
/** The extension of mapping files (the kept copy of a stored document uses it too). */
inline constexpr const char* mappingFileExtension = ".rivo";
/** The file choosers' pattern for mapping files. */
inline constexpr const char* mappingPattern = "*.rivo";
static_assert (std::string_view (mappingPattern).substr (1) == std::string_view (mappingFileExtension));

namespace MappingFileText
{
inline constexpr const char* cannotConvert = "Could not save current mapping to disk";
inline constexpr const char* cannotWrite = "Failed to write mapping file";
inline constexpr const char* cannotLoad = "Could not load mapping data";
} // namespace MappingFileText

/** Writes the document as UTF-8 XML (no DTD, lines wrapped at 60). The file is replaced
    only once the new one is completely on disk. */
juce::Result writeMappingFile (const juce::ValueTree& document, const juce::File& file);

/** Parses a mapping document from XML text; fails unless the text is well-formed XML
    (a truncated document is refused) whose root is a "store" element, nested no deeper
    than maxDocumentDepth. The first form parses in place and overwrites the text; a check,
    when given, is made of the children as they are built (see ChildrenCheck). */
juce::Result parseMappingDocument (std::string& xmlText, juce::ValueTree& document, ChildrenCheck* check = nullptr);
juce::Result parseMappingDocument (const juce::String& xmlText, juce::ValueTree& document);

/** Reads a mapping file as it stands (no repair); fails unless it is XML with a "store" root. */
juce::Result readMappingFile (const juce::File& file, juce::ValueTree& document, ChildrenCheck* check = nullptr);

/** Reads a mapping file as the editor loads it: read, then made complete (see completeDocument). */
juce::Result loadMappingFile (const juce::File& file, juce::ValueTree& document, RepairReport& repairs);
} // namespace NsT4a
