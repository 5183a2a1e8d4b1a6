#pragma once
// The one XML path of the mapping document: mapping files and the settings file both
// read and write the document through these functions.

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <vector>

namespace NsT4a
{
enum class XmlLayout
{
    file,      // XML declaration, CRLF line ends, two-space indents, attributes wrapped after 60 characters
    singleLine // no declaration, no line ends: the form a properties file keeps XML values in
};

/** The document as the framework's own XML writer would write it (ValueTree::createXml,
    then XmlElement::writeTo with the layout's text format), byte for byte. */
std::string documentToXml (const juce::ValueTree& document, XmlLayout layout);

/** documentToXml a few elements at a time, so that a large document can be written out
    on the message thread without holding it up. The tree must not change in between. */
class DocumentXmlWriter
{
public:
    DocumentXmlWriter (const juce::ValueTree& document, XmlLayout layout);

    /** Writes up to maxElements more elements; true once the whole document is written. */
    bool writeSome (int maxElements);
    std::string& text() noexcept { return out; }

private:
    struct OpenElement
    {
        juce::ValueTree tree;
        int nextChild;
        int indent; // -1: single line
    };

    void openElement (const juce::ValueTree& tree, int indent);
    void finishIfDone();

    static constexpr int lineWrapLength = 60;
    static constexpr const char* newLine = "\r\n";

    const bool multiLine;
    std::string out;
    std::vector<OpenElement> stack;
};

/** Deepest element nesting a document may have; a document is five levels deep, a deeper
    file is refused instead of walked. */
inline constexpr int maxDocumentDepth = 64;

/** A check of each element's first children, made by the reader as it builds them, while
    each child is fresh in memory: a later walk that checks the same (the document's
    completion) would visit every one of them again. fits says whether the child built at
    a position is as wanted; passed lists, in reading order, the elements whose first
    `count` children all fit. */
class ChildrenCheck
{
public:
    explicit ChildrenCheck (int childrenToCheck) : count (childrenToCheck) {}
    virtual ~ChildrenCheck() = default;

    virtual bool fits (int position, const juce::ValueTree& child) const = 0;

    const int count;
    std::vector<juce::ValueTree> passed;
};

/** Builds a tree from XML text, with the framework's own reading of elements and
    attributes (ValueTree::fromXml: one property per attribute, "base64:" attributes as
    binary, text ignored), except that values written as whole numbers are kept as numbers
    (equal to the text, and written back as it). A text of nothing but elements, double-quoted
    attributes and white space is read straight into the tree; any other is parsed in place,
    and its buffer is overwritten.
    False, leaving the tree alone, unless the text is one well-formed XML document whose
    root element has the given name (any name when rootName is null) and whose nesting
    stays within maxDocumentDepth. */
bool parseDocumentXml (std::string& text, const char* rootName, juce::ValueTree& tree);
/** As above; on failure why says in a few words what is wrong with the text. A check, when
    given, is made of every element's children as they are built (its passed list is only
    meaningful when the parse succeeds). */
bool parseDocumentXml (std::string& text, const char* rootName, juce::ValueTree& tree, juce::String& why,
                       ChildrenCheck* check = nullptr);
} // namespace NsT4a
