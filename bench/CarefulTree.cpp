/*
 * Turns a document's XML text into a juce::ValueTree in two steps: the text is fetched from a
 * file, then parsed in place and copied recursively, element by element, into tree nodes. One name
 * table serves the whole recursion, while the value pool comes from the caller.
 */
#include "CarefulTree.h"

#include "link/Settings.h"
#include "link/platform/AtomicFile.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace bench
{
namespace
{
// A document uses a few dozen names: each is made into an identifier once, then found
// by its text (the keys are the identifiers' own pooled texts).
class Names
{
public:
    const juce::Identifier& of (const char* name)
    {
        if (const auto found = known.find (name); found != known.end())
            return found->second;
        const juce::Identifier id (juce::String::fromUTF8 (name));
        // The key views the text held by the stored identifier, not the caller's name, which lies
        // in the parse buffer and goes away with it.
        return known.emplace (id.getCharPointer().getAddress(), id).first->second;
    }

private:
    std::unordered_map<std::string_view, juce::Identifier> known;
};

// A whole number that writes back as the same text.
bool asInt (const char* text, int& number)
{
    const auto length = std::strlen (text);
    const auto [end, error] = std::from_chars (text, text + length, number);
    if (error != std::errc() || end != text + length || length == 0)
        return false;
    // Text such as "007" parses to 7 but writes back as "7", so it stays a string; so does a
    // number too large for an int.
    return std::to_string (number) == text;
}

void build (const pugi::xml_node& element, juce::ValueTree& tree, Names& names, juce::StringPool& values)
{
    for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute())
    {
        const char* text = attribute.value();
        juce::var value;
        if (int number = 0; asInt (text, number))
            value = number;
        else
            value = values.getPooledString (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + std::strlen (text)));
        tree.setProperty (names.of (attribute.name()), std::move (value), nullptr);
    }
    for (auto child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pugi::node_element)
            continue;
        juce::ValueTree node (names.of (child.name()));
        // The handle shares its node with the tree, so what the recursion adds to it afterwards
        // lands in the tree.
        tree.appendChild (node, nullptr);
        build (child, node, names, values);
    }
}
} // namespace

bool readDocumentText (const juce::File& file, std::string& text)
{
    if (NsT4a::Settings().readStoredValue (NsT4a::Settings::stateKey.toString(), text, file))
        return true;
    // An empty file counts as unreadable.
    return NsT4a::readWholeFile (file, text) && ! text.empty();
}

juce::ValueTree buildCarefulTree (std::string& text, juce::StringPool& values)
{
    pugi::xml_document parsed;
    // Parsing overwrites the text, and the parsed nodes point into it, so it must stay untouched
    // until the build ends.
    if (! parsed.load_buffer_inplace (text.data(), text.size(), pugi::parse_escapes))
        return {};
    const auto root = parsed.document_element();
    if (! root)
        return {};
    Names names;
    juce::ValueTree tree (names.of (root.name()));
    build (root, tree, names, values);
    return tree;
}
} // namespace bench
