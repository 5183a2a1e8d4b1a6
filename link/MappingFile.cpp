#include "MappingFile.h"

#include "AtomicFile.h"
#include "model/Tags.h"

namespace NsT4a
{
juce::Result writeMappingFile (const juce::ValueTree& document, const juce::File& file)
{
    const auto xml = document.createXml();
    if (xml == nullptr)
        return juce::Result::fail (MappingFileText::cannotConvert);

    const bool written = writeFileAtomically (file, [&xml] (juce::OutputStream& out) {
        xml->writeTo (out, juce::XmlElement::TextFormat());
        return true;
    });
    return written ? juce::Result::ok() : juce::Result::fail (MappingFileText::cannotWrite);
}

juce::Result parseMappingDocument (const juce::String& xmlText, juce::ValueTree& document)
{
    // The framework's parser returns what it could read of a cut-off document without
    // an error; a whole document ends with the root's end tag (or is one empty element).
    juce::XmlDocument parser (xmlText);
    const auto xml = parser.getDocumentElement();
    if (xml == nullptr || parser.getLastParseError().isNotEmpty() || ! xml->hasTagName (Tags::store.toString()))
        return juce::Result::fail (MappingFileText::cannotLoad);

    const auto ending = xmlText.trimEnd();
    const bool whole = ending.endsWith ("</" + Tags::store.toString() + ">")
                       || (ending.endsWith ("/>") && xml->getNumChildElements() == 0);
    if (! whole)
        return juce::Result::fail (MappingFileText::cannotLoad);

    document = juce::ValueTree::fromXml (*xml);
    return juce::Result::ok();
}

juce::Result readMappingFile (const juce::File& file, juce::ValueTree& document)
{
    if (! file.existsAsFile())
        return juce::Result::fail (MappingFileText::cannotLoad);
    return parseMappingDocument (file.loadFileAsString(), document);
}

juce::Result loadMappingFile (const juce::File& file, juce::ValueTree& document, RepairReport& repairs)
{
    juce::ValueTree loaded;
    if (auto result = readMappingFile (file, loaded); result.failed())
        return result;

    repairs = completeDocument (loaded);
    document = loaded;
    return juce::Result::ok();
}
} // namespace NsT4a
