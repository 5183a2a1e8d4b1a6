#include "MappingFile.h"

#include "model/Tags.h"

namespace NsT4a
{
juce::Result writeMappingFile (const juce::ValueTree& document, const juce::File& file)
{
    const auto xml = document.createXml();
    if (xml == nullptr)
        return juce::Result::fail (MappingFileText::cannotConvert);

    // writeTo goes through a temporary file that replaces the target only when complete.
    if (! xml->writeTo (file, juce::XmlElement::TextFormat()))
        return juce::Result::fail (MappingFileText::cannotWrite);
    return juce::Result::ok();
}

juce::Result readMappingFile (const juce::File& file, juce::ValueTree& document)
{
    const auto xml = juce::XmlDocument::parse (file);
    if (xml == nullptr || ! xml->hasTagName (Tags::store.toString()))
        return juce::Result::fail (MappingFileText::cannotLoad);

    document = juce::ValueTree::fromXml (*xml);
    return juce::Result::ok();
}
} // namespace NsT4a
