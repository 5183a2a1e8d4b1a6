#include "model/DocumentXml.h"
#include "model/MarkupWalker.h"
#include "model/ParseMemory.h"
#include "model/StartupPhases.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <deque>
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

juce::String fromUtf8 (std::string_view text)
{
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

// Whether an XML declaration (its text up to "?>") names an encoding other than UTF-8:
// the readers that cut or scan the text themselves take UTF-8 only.
bool declaresOtherThanUtf8 (std::string_view declaration)
{
    std::string lower (declaration);
    std::transform (lower.begin(), lower.end(), lower.begin(), [] (char c) { return (char) std::tolower ((unsigned char) c); });
    return lower.find ("encoding") != std::string::npos && lower.find ("utf-8") == std::string::npos;
}

// An element as the tree builder takes it, whichever reader found it: its name, its
// attributes in order (each value as written, for comparing, and as read, escapes
// decoded) and whether it has no element inside it.
struct AttributeText
{
    std::string_view name, written, value;
};

struct ElementText
{
    std::string_view name;
    std::vector<AttributeText> attributes;
    bool leaf = false;
};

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
    size_t find (std::string_view name)
    {
        auto& predicted = previous == none ? firstName : entries[previous].successor;
        auto index = predicted;
        if (index == none || entries[index].text != name)
        {
            index = 0;
            while (index < entries.size() && entries[index].text != name)
                ++index;
            if (index == entries.size())
            {
                if (entries.size() == maxCached)
                {
                    uncachedName = juce::Identifier (fromUtf8 (name));
                    return none;
                }
                entries.push_back ({ std::string (name), juce::Identifier (fromUtf8 (name)) });
            }
            predicted = index;
        }
        previous = index;
        return index;
    }

    const juce::Identifier& identifier (size_t index) const { return index == none ? uncachedName : entries[index].id; }

    /** The value last made for this name, when its text is the same. */
    const juce::var* lastValue (size_t index, std::string_view text) const
    {
        if (index == none || ! entries[index].hasValue || entries[index].valueText != text)
            return nullptr;
        return &entries[index].value;
    }

    void rememberValue (size_t index, std::string_view text, const juce::var& value)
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
        buildRoot (textOf (element), tree);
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

    /** Builds the tree of a plain text (see PlainMarkup) straight from it, with no parse
        before; false, leaving the tree alone, at anything the plain reading does not take
        or a text a reading by the parser would refuse. The text must outlive the builder. */
    bool buildPlain (const std::string& text, const char* rootName, juce::ValueTree& tree);

private:
    // The children of an element whose own node is built, as the parser's reader walks
    // them, and the check of them when given.
    struct Level
    {
        juce::ValueTree tree;
        std::string_view name;
        int position = 0;
        bool allFit = false;
    };

    void buildRoot (const ElementText& element, juce::ValueTree& tree)
    {
        types.startElement();
        buildShallow (element, types.find (element.name), tree);
    }

    // A child joins its parent, checked at its position, before its own children join it.
    void addChild (Level& parent, const juce::ValueTree& child)
    {
        if (parent.allFit && parent.position < check->count)
            parent.allFit = check->fits (parent.position, child);
        ++parent.position;
        parent.tree.appendChild (child, nullptr);
    }

    void finish (const Level& level)
    {
        if (level.allFit && level.position >= check->count)
            check->passed.push_back (level.tree);
    }

    // Each child joins its parent before its own children join it: joining a tree tells
    // every node below it, so this way no node is told more than once.
    bool buildChildren (const pugi::xml_node& element, int depth, juce::ValueTree& tree, bool checked = true)
    {
        Level level { tree, {}, 0, checked && check != nullptr };
        for (const auto& child : element.children())
        {
            if (child.type() != pugi::node_element)
                continue;
            if (depth + 1 > maxDocumentDepth)
                return false;
            juce::ValueTree childTree;
            buildNode (textOf (child), childTree);
            addChild (level, childTree);
            if (! buildChildren (child, depth + 1, childTree))
                return false;
        }
        finish (level);
        return true;
    }

    const ElementText& textOf (const pugi::xml_node& element)
    {
        scratch.name = element.name();
        scratch.attributes.clear();
        for (const auto& attribute : element.attributes())
        {
            const std::string_view value (attribute.value());
            scratch.attributes.push_back ({ attribute.name(), value, value });
        }
        scratch.leaf = true;
        for (auto node = element.first_child(); node && scratch.leaf; node = node.next_sibling())
            scratch.leaf = node.type() != pugi::node_element;
        return scratch;
    }

    // A leaf element mostly repeats the previous leaf of its kind: the same attributes in
    // the same order, a few values changed (one control against the control before it).
    // Such a leaf is made as a copy of that previous node with the changed values set,
    // which costs the framework less than building it anew.
    struct Prototype
    {
        struct Attribute
        {
            std::string_view name;
            size_t index;
            std::string_view written; // the text that made the node's value
        };
        juce::ValueTree tree;
        std::vector<Attribute> attributes;
    };

    void buildNode (const ElementText& element, juce::ValueTree& tree)
    {
        types.startElement();
        const auto typeIndex = types.find (element.name);
        if (typeIndex == NameCache::none || ! element.leaf)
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

    bool copyPrototype (const ElementText& element, Prototype& prototype, juce::ValueTree& tree)
    {
        if (! prototype.tree.isValid() || element.attributes.size() != prototype.attributes.size())
            return false;

        changed.clear();
        for (size_t i = 0; i < element.attributes.size(); ++i)
        {
            const auto& attribute = element.attributes[i];
            if (attribute.name != prototype.attributes[i].name)
                return false;
            if (attribute.written != prototype.attributes[i].written)
                changed.push_back (i);
        }

        tree = prototype.tree.createCopy();
        for (const auto position : changed)
        {
            auto& attribute = prototype.attributes[position];
            tree.setProperty (names.identifier (attribute.index), valueOf (attribute.index, element.attributes[position].value), nullptr);
            attribute.written = element.attributes[position].written;
        }
        prototype.tree = tree;
        return true;
    }

    void remember (const ElementText& element, const juce::ValueTree& tree, Prototype& prototype)
    {
        prototype.tree = tree;
        prototype.attributes.clear();
        names.startElement();
        for (const auto& attribute : element.attributes)
            prototype.attributes.push_back ({ attribute.name, names.find (attribute.name), attribute.written });
    }

    /** The element's own node and properties, without its children. True when every
        attribute became a property of its own name, as read (no "base64:" name, no name given
        twice, every name in the cache): only such a node can stand for the next of its kind. */
    bool buildShallow (const ElementText& element, size_t typeIndex, juce::ValueTree& tree)
    {
        const auto& type = types.identifier (typeIndex);

        names.startElement();
        properties.clear();
        plain = true;
        juce::uint64 seen = 0;
        for (const auto& attribute : element.attributes)
            addProperty (attribute.name, attribute.value, seen);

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
    void addProperty (std::string_view name, std::string_view text, juce::uint64& seen)
    {
        static constexpr std::string_view binaryPrefix = "base64:";
        if (name.substr (0, binaryPrefix.size()) == binaryPrefix)
        {
            // Whether it is binary depends on the value, so such a leaf never stands for the next.
            plain = false;
            juce::MemoryBlock data;
            if (data.fromBase64Encoding (fromUtf8 (text)))
            {
                const auto index = names.find (name.substr (binaryPrefix.size()));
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

    juce::var valueOf (size_t index, std::string_view text)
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
    static bool readsAsNumber (std::string_view text, int& number)
    {
        const bool negative = ! text.empty() && text[0] == '-';
        const auto digits = negative ? text.substr (1) : text;
        if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && (negative || digits.size() > 1)))
            return false;

        juce::int64 value = 0;
        for (const char digit : digits)
        {
            if (digit < '0' || digit > '9')
                return false;
            value = value * 10 + (digit - '0');
        }
        value = negative ? -value : value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        number = (int) value;
        return true;
    }

    // A document repeats a few thousand values two million times: each distinct value is
    // made once and shared (the framework's strings are reference-counted).
    const juce::var& shared (std::string_view text)
    {
        auto found = values.find (text);
        if (found == values.end())
            found = values.emplace (text, fromUtf8 (text)).first;
        return found->second;
    }

    ChildrenCheck* const check;
    NameCache types, names;
    std::vector<Property> properties;
    bool plain = true;
    std::array<Prototype, NameCache::maxCached> prototypes;
    std::vector<size_t> changed;
    ElementText scratch;
    std::deque<std::string> decodedValues; // values of the plain reading with escapes decoded
    std::unordered_map<std::string_view, juce::var> values; // keys point into the text read, or into decodedValues
};

//==============================================================================
// The plain reading: a text that is nothing but elements with double-quoted attributes
// and white space between them (as the editor and the framework write documents) is read
// straight into the tree, with no parse before it. It takes only what it knows the
// parser reads the same way, and gives up at anything else (a comment, text, a DTD, a
// single quote, a name outside ASCII, an entity other than the five predefined and
// character references, anything not well-formed): the text is then read by the parser.

// What each byte is to the plain reading, looked up: every byte of the text goes by here.
enum PlainByte : unsigned char
{
    space = 1,
    nameStart = 2,
    nameChar = 4,
    valueStop = 8, // ends the plain run of a value: its quote, or an escape or a byte it does not take
};

constexpr std::array<unsigned char, 256> plainByteKindsOfAll()
{
    std::array<unsigned char, 256> kinds {};
    for (char c : { ' ', '\t', '\r', '\n' })
        kinds[(unsigned char) c] = space;
    for (int c = 0; c < 128; ++c)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':')
            kinds[(size_t) c] |= nameStart | nameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            kinds[(size_t) c] |= nameChar;
    }
    for (char c : { '"', '&', '<', '\0' })
        kinds[(unsigned char) c] |= valueStop;
    return kinds;
}

constexpr auto plainByteKinds = plainByteKindsOfAll();

class PlainMarkup
{
public:
    enum class Tag
    {
        start,
        end,
        other // anything the plain reading does not take
    };

    /** The text must be followed by a null byte (as a std::string's is), which ends every
        scan without a check of the length at each byte. Values with escapes are decoded
        into `decodedValues`, which must last as long as their texts are used. */
    PlainMarkup (const std::string& textToRead, std::deque<std::string>& decodedValues)
        : text (textToRead), p (textToRead.c_str()), end (p + textToRead.size()), decoded (decodedValues)
    {
    }

    /** Past a byte order mark, a declaration of UTF-8 (or of no encoding) and white space,
        to the root's '<'; false when the text starts otherwise. */
    bool prolog()
    {
        if (text.compare (0, 3, "\xEF\xBB\xBF") == 0)
            p += 3;
        if (std::strncmp (p, "<?xml", 5) == 0 && isSpace (p[5]))
        {
            const auto close = text.find ("?>", offset());
            if (close == std::string::npos)
                return false;
            if (declaresOtherThanUtf8 (std::string_view (p, (size_t) (text.c_str() + close - p))))
                return false;
            p = text.c_str() + close + 2;
        }
        skipSpace();
        return *p == '<';
    }

    /** The next tag. A start tag fills element (its leaf tells whether it has nothing but
        white space inside) and selfClosing; an end tag fills element's name. */
    Tag next (ElementText& element, bool& selfClosing)
    {
        skipSpace();
        if (*p != '<')
            return Tag::other;
        if (p[1] == '/')
        {
            p += 2;
            element.name = name();
            skipSpace();
            if (element.name.empty() || *p != '>')
                return Tag::other;
            ++p;
            return Tag::end;
        }

        ++p;
        element.name = name();
        element.attributes.clear();
        if (element.name.empty())
            return Tag::other;
        for (;;)
        {
            // After a name or a value: white space, or the tag's end.
            if (*p == '>' || *p == '/')
                break;
            if (! isSpace (*p))
                return Tag::other;
            skipSpace();
            if (*p == '>' || *p == '/')
                break;
            AttributeText attribute;
            attribute.name = name();
            skipSpace();
            if (attribute.name.empty() || *p != '=')
                return Tag::other;
            ++p;
            skipSpace();
            if (*p != '"' || ! value (attribute))
                return Tag::other;
            element.attributes.push_back (attribute);
        }
        selfClosing = *p == '/';
        if (selfClosing && *++p != '>')
            return Tag::other;
        ++p;
        element.leaf = selfClosing || emptyInside();
        return Tag::start;
    }

    /** True when nothing but white space follows. */
    bool atEnd()
    {
        skipSpace();
        return p == end;
    }

private:
    static bool is (char c, unsigned char kind) { return (plainByteKinds[(unsigned char) c] & kind) != 0; }

    static bool isSpace (char c) { return is (c, space); }

    size_t offset() const { return (size_t) (p - text.c_str()); }

    void skipSpace()
    {
        while (isSpace (*p))
            ++p;
    }

    // An ASCII name; empty when there is none, or when it goes on in a byte beyond ASCII.
    std::string_view name()
    {
        const auto* from = p;
        if (! is (*p, nameStart))
            return {};
        while (is (*++p, nameChar))
        {
        }
        if ((unsigned char) *p >= 0x80)
            return {};
        return { from, (size_t) (p - from) };
    }

    // Whether the element whose start tag ends here has nothing inside but white space.
    bool emptyInside() const
    {
        const auto* at = p;
        while (isSpace (*at))
            ++at;
        return at[0] == '<' && at[1] == '/';
    }

    // A double-quoted value from its opening quote: the text as written, and as read
    // (escapes decoded, kept in `decoded` so that it lasts as long as the text).
    bool value (AttributeText& attribute)
    {
        const auto* from = ++p;
        while (! is (*p, valueStop))
            ++p;
        if (*p == '"')
        {
            attribute.value = attribute.written = std::string_view (from, (size_t) (p - from));
            ++p;
            return true;
        }

        const auto close = text.find ('"', offset());
        if (close == std::string::npos)
            return false;
        const auto plainRun = (size_t) (p - from);
        attribute.written = std::string_view (from, (size_t) (text.c_str() + close - from));
        p = text.c_str() + close + 1;
        std::string read (attribute.written.substr (0, plainRun));
        for (auto at = plainRun; at < attribute.written.size();)
        {
            const char c = attribute.written[at];
            if (c == '<' || c == 0)
                return false;
            if (c != '&')
            {
                read += c;
                ++at;
                continue;
            }
            const auto semicolon = attribute.written.find (';', at);
            if (semicolon == std::string_view::npos || ! appendReference (attribute.written.substr (at + 1, semicolon - at - 1), read))
                return false;
            at = semicolon + 1;
        }
        attribute.value = decoded.emplace_back (std::move (read));
        return true;
    }

    // The text of "&name;" (name given) for the five predefined entities and character
    // references within Unicode.
    static bool appendReference (std::string_view reference, std::string& out)
    {
        static constexpr std::array<std::pair<std::string_view, char>, 5> predefined {
            { { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' } }
        };
        for (const auto& [entity, c] : predefined)
            if (reference == entity)
            {
                out += c;
                return true;
            }
        if (reference.size() < 2 || reference[0] != '#')
            return false;
        const bool hex = reference[1] == 'x';
        const auto digits = reference.substr (hex ? 2 : 1);
        if (digits.empty() || digits.size() > 6)
            return false;
        juce::uint32 code = 0;
        for (const char d : digits)
        {
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && (d | ' ') >= 'a' && (d | ' ') <= 'f')
                v = (d | ' ') - 'a' + 10;
            if (v < 0)
                return false;
            code = code * (hex ? 16u : 10u) + (juce::uint32) v;
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        if (code < 0x80)
            out += (char) code;
        else if (code < 0x800)
            out += { (char) (0xC0 | (code >> 6)), (char) (0x80 | (code & 0x3F)) };
        else if (code < 0x10000)
            out += { (char) (0xE0 | (code >> 12)), (char) (0x80 | ((code >> 6) & 0x3F)), (char) (0x80 | (code & 0x3F)) };
        else
            out += { (char) (0xF0 | (code >> 18)), (char) (0x80 | ((code >> 12) & 0x3F)), (char) (0x80 | ((code >> 6) & 0x3F)),
                     (char) (0x80 | (code & 0x3F)) };
        return true;
    }

    const std::string& text;
    const char* p;
    const char* const end;
    std::deque<std::string>& decoded;
};

bool TreeBuilder::buildPlain (const std::string& text, const char* rootName, juce::ValueTree& tree)
{
    PlainMarkup markup (text, decodedValues);
    ElementText element;
    bool selfClosing = false;
    if (! markup.prolog() || markup.next (element, selfClosing) != PlainMarkup::Tag::start
        || (rootName != nullptr && element.name != rootName))
        return false;

    juce::ValueTree root;
    buildRoot (element, root);
    std::vector<Level> levels { { root, element.name, 0, check != nullptr } };
    if (selfClosing)
    {
        finish (levels.back());
        levels.clear();
    }
    while (! levels.empty())
    {
        const auto tag = markup.next (element, selfClosing);
        if (tag == PlainMarkup::Tag::end)
        {
            if (element.name != levels.back().name)
                return false;
            finish (levels.back());
            levels.pop_back();
            continue;
        }
        if (tag != PlainMarkup::Tag::start || (int) levels.size() + 1 > maxDocumentDepth)
            return false;
        juce::ValueTree child;
        buildNode (element, child);
        addChild (levels.back(), child);
        Level level { child, element.name, 0, check != nullptr };
        if (selfClosing)
            finish (level);
        else
            levels.push_back (std::move (level));
    }
    if (! markup.atEnd())
        return false;
    tree = root;
    return true;
}

//==============================================================================
// A large document the plain reading does not take is parsed a part at a time: the text
// is cut between the root's children, and each part is parsed (from a copy: the text stays
// as it was), built into the tree and dropped before the next. The parser's nodes for the
// whole document, 90 MB for a full one, are then never alive at once, and each part reuses
// the memory of the one before.
// A text the cutting does not follow (an internal DTD, another encoding, anything not
// well-formed) is read whole, so the reader's answer is the whole parse's.

constexpr size_t readInPartsFromBytes = size_t (4) << 20;
constexpr size_t partBytes = size_t (512) << 10;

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
        if (declaresOtherThanUtf8 (std::string_view (text).substr (pos, end - pos)))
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
    if (TreeBuilder (check).buildPlain (text, rootName, tree))
    {
        startupPhases().mark (StartupPhase::parsed);
        startupPhases().mark (StartupPhase::documentBuilt);
        return true;
    }
    if (check != nullptr)
        check->passed.clear(); // of a plain reading that was given up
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
