#include "model/DocumentXml.h"
#include "model/ParseMemory.h"
#include "model/StartupPhases.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NsT4a
{
namespace
{
// Before any parse of the process: the parser's memory goes back to the system with each parse.
[[maybe_unused]] const bool parseMemoryChosen = parseInRegionsOfItsOwn();

//==============================================================================
// Writing. Follows the framework's XmlElement writer rule for rule, so that a file
// written here has the bytes the framework would have written.

// The characters the framework writes as they are; every other one becomes an entity.
constexpr std::array<bool, 128> legalXmlChars()
{
    std::array<bool, 128> legal {};
    for (int c = 'a'; c <= 'z'; ++c)
        legal[(size_t) c] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        legal[(size_t) c] = true;
    for (int c = '0'; c <= '9'; ++c)
        legal[(size_t) c] = true;
    for (char c : " .,;:-()_+=?!$#@[]/|*%~{}'\\")
        if (c != 0)
            legal[(size_t) c] = true;
    return legal;
}

constexpr auto isLegal = legalXmlChars();

void appendEscapedChar (std::string& out, juce::uint32 c)
{
    switch (c)
    {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '>': out += "&gt;"; break;
        case '<': out += "&lt;"; break;
        default:
            out += "&#";
            out += std::to_string (c);
            out += ';';
            break;
    }
}

void appendEscaped (std::string& out, const juce::String& text)
{
    // Runs of characters written as they are go in one append; the rest one by one, as
    // their character codes (the text is UTF-8).
    auto t = text.getCharPointer();
    for (;;)
    {
        const auto* run = t.getAddress();
        auto* end = run;
        while (*end > 0 && isLegal[(size_t) *end])
            ++end;
        out.append (run, (size_t) (end - run));

        t = juce::CharPointer_UTF8 (end);
        const auto c = (juce::uint32) t.getAndAdvance();
        if (c == 0)
            return;
        appendEscapedChar (out, c);
    }
}

// A value as the framework writes it (var::toString), numbers formatted in place.
void appendValue (std::string& out, const juce::var& value)
{
    if (value.isInt() || value.isInt64())
    {
        char digits[24];
        const auto written = std::to_chars (digits, digits + sizeof (digits), (juce::int64) value);
        out.append (digits, written.ptr);
        return;
    }
    appendEscaped (out, value.toString());
}

} // namespace

DocumentXmlWriter::DocumentXmlWriter (const juce::ValueTree& document, XmlLayout layout)
    : multiLine (layout == XmlLayout::file)
{
    out.reserve (1 << 20);
    if (multiLine)
    {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        out += newLine;
        out += newLine;
    }
    openElement (document, multiLine ? 0 : -1);
    finishIfDone();
}

bool DocumentXmlWriter::writeSome (int maxElements)
{
    while (! stack.empty() && maxElements-- > 0)
    {
        auto& top = stack.back();
        if (top.nextChild < top.tree.getNumChildren())
        {
            const auto child = top.tree.getChild (top.nextChild++);
            const auto indent = top.indent;
            if (indent >= 0)
                out += newLine;
            openElement (child, indent >= 0 ? indent + 2 : indent);
            continue;
        }

        // All children written: the end tag.
        if (top.indent >= 0)
        {
            out += newLine;
            out.append ((size_t) top.indent, ' ');
        }
        out += "</";
        out += top.tree.getType().toString().toRawUTF8();
        out += '>';
        stack.pop_back();
        finishIfDone();
    }
    return stack.empty();
}

void DocumentXmlWriter::finishIfDone()
{
    if (stack.empty() && multiLine)
        out += newLine;
}

void DocumentXmlWriter::openElement (const juce::ValueTree& tree, int indent)
{
    if (indent >= 0)
        out.append ((size_t) indent, ' ');

    const auto tag = tree.getType().toString();
    out += '<';
    out += tag.toRawUTF8();

    const auto attIndent = (size_t) (indent + tag.length() + 1);
    int lineLen = 0;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        if (lineLen > lineWrapLength && indent >= 0)
        {
            out += newLine;
            out.append (attIndent, ' ');
            lineLen = 0;
        }

        const auto start = out.size();
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        out += ' ';
        if (const auto* binary = value.getBinaryData())
        {
            out += "base64:";
            out += name.toString().toRawUTF8();
            out += "=\"";
            appendEscaped (out, binary->toBase64Encoding());
        }
        else
        {
            out += name.toString().toRawUTF8();
            out += "=\"";
            appendValue (out, value);
        }
        out += '"';
        lineLen += (int) (out.size() - start);
    }

    if (tree.getNumChildren() == 0)
    {
        out += "/>";
        return;
    }
    out += '>';
    stack.push_back ({ tree, 0, indent });
}

namespace
{
//==============================================================================
// Reading.

// Names: identifiers come from the framework's global string pool, which takes a lock for
// every lookup; a document uses a few dozen names, so each is looked up once. Elements of
// one kind list their attributes in the same order, so the name that followed the
// previous one last time is tried first.
class NameCache
{
public:
    static constexpr size_t maxCached = 64;
    static constexpr size_t none = maxCached;

    NameCache() { entries.reserve (maxCached); }

    void startElement() noexcept { previous = none; }

    /** The name's index in the cache, or none when the cache is full (see uncached). */
    size_t find (const char* name)
    {
        auto& predicted = previous == none ? firstName : entries[previous].successor;
        auto index = predicted;
        if (index == none || std::strcmp (entries[index].text.c_str(), name) != 0)
        {
            index = 0;
            while (index < entries.size() && std::strcmp (entries[index].text.c_str(), name) != 0)
                ++index;
            if (index == entries.size())
            {
                if (entries.size() == maxCached)
                {
                    uncachedName = juce::Identifier (juce::String::fromUTF8 (name));
                    return none;
                }
                entries.push_back ({ name, juce::Identifier (juce::String::fromUTF8 (name)) });
            }
            predicted = index;
        }
        previous = index;
        return index;
    }

    const juce::Identifier& identifier (size_t index) const { return index == none ? uncachedName : entries[index].id; }

    /** The value last made for this name, when its text is the same. */
    const juce::var* lastValue (size_t index, const char* text) const
    {
        if (index == none || ! entries[index].hasValue || std::strcmp (entries[index].valueText.c_str(), text) != 0)
            return nullptr;
        return &entries[index].value;
    }

    void rememberValue (size_t index, const char* text, const juce::var& value)
    {
        if (index == none)
            return;
        entries[index].valueText = text;
        entries[index].value = value;
        entries[index].hasValue = true;
    }

private:
    struct Entry
    {
        std::string text;
        juce::Identifier id;
        size_t successor = none;
        std::string valueText;
        juce::var value;
        bool hasValue = false;
    };
    std::vector<Entry> entries;
    size_t firstName = none, previous = none;
    juce::Identifier uncachedName;
};

using Property = juce::NamedValueSet::NamedValue;

// A node with all its properties at once: the framework's list constructor takes them
// without looking each name up, as setting them one by one would.
template <size_t... I>
juce::ValueTree makeNode (const juce::Identifier& type, Property* properties, std::index_sequence<I...>)
{
    return juce::ValueTree (type, { std::move (properties[I])... });
}

template <size_t N>
juce::ValueTree makeNodeOf (const juce::Identifier& type, Property* properties)
{
    return makeNode (type, properties, std::make_index_sequence<N>());
}

using NodeMaker = juce::ValueTree (*) (const juce::Identifier&, Property*);

template <size_t... N>
constexpr std::array<NodeMaker, sizeof...(N)> nodeMakers (std::index_sequence<N...>)
{
    return { &makeNodeOf<N>... };
}

constexpr auto makers = nodeMakers (std::make_index_sequence<48>());

class TreeBuilder
{
public:
    explicit TreeBuilder (ChildrenCheck* childrenCheck = nullptr) : check (childrenCheck) {}

    /** Builds the tree of an element; false when the nesting is deeper than allowed. */
    bool build (const pugi::xml_node& element, int depth, juce::ValueTree& tree)
    {
        if (depth > maxDocumentDepth)
            return false;
        types.startElement();
        buildShallow (element, types.find (element.name()), tree);
        return buildChildren (element, depth, tree);
    }

    /** Adds the trees of the elements of a parsed part to tree, each with its children, as
        children of that tree (which is at depth - 1); false when nested deeper than allowed. */
    bool buildPart (const pugi::xml_node& part, int depth, juce::ValueTree& tree)
    {
        // The part holds some of the tree's children, not from its first: no check of them.
        if (! buildChildren (part, depth - 1, tree, false))
            return false;
        // The next part is parsed into other memory: nothing may point into this one.
        for (auto& prototype : prototypes)
            prototype = {};
        values.clear();
        return true;
    }

private:
    // Each child joins its parent before its own children join it: joining a tree tells
    // every node below it, so this way no node is told more than once.
    bool buildChildren (const pugi::xml_node& element, int depth, juce::ValueTree& tree, bool checked = true)
    {
        int position = 0;
        bool allFit = checked && check != nullptr;
        for (const auto& child : element.children())
        {
            if (child.type() != pugi::node_element)
                continue;
            if (depth + 1 > maxDocumentDepth)
                return false;
            juce::ValueTree childTree;
            buildNode (child, childTree);
            if (allFit && position < check->count)
                allFit = check->fits (position, childTree);
            ++position;
            tree.appendChild (childTree, nullptr);
            if (! buildChildren (child, depth + 1, childTree))
                return false;
        }
        if (allFit && position >= check->count)
            check->passed.push_back (tree);
        return true;
    }

    // A leaf element mostly repeats the previous leaf of its kind: the same attributes in
    // the same order, a few values changed (one control against the control before it).
    // Such a leaf is made as a copy of that previous node with the changed values set,
    // which costs the framework less than building it anew.
    struct Prototype
    {
        struct Attribute
        {
            const char* name;
            size_t index;
            const char* value; // text in the parsed buffer that made the node's value
        };
        juce::ValueTree tree;
        std::vector<Attribute> attributes;
    };

    void buildNode (const pugi::xml_node& element, juce::ValueTree& tree)
    {
        types.startElement();
        const auto typeIndex = types.find (element.name());
        if (typeIndex == NameCache::none || ! isLeaf (element))
        {
            buildShallow (element, typeIndex, tree);
            return;
        }

        auto& prototype = prototypes[typeIndex];
        if (copyPrototype (element, prototype, tree))
            return;
        if (buildShallow (element, typeIndex, tree))
            remember (element, tree, prototype);
    }

    static bool isLeaf (const pugi::xml_node& element)
    {
        for (auto node = element.first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_element)
                return false;
        return true;
    }

    bool copyPrototype (const pugi::xml_node& element, Prototype& prototype, juce::ValueTree& tree)
    {
        if (! prototype.tree.isValid())
            return false;

        changed.clear();
        size_t i = 0;
        for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute(), ++i)
        {
            if (i == prototype.attributes.size() || std::strcmp (attribute.name(), prototype.attributes[i].name) != 0)
                return false;
            if (std::strcmp (attribute.value(), prototype.attributes[i].value) != 0)
                changed.emplace_back (i, attribute.value());
        }
        if (i != prototype.attributes.size())
            return false;

        tree = prototype.tree.createCopy();
        for (const auto& [position, text] : changed)
        {
            auto& attribute = prototype.attributes[position];
            tree.setProperty (names.identifier (attribute.index), valueOf (attribute.index, text), nullptr);
            attribute.value = text;
        }
        prototype.tree = tree;
        return true;
    }

    void remember (const pugi::xml_node& element, const juce::ValueTree& tree, Prototype& prototype)
    {
        prototype.tree = tree;
        prototype.attributes.clear();
        names.startElement();
        for (const auto& attribute : element.attributes())
            prototype.attributes.push_back ({ attribute.name(), names.find (attribute.name()), attribute.value() });
    }

    /** The element's own node and properties, without its children. True when every
        attribute became a property of its own name, as read (no "base64:" name, no name given
        twice, every name in the cache): only such a node can stand for the next of its kind. */
    bool buildShallow (const pugi::xml_node& element, size_t typeIndex, juce::ValueTree& tree)
    {
        const auto& type = types.identifier (typeIndex);

        names.startElement();
        properties.clear();
        plain = true;
        juce::uint64 seen = 0;
        for (const auto& attribute : element.attributes())
            addProperty (attribute.name(), attribute.value(), seen);

        if (properties.size() < makers.size())
            tree = makers[properties.size()] (type, properties.data());
        else
        {
            tree = juce::ValueTree (type);
            for (const auto& property : properties)
                tree.setProperty (property.name, property.value, nullptr);
        }
        return plain;
    }

    // As the framework reads an attribute: a "base64:" name holding valid base64 is binary
    // data under the rest of the name. Of a name given twice (not well-formed, but read),
    // the first value counts, as a lookup in the framework's tree finds it.
    void addProperty (const char* name, const char* text, juce::uint64& seen)
    {
        static constexpr const char* binaryPrefix = "base64:";
        static const auto binaryPrefixLength = std::strlen (binaryPrefix);
        if (name[0] == binaryPrefix[0] && std::strncmp (name, binaryPrefix, binaryPrefixLength) == 0)
        {
            // Whether it is binary depends on the value, so such a leaf never stands for the next.
            plain = false;
            juce::MemoryBlock data;
            if (data.fromBase64Encoding (juce::String::fromUTF8 (text)))
            {
                const auto index = names.find (name + binaryPrefixLength);
                if (isNew (index, seen))
                    properties.emplace_back (names.identifier (index), juce::var (data));
                return;
            }
        }

        const auto index = names.find (name);
        if (! isNew (index, seen))
            return;
        properties.emplace_back (names.identifier (index), valueOf (index, text));
    }

    juce::var valueOf (size_t index, const char* text)
    {
        if (int number = 0; readsAsNumber (text, number))
            return number;
        if (const auto* last = names.lastValue (index, text))
            return *last;
        const auto& value = shared (text);
        names.rememberValue (index, text, value);
        return value;
    }

    bool isNew (size_t index, juce::uint64& seen)
    {
        if (index == NameCache::none)
        {
            plain = false;
            const auto& id = names.identifier (index);
            return std::none_of (properties.begin(), properties.end(), [&id] (const Property& p) { return p.name == id; });
        }
        const auto bit = juce::uint64 { 1 } << index;
        if ((seen & bit) != 0)
        {
            plain = false;
            return false;
        }
        seen |= bit;
        return true;
    }

    // A whole number written the way the framework writes numbers (no sign but a minus,
    // no leading zero, within int) is kept as a number: it is written back as the same
    // text, compares equal to it, and costs no string.
    static bool readsAsNumber (const char* text, int& number)
    {
        const bool negative = *text == '-';
        const char* digit = negative ? text + 1 : text;
        if (*digit < '0' || *digit > '9' || (*digit == '0' && (negative || digit[1] != 0)))
            return false;

        juce::int64 value = 0;
        for (int count = 0; *digit != 0; ++digit)
        {
            if (*digit < '0' || *digit > '9' || ++count > 10)
                return false;
            value = value * 10 + (*digit - '0');
        }
        value = negative ? -value : value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        number = (int) value;
        return true;
    }

    // A document repeats a few thousand values two million times: each distinct value is
    // made once and shared (the framework's strings are reference-counted).
    const juce::var& shared (const char* text)
    {
        const std::string_view key (text);
        auto found = values.find (key);
        if (found == values.end())
            found = values.emplace (key, juce::String::fromUTF8 (text, (int) key.size())).first;
        return found->second;
    }

    ChildrenCheck* const check;
    NameCache types, names;
    std::vector<Property> properties;
    bool plain = true;
    std::array<Prototype, NameCache::maxCached> prototypes;
    std::vector<std::pair<size_t, const char*>> changed;
    std::unordered_map<std::string_view, juce::var> values; // keys point into the parsed text
};

//==============================================================================
// A large document is read a part at a time: the text is cut between the root's children,
// and each part is parsed (from a copy: the text stays as it was), built into the tree and
// dropped before the next. The parser's nodes for the whole document, 90 MB for a full
// one, are then never alive at once, and each part reuses the memory of the one before.
// A text the cutting does not follow (an internal DTD, another encoding, anything not
// well-formed) is read whole, so the reader's answer is the whole parse's.

constexpr size_t readInPartsFromBytes = size_t (4) << 20;
constexpr size_t partBytes = size_t (512) << 10;

/** Walks the markup of a text without parsing it: where each tag, comment and the like
    ends. Every step returns npos where the text stops making sense. */
class MarkupWalker
{
public:
    static constexpr size_t npos = std::string::npos;

    explicit MarkupWalker (std::string_view textToWalk) : text (textToWalk) {}

    /** Past the white space, comments, processing instructions and a DTD without an
        internal subset from pos: the '<' of the next element or end tag, or the text's end. */
    size_t skipMisc (size_t pos) const
    {
        for (;;)
        {
            while (pos < text.size() && isSpace (text[pos]))
                ++pos;
            if (pos == text.size() || text[pos] != '<')
                return pos == text.size() ? pos : npos;
            if (startsWith (pos, "<?"))
                pos = after (pos, "?>");
            else if (startsWith (pos, "<!--"))
                pos = after (pos, "-->");
            else if (startsWith (pos, "<!DOCTYPE"))
            {
                const auto end = text.find ('>', pos);
                pos = end == npos || text.substr (pos, end - pos).find ('[') != npos ? npos : end + 1;
            }
            else
                return pos;
            if (pos == npos)
                return npos;
        }
    }

    /** Past the start tag at pos (its '<'), attribute values included; selfClosing tells
        whether it ends in "/>". */
    size_t skipStartTag (size_t pos, bool& selfClosing) const
    {
        for (char quote = 0; ++pos < text.size();)
        {
            const char c = text[pos];
            if (quote != 0)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '<')
                return npos;
            else if (c == '>')
            {
                selfClosing = text[pos - 1] == '/';
                return pos + 1;
            }
        }
        return npos;
    }

    /** Past the element content from pos to the next end tag at the same level: each
        boundary between elements at that level (after the end of one) goes to boundary.
        Returns the position of that end tag's '<'. */
    template <typename Boundary>
    size_t walkContent (size_t pos, Boundary&& boundary) const
    {
        int depth = 0;
        while ((pos = text.find ('<', pos)) != npos)
        {
            if (startsWith (pos, "<!--"))
                pos = after (pos, "-->");
            else if (startsWith (pos, "<![CDATA["))
                pos = after (pos, "]]>");
            else if (startsWith (pos, "<?"))
                pos = after (pos, "?>");
            else if (startsWith (pos, "<!"))
                return npos;
            else if (startsWith (pos, "</"))
            {
                if (depth == 0)
                    return pos;
                const auto end = text.find ('>', pos);
                pos = end == npos ? npos : end + 1;
                if (--depth == 0 && pos != npos)
                    boundary (pos);
            }
            else
            {
                bool selfClosing = false;
                pos = skipStartTag (pos, selfClosing);
                if (! selfClosing)
                    ++depth;
                else if (depth == 0 && pos != npos)
                    boundary (pos);
            }
            if (pos == npos)
                return npos;
        }
        return npos;
    }

    bool startsWith (size_t pos, std::string_view what) const { return text.compare (pos, what.size(), what) == 0; }

private:
    size_t after (size_t pos, std::string_view end) const
    {
        const auto found = text.find (end, pos);
        return found == npos ? npos : found + end.size();
    }

    static bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    std::string_view text;
};

/** Reads the document in parts when the text allows it; false when it must be read whole
    (the tree is then untouched). */
bool readInParts (const std::string& text, const char* rootName, juce::ValueTree& tree, ChildrenCheck* check)
{
    if (text.size() < readInPartsFromBytes)
        return false;
    const MarkupWalker walker (text);
    constexpr auto npos = MarkupWalker::npos;

    // Only UTF-8: a declaration that names another encoding is read whole.
    size_t pos = walker.startsWith (0, "\xEF\xBB\xBF") ? 3 : 0;
    if (walker.startsWith (pos, "<?xml"))
    {
        const auto end = text.find ("?>", pos);
        if (end == npos)
            return false;
        auto declaration = text.substr (pos, end - pos);
        std::transform (declaration.begin(), declaration.end(), declaration.begin(), [] (char c) { return (char) std::tolower ((unsigned char) c); });
        if (declaration.find ("encoding") != npos && declaration.find ("utf-8") == npos)
            return false;
    }

    // The root's start tag, parsed alone as an empty element.
    const auto rootStart = walker.skipMisc (pos);
    if (rootStart == npos || rootStart == text.size() || walker.startsWith (rootStart, "</"))
        return false;
    bool selfClosing = false;
    const auto rootTagEnd = walker.skipStartTag (rootStart, selfClosing);
    if (rootTagEnd == npos || selfClosing)
        return false;
    auto rootTag = text.substr (rootStart, rootTagEnd - 1 - rootStart) + "/>";
    pugi::xml_document rootParsed;
    if (! rootParsed.load_buffer_inplace (rootTag.data(), rootTag.size(), pugi::parse_escapes, pugi::encoding_utf8))
        return false;
    const auto root = rootParsed.document_element();
    if (! root || (rootName != nullptr && std::strcmp (root.name(), rootName) != 0))
        return false;

    // The parts: runs of the root's children of about partBytes each.
    std::vector<size_t> cuts { rootTagEnd };
    const auto rootEnd = walker.walkContent (rootTagEnd, [&] (size_t boundary)
    {
        if (boundary - cuts.back() >= partBytes)
            cuts.push_back (boundary);
    });
    if (rootEnd == npos)
        return false;
    cuts.push_back (rootEnd);

    // The root's end tag, then nothing but what may follow the root.
    const auto endName = std::string ("</") + root.name();
    if (! walker.startsWith (rootEnd, endName))
        return false;
    pos = rootEnd + endName.size();
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
        ++pos;
    if (pos == text.size() || text[pos] != '>' || walker.skipMisc (pos + 1) != text.size())
        return false;

    const KeepParseRegions reuse;
    TreeBuilder builder (check);
    juce::ValueTree built;
    if (! builder.build (root, 1, built))
        return false;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        pugi::xml_document part;
        if (! part.load_buffer (text.data() + cuts[i], cuts[i + 1] - cuts[i], pugi::parse_escapes | pugi::parse_fragment,
                                pugi::encoding_utf8)
            || ! builder.buildPart (part, 2, built))
            return false;
    }
    startupPhases().mark (StartupPhase::parsed);
    startupPhases().mark (StartupPhase::documentBuilt);
    tree = built;
    return true;
}
} // namespace

std::string documentToXml (const juce::ValueTree& document, XmlLayout layout)
{
    DocumentXmlWriter writer (document, layout);
    writer.writeSome (std::numeric_limits<int>::max());
    return std::move (writer.text());
}

bool parseDocumentXml (std::string& text, const char* rootName, juce::ValueTree& tree)
{
    juce::String why;
    return parseDocumentXml (text, rootName, tree, why);
}

bool parseDocumentXml (std::string& text, const char* rootName, juce::ValueTree& tree, juce::String& why, ChildrenCheck* check)
{
    if (readInParts (text, rootName, tree, check))
        return true;
    if (check != nullptr)
        check->passed.clear(); // of a read in parts that was given up

    // Escapes are decoded; white space inside attribute values is kept as it stands, as
    // the framework's reader keeps it. The parser itself walks the text without recursion.
    pugi::xml_document parsed;
    const auto result = parsed.load_buffer_inplace (text.data(), text.size(), pugi::parse_escapes, pugi::encoding_auto);
    startupPhases().mark (StartupPhase::parsed);
    if (result.status == pugi::status_no_document_element)
    {
        why = "it holds no XML element";
        return false;
    }
    if (! result)
    {
        why = juce::String ("it is not well-formed XML (") + result.description() + " at byte "
              + juce::String ((juce::int64) result.offset) + ")";
        return false;
    }

    const auto root = parsed.document_element();
    if (! root)
    {
        why = "it holds no XML element";
        return false;
    }
    if (rootName != nullptr && std::strcmp (root.name(), rootName) != 0)
    {
        why = juce::String ("its root element is <") + juce::String::fromUTF8 (root.name()) + ">, not <" + rootName + ">";
        return false;
    }

    // Nothing but the root element (and comments or declarations) at the top.
    for (const auto& node : parsed.children())
        if (node.type() == pugi::node_element && node != root)
        {
            why = "it holds more than one top element";
            return false;
        }

    juce::ValueTree built;
    if (! TreeBuilder (check).build (root, 1, built))
    {
        why = "its elements are nested deeper than " + juce::String (maxDocumentDepth);
        return false;
    }
    startupPhases().mark (StartupPhase::documentBuilt);
    tree = built;
    return true;
}
} // namespace NsT4a
