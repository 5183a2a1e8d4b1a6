/*
 * Converts the mapping document to XML on disk and back. Loading runs in layers: loadMappingFile
 * has readMappingFile fetch the text, which parseMappingDocument turns into a tree, and
 * completeDocument then repairs that tree. A failure in any layer ends the load and travels up as
 * a juce::Result with its reason.
 */
#include "MappingFile.h"

#include "link/platform/AtomicFile.h"
#include "model/DocumentXml.h"
#include "model/Tags.h"

namespace NsT4a
{
juce::Result writeMappingFile (const juce::ValueTree& document, const juce::File& file)
{
    if (! document.isValid())
        return juce::Result::fail (MappingFileText::cannotConvert);

    const auto xml = documentToXml (document, XmlLayout::file);
    // The callback's result tells writeFileAtomically whether the whole text went out; a failed
    // write ends as cannotWrite.
    const bool written = writeFileAtomically (file, [&xml] (juce::OutputStream& out) {
        return out.write (xml.data(), xml.size());
    });
    return written ? juce::Result::ok() : juce::Result::fail (MappingFileText::cannotWrite);
}

juce::Result parseMappingDocument (std::string& xmlText, juce::ValueTree& document, ChildrenCheck* check)
{
    // The parser refuses a cut-off document (an element left open), so a truncated file
    // never loads as a smaller mapping.
    juce::String why;
    if (! parseDocumentXml (xmlText, Tags::store.toString().toRawUTF8(), document, why, check))
        return juce::Result::fail (juce::String (MappingFileText::cannotLoad) + ": " + why);
    return juce::Result::ok();
}

juce::Result parseMappingDocument (const juce::String& xmlText, juce::ValueTree& document)
{
    // The parser overwrites its input, so it gets a copy and the caller's string stays intact.
    std::string text (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    return parseMappingDocument (text, document);
}

juce::Result readMappingFile (const juce::File& file, juce::ValueTree& document, ChildrenCheck* check)
{
    std::string text;
    // Whether the file exists is asked only after the read has failed, to choose the message.
    if (! readWholeFile (file, text))
        return juce::Result::fail (juce::String (MappingFileText::cannotLoad) + ": "
                                   + (file.existsAsFile() ? "the file could not be read" : "there is no such file"));
    if (text.empty())
        return juce::Result::fail (juce::String (MappingFileText::cannotLoad) + ": the file is empty");
    return parseMappingDocument (text, document, check);
}

juce::Result loadMappingFile (const juce::File& file, juce::ValueTree& document, RepairReport& repairs)
{
    // Reading goes into a local tree, so a failure leaves the caller's document and repairs
    // untouched.
    juce::ValueTree loaded;
    ControlsAsRead asRead;
    if (auto result = readMappingFile (file, loaded, &asRead); result.failed())
        return result;

    // asRead was filled while this same tree was being parsed, so the two belong together.
    repairs = completeDocument (loaded, asRead);
    document = loaded;
    return juce::Result::ok();
}
} // namespace NsT4a
