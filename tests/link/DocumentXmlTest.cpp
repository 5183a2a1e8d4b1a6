// The document's XML path against the framework's own XML writer and reader: the same
// bytes written, the same trees read, old files still read, and the files that would
// crash a recursive reader refused.

#include "model/DocumentXml.h"
#include "model/ParseMemory.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/MappingFile.h"
#include "link/Settings.h"
#include "model/Tags.h"
#include "support/DefaultDocument.h"
#include "support/OwnSettingsTest.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
 #include <sys/stat.h> // a file replaced by a new one has a new inode
#endif

#include <pugixml.hpp>

#include <array>
#include <functional>
#include <random>
#include <string_view>

using namespace NsT4a;

namespace
{
// Gives the framework's equivalent of each layout of documentToXml: its default format for a file,
// and one line without the XML declaration for the state kept in the settings.
juce::XmlElement::TextFormat frameworkFormat (XmlLayout layout)
{
    return layout == XmlLayout::file ? juce::XmlElement::TextFormat() : juce::XmlElement::TextFormat().singleLine().withoutHeader();
}

// What the framework writes: ValueTree::createXml, then XmlElement::writeTo.
std::string frameworkXml (const juce::ValueTree& doc, const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream out;
    doc.createXml()->writeTo (out, format);
    // Built from pointer and length, so the string holds exactly the bytes written; it is a copy
    // and outlives the stream.
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

// What the framework reads: XmlDocument, then ValueTree::fromXml.
juce::ValueTree frameworkRead (const std::string& text)
{
    // parseXML gives null for text it cannot read, which becomes an invalid tree here instead of a
    // crash.
    const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

// Returns an invalid tree when the text is refused, the same way frameworkRead does, so that the
// two results can be compared directly.
juce::ValueTree read (std::string text) // by value: parsing overwrites it
{
    juce::ValueTree tree;
    return parseDocumentXml (text, "store", tree) ? tree : juce::ValueTree();
}

// Same types, the same property names in the same order with the same values (binary data
// as binary data, every other value as the text it is written as), the same children in order.
::testing::AssertionResult sameTree (const juce::ValueTree& a, const juce::ValueTree& b, const juce::String& at = "/")
{
    // Two invalid trees pass as the same: neither has a type, properties or children. A test that
    // expects a text to be read must therefore also check isValid or compare with a tree it knows.
    if (a.isValid() != b.isValid() || a.getType() != b.getType())
        return ::testing::AssertionFailure() << "type differs at " << at;
    // With equal counts, going through the properties of a is enough: b cannot hold one more that
    // goes unnoticed.
    if (a.getNumProperties() != b.getNumProperties())
        return ::testing::AssertionFailure() << "property count differs at " << at;
    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        const auto& va = a.getProperty (name);
        const auto& vb = b.getProperty (name);
        // XML keeps text, so the number 5 and the text "5" count as equal. For binary data the
        // check on b comes first, since getBinaryData gives null for any other kind of value and
        // would be dereferenced.
        const bool valuesDiffer = va.isBinaryData() ? (! vb.isBinaryData() || *va.getBinaryData() != *vb.getBinaryData())
                                                    : va.toString() != vb.toString();
        if (b.getPropertyName (i) != name || valuesDiffer)
            return ::testing::AssertionFailure() << "property " << name.toString() << " differs at " << at;
    }
    if (a.getNumChildren() != b.getNumChildren())
        return ::testing::AssertionFailure() << "child count differs at " << at;
    // The path grows by the child's index at each level, so "/0/3/" names the fourth child of the
    // root's first child. The first difference found ends the search.
    for (int i = 0; i < a.getNumChildren(); ++i)
        if (auto r = sameTree (a.getChild (i), b.getChild (i), at + juce::String (i) + "/"); ! r)
            return r;
    return ::testing::AssertionSuccess();
}

// A document of random shape whose values take every form a property can: numbers,
// flags, binary data, and text with markup characters, line ends, tabs, control
// characters and characters beyond ASCII.
juce::ValueTree randomDocument (std::mt19937& rng)
{
    const juce::StringArray names { "id", "name", "value", "kind", "x", "long_attribute_name", "a.b", "c-d", "keyName2" };
    // The last texts look like numbers but are not written as an int is, or do not fit one: "007"
    // read as a number would be written back as 7, and 2147483648 is one more than the largest
    // int. They must come back character for character.
    const juce::StringArray texts { "", "Play", "Cut & \"paste\" <all>", "it's > that", "two\r\nlines\n", "tab\there",
                                    juce::String::charToString (1) + "ctl" + juce::String::charToString (31),
                                    juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e"), "   spaced   ",
                                    "a very long value that goes well past the sixty characters after which lines wrap",
                                    "007", "-0", "+5", " 5", "2147483648", "-2147483649", "1e3", "12x" };
    // Gives a number from 0 to n - 1, so n must be at least 1.
    auto pick = [&rng] (int n) { return std::uniform_int_distribution<int> (0, n - 1) (rng); };
    auto value = [&] () -> juce::var {
        switch (pick (5))
        {
            case 0: return std::uniform_int_distribution<int> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) (rng);
            case 1: return pick (2) == 1;
            case 2: return (double) pick (100000) / 7.0;
            case 3:
            {
                juce::MemoryBlock data;
                // The count is drawn once, in the loop's first part, and gives 0 to 8 bytes; an
                // empty block is therefore among the values.
                for (int i = pick (9); --i >= 0;)
                    data.append (std::array<char, 1> { (char) pick (256) }.data(), 1);
                return data;
            }
            default: return texts[pick (texts.size())];
        }
    };

    // A std::function, because the lambda calls itself and needs a name to do so. It captures by
    // reference, which is fine as it is used up before the method returns.
    std::function<juce::ValueTree (const juce::String&, int)> node = [&] (const juce::String& type, int depth) {
        juce::ValueTree tree (type);
        // Draws up to five properties. A name drawn twice overwrites its earlier value, so the
        // node may end up with fewer.
        for (int i = pick (6); --i >= 0;)
            tree.setProperty (names[pick (names.size())], value(), nullptr);
        // The root has depth 1 and nodes at depth 5 get no children, which bounds the tree at five
        // levels with at most three children per node.
        if (depth < 5)
            for (int i = pick (4); --i >= 0;)
                tree.appendChild (node (juce::StringArray { "model", "slot", "mode", "ctl" }[pick (4)], depth + 1), nullptr);
        return tree;
    };
    return node ("store", 1);
}

const juce::ValueTree& smallDocument()
{
    static const auto doc = [] {
        juce::ValueTree store (Tags::store);
        store.setProperty (Tags::version, MyConf::confVersion, nullptr);
        // Copied because a node has a single parent: appending the original would take it out of
        // the default document that other tests share.
        store.appendChild (t4atest::defaultDocument().getChild (0).getChild (0).createCopy(), nullptr);
        return store;
    }();
    return doc;
}
} // namespace

TEST (DocumentXml, WritesTheFrameworksBytesAndReadsWhatTheFrameworkReads)
{
    // The fixed seed makes a failure repeatable on the same platform. Across standard libraries
    // the documents may differ, since the standard fixes the engine's numbers but not how a
    // distribution uses them.
    std::mt19937 rng (20261212);
    std::vector<std::pair<std::string, juce::ValueTree>> docs { { "factory defaults", t4atest::defaultDocument() } };
    for (int i = 0; i < 40; ++i)
        docs.emplace_back ("random document " + std::to_string (i), randomDocument (rng));

    for (const auto& [what, doc] : docs)
    {
        SCOPED_TRACE (what);
        for (const auto layout : { XmlLayout::file, XmlLayout::singleLine })
        {
            const auto written = documentToXml (doc, layout);
            // An ASSERT, as the readings below say little once the bytes themselves are wrong.
            ASSERT_EQ (written, frameworkXml (doc, frameworkFormat (layout)));

            const auto back = read (written);
            EXPECT_TRUE (sameTree (back, frameworkRead (written)));
            // The tree read need not hold the same types as doc, where a number may come back as
            // text; sameTree compares by the written form for that reason.
            EXPECT_TRUE (sameTree (back, doc));
            EXPECT_EQ (documentToXml (back, layout), written) << "read and written again, the same bytes";
        }
    }
}

TEST (DocumentXml, ReadsFilesTheFrameworkWroteInOtherLayouts)
{
    const auto& doc = smallDocument();
    auto format = [] (const char* newLine, int wrap, const char* dtd) {
        juce::XmlElement::TextFormat f;
        f.newLineChars = newLine;
        f.lineWrapLength = wrap;
        f.dtd = dtd;
        return f;
    };
    // None of these is a layout documentToXml is asked for above: they differ in the declaration,
    // the line ends, the wrapping or the DTD. What the reader makes of them has to be the same
    // tree all the same.
    const std::vector<std::pair<const char*, juce::XmlElement::TextFormat>> formats {
        { "single line with declaration", juce::XmlElement::TextFormat().singleLine() },
        { "LF line ends, no wrapping", format ("\n", 1 << 20, "") },
        { "CR line ends, wrapping after every attribute", format ("\r", 0, "") },
        { "a DTD", format ("\r\n", 60, "<!DOCTYPE store>") },
    };
    for (const auto& [what, f] : formats)
    {
        const auto text = frameworkXml (doc, f);
        EXPECT_TRUE (sameTree (read (text), frameworkRead (text))) << what;
        EXPECT_TRUE (sameTree (read (text), doc)) << what;
    }
}

// A leaf is made from the previous leaf of its kind when it repeats that leaf's attribute
// names: whatever comes before it, each leaf must read as it reads alone, and the leaves
// must stay apart from each other.
TEST (DocumentXml, ALeafReadsTheSameWhateverLeafCameBeforeIt)
{
    // Each row is a run of neighbouring leaves chosen so that what was learnt from one leaf
    // misleads for the next: "5" is a number while "05" must stay text, and the same two names in
    // another order must not swap their values.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases {
        { "values changed, a number turned text, a leaf repeated",
          { R"(<ctl id="1" name="A" v="5"/>)", R"(<ctl id="2" name="A" v="05"/>)", R"(<ctl id="3" name="B" v="05"/>)",
            R"(<ctl id="3" name="B" v="05"/>)", R"(<ctl id="4" name="B" v="-7"/>)", R"(<ctl id="5" name="A" v="5"/>)" } },
        { "the same names in another order", { R"(<ctl a="1" b="2"/>)", R"(<ctl b="2" a="1"/>)" } },
        { "a name more, then fewer", { R"(<ctl a="1"/>)", R"(<ctl a="1" b="2"/>)", R"(<ctl a="1"/>)", R"(<ctl/>)", R"(<ctl a="1"/>)" } },
        { "binary data", { R"(<ctl base64:d="3.AAEC" a="1"/>)", R"(<ctl base64:d="3.AAED" a="1"/>)", R"(<ctl d="3.AAED" a="1"/>)" } },
        { "a binary name holding text, then data", { R"(<ctl base64:d="AAEC" a="1"/>)", R"(<ctl base64:d="3.AAEC" a="1"/>)", R"(<ctl base64:d="AAEC" a="1"/>)" } },
        { "a name given twice", { R"(<ctl a="1" b="2"/>)", R"(<ctl a="1" a="3"/>)", R"(<ctl a="1" b="4"/>)" } },
        { "a leaf, then an element of its kind with children",
          { R"(<ctl a="1"/>)", R"(<ctl a="2"><ctl a="3"/></ctl>)", R"(<ctl a="4"/>)" } },
        { "text, comments and escapes", { R"(<ctl a="&amp;">text</ctl>)", R"(<ctl a="&lt;"><!-- c --></ctl>)", R"(<ctl a="&#233;"/>)" } },
        { "two kinds in turn", { R"(<ctl a="1"/>)", R"(<mode a="1"/>)", R"(<ctl a="2"/>)", R"(<mode a="x"/>)" } },
    };
    // And a long run of leaves whose names mostly repeat, with every kind of change.
    std::mt19937 rng (7);
    // The list must not be empty, because size() - 1 would wrap around to a huge upper bound.
    auto pick = [&rng] (const std::vector<std::string>& from) { return from[std::uniform_int_distribution<size_t> (0, from.size() - 1) (rng)]; };
    const std::vector<std::string> kinds { "ctl", "mode" }, values { "1", "2", "05", "-3", "A", "&amp;", "x y", "" };
    // The plain order stands here three times out of seven, so that repeated names are frequent,
    // and the others break the run by order, by a missing name, by a name given twice or by a
    // binary one.
    const std::vector<std::string> orders { "id name v", "id name v", "id name v", "id v name", "id name", "id name v id",
                                            "id base64:name v" };
    std::vector<std::string> run;
    for (int i = 0; i < 300; ++i)
    {
        std::string leaf = "<" + pick (kinds);
        // A binary name gets either the framework's form, a byte count and a dot before the data,
        // or a text without that count, which is not taken as data.
        for (const auto& name : juce::StringArray::fromTokens (pick (orders), " ", ""))
            leaf += " " + name.toStdString() + "=\"" + (name.startsWith ("base64:") ? pick ({ "2.AAE", "AAE=" }) : pick (values)) + "\"";
        run.push_back (leaf + "/>");
    }
    // A copy, since cases is const and the long run is added at the end.
    auto all = cases;
    all.emplace_back ("a long run", run);

    for (const auto& [what, leaves] : all)
    {
        SCOPED_TRACE (what);
        // The leaves stand side by side under one root, so each is read with the ones before it
        // already seen. The loop below reads each again as the sole child, where nothing came
        // before it.
        std::string text = "<store>";
        for (const auto& leaf : leaves)
            text += leaf;
        text += "</store>";

        const auto tree = read (text);
        ASSERT_EQ (tree.getNumChildren(), (int) leaves.size());
        for (size_t i = 0; i < leaves.size(); ++i)
            EXPECT_TRUE (sameTree (tree.getChild ((int) i), read ("<store>" + leaves[i] + "</store>").getChild (0))) << "leaf " << i;

        // Each leaf is a node of its own.
        const auto before = tree.createCopy();
        // Changes the first leaf after the copy was taken. If a later leaf shared its data with
        // the one it was made from, the change would show there too.
        tree.getChild (0).setProperty ("changed", 1, nullptr);
        for (int i = 1; i < tree.getNumChildren(); ++i)
            EXPECT_TRUE (sameTree (tree.getChild (i), before.getChild (i))) << "leaf " << i;
    }
}

// Most texts are read straight into the tree, without a parse; anything that reading does
// not take goes to the parser. Either way the tree, or the refusal, is the parser's.
TEST (DocumentXml, WhatTheDirectReadingTakesAndLeavesReadsAsTheParserReadsIt)
{
    // Where the framework's reader does not take the text (a byte order mark, a name beyond
    // ASCII), the tree the parser makes of it is written out.
    juce::ValueTree withNonAscii ("store");
    withNonAscii.appendChild (juce::ValueTree ("ctl").setProperty (juce::String::fromUTF8 ("n\xC3\xA9"), 1, nullptr).setProperty ("a", 2, nullptr), nullptr);
    // An invalid tree means that the framework's reader says what to expect; a valid one is itself
    // the expectation.
    struct Accepted { const char* what; std::string text; juce::ValueTree tree; };
    const std::vector<Accepted> accepted {
        { "every escape", "<store a=\"&amp;&lt;&gt;&quot;&apos;\" b=\"x&#96;y&#x41;&#233;&#x1D11E;&#8364;\"/>", {} },
        { "blanks around = and between attributes", "<store\n\ta = \"1\"\r\n b=\"x\"\t/>", {} },
        { "a declaration and a byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store v=\"1\"/>\n",
          juce::ValueTree ("store").setProperty ("v", 1, nullptr) },
        { "empty elements written open and closed", "<store><ctl a=\"1\">  </ctl><ctl a=\"2\"/><ctl a=\"3\"></ctl ></store>", {} },
        { "line ends and tabs kept in values", "<store a=\"two\r\nlines\tand a tab\"/>", {} },
        { "a name beyond ASCII", "<store><ctl n\xC3\xA9=\"1\" a=\"2\"/></store>", withNonAscii },
        { "single quotes", "<store a='say \"hi\"'/>", {} },
        { "comments, instructions and text", "<store><!-- c --><ctl/>text<?pi x?><ctl/></store><!-- after -->", {} },
        { "a DTD", "<!DOCTYPE store><store a=\"1\"/>", {} },
        { "a declaration after blanks", "\n<?xml version=\"1.0\"?><store/>", {} },
    };
    for (const auto& [what, text, expected] : accepted)
    {
        const auto tree = read (text);
        // Checked on its own, because the comparison below would also pass if both readers refused
        // the text.
        EXPECT_TRUE (tree.isValid()) << what;
        EXPECT_TRUE (sameTree (tree, expected.isValid() ? expected : frameworkRead (text))) << what;
    }

    // Builds the refusal the reader should give from pugixml's own result for the same text and
    // options. The text is taken by value since load_buffer_inplace writes into its buffer, and a
    // text pugixml accepts gives an empty reason.
    auto parserWhy = [] (std::string text)
    {
        pugi::xml_document parsed;
        const auto result = parsed.load_buffer_inplace (text.data(), text.size(), pugi::parse_escapes, pugi::encoding_auto);
        return result ? juce::String() : juce::String ("it is not well-formed XML (") + result.description() + " at byte " + juce::String ((juce::int64) result.offset) + ")";
    };
    const std::vector<std::pair<const char*, std::string>> refused {
        { "no blank between attributes", "<store a=\"1\"b=\"2\"/>" },
        { "a blank inside />", "<store a=\"1\" / >" },
        { "a value without quotes", "<store a=1/>" },
        { "a value not closed", "<store a=\"1/>" },
        { "an end tag of another element", "<store><ctl></store>" },
        { "an end tag cut short", "<store><ctl/></stor>" },
        { "an end tag with more in it", "<store></store x>" },
        { "an element not closed", "<store><ctl a=\"1\">" },
        { "a name beyond ASCII in the end tag", "<store><ctl\xC3\xA9></ctl></store>" },
    };
    for (const auto& [what, text] : refused)
    {
        // A tree with a type of its own shows whether a refusal wrote to it: it must still be
        // "untouched" afterwards.
        juce::ValueTree tree ("untouched");
        juce::String why;
        // The parser may overwrite its input, and parserWhy needs the same text unspoilt.
        auto copy = text;
        EXPECT_FALSE (parseDocumentXml (copy, "store", tree, why)) << what;
        EXPECT_EQ (why, parserWhy (text)) << what;
        EXPECT_EQ (tree.getType().toString(), "untouched") << what;
    }
}

// A large text is read a part at a time, cut between the root's children: whatever
// stands between them and wherever a fault is, the tree or the refusal is the one a
// reading of the whole text gives.
TEST (DocumentXml, ALargeDocumentReadInPartsReadsAsAWholeReadingWould)
{
    // Some 6 MB: models of controls, and the tree they make.
    std::vector<std::string> models;
    juce::ValueTree whole ("store");
    whole.setProperty ("ver", "0.32", nullptr);
    // 1500 models of 100 controls make 150,000 leaves of roughly 35 bytes, which takes the text
    // past the 4 MB the refusals below count on. Text and tree are built side by side so that the
    // expected tree does not come from a parser.
    for (int m = 0; m < 1500; ++m)
    {
        std::string model = "<model n=\"" + std::to_string (m) + "\">";
        juce::ValueTree modelTree ("model");
        modelTree.setProperty ("n", m, nullptr);
        for (int c = 0; c < 100; ++c)
        {
            // The text carries the escaped "&amp;" and the tree below the plain "&", so unescaping
            // is checked in each part as well.
            model += "<ctl id=\"" + std::to_string (c) + "\" name=\"Fader &amp; " + std::to_string (c % 7) + "\"/>";
            juce::ValueTree ctl ("ctl");
            ctl.setProperty ("id", c, nullptr).setProperty ("name", "Fader & " + juce::String (c % 7), nullptr);
            modelTree.appendChild (ctl, nullptr);
        }
        models.push_back (model + "</model>\n");
        whole.appendChild (modelTree, nullptr);
    }
    // Puts inserted in front of the model at index at, between two children of the root; head goes
    // before the root's start tag, and tail has to bring its end tag.
    const auto text = [&models] (size_t at, const std::string& inserted, const std::string& head, const std::string& tail)
    {
        std::string t = head + "<store ver=\"0.32\">\n";
        for (size_t i = 0; i < models.size(); ++i)
            t += (i == at ? inserted : "") + models[i];
        return t + tail;
    };
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", end = "</store>\n";
    // Since the insertion goes before the model, middle makes it the child at index 750, and last
    // puts it before the final model.
    const size_t first = 0, middle = models.size() / 2, last = models.size() - 1;

    // What a reading of the whole text says about a text pugixml refuses.
    const auto wholeWhy = [] (std::string t)
    {
        pugi::xml_document parsed;
        const auto result = parsed.load_buffer_inplace (t.data(), t.size(), pugi::parse_escapes, pugi::encoding_auto);
        return juce::String ("it is not well-formed XML (") + result.description() + " at byte " + juce::String ((juce::int64) result.offset) + ")";
    };

    auto withOdd = whole.createCopy();
    // Added at the index middle because the inserted text stands in front of that model. Its
    // values hold ">" and "/>", which a search for the end of a tag must not stop at.
    withOdd.addChild (juce::ValueTree ("odd").setProperty ("a", "x > y", nullptr).setProperty ("b", "/>", nullptr), (int) middle, nullptr);
    auto latin = whole.createCopy();
    // In ISO-8859-1 the byte E9 is the character that UTF-8 writes as C3 A9, so this is the name
    // the converted text must give.
    latin.addChild (juce::ValueTree ("ctl").setProperty ("name", juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")), nullptr), (int) last, nullptr);

    struct Read { const char* what; std::string text; juce::ValueTree tree; };
    // Comments, instructions and character data add nothing to the tree, so those rows expect the
    // plain document. The memory check below picks rows 0 and 4 by index, which ties it to the
    // order of this table.
    const std::vector<Read> reads {
        { "nothing between", text (0, "", header, end), whole },
        { "comments, instructions, character data and text", text (middle, "<!-- <ctl/> > --><?pi <a> ?><![CDATA[<ctl/>]]>text", header, end), whole },
        { "a > and a /> in attribute values", text (middle, "<odd a=\"x &gt; y\" b='/>'/>", header, end), withOdd },
        { "a DTD, and an end tag with a blank", text (0, "", header + "<!DOCTYPE store>\n", "</store >\n<!-- after -->\n"), whole },
        { "a DTD with declarations of its own", text (0, "", header + "<!DOCTYPE store [<!ELEMENT store ANY>]>\n", end), whole },
        { "another encoding", text (last, "<ctl name=\"caf\xe9\"/>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", end), latin },
    };
    for (const auto& r : reads)
        EXPECT_TRUE (sameTree (read (r.text), r.tree)) << r.what;

    // The parser's memory: a part's worth at a time, well under what a whole reading of the
    // same text takes (which the internal DTD asks for).
    if (parseInRegionsOfItsOwn())
    {
        // The result is dropped: the call clears what earlier readings left, so that the next one
        // speaks for a single reading.
        takeParseRegionPeak();
        read (reads[0].text);
        const auto inParts = takeParseRegionPeak();
        read (reads[4].text);
        const auto atOnce = takeParseRegionPeak();
        // A reading in parts has to stay below half of what the whole reading takes, which leaves
        // room for differences between allocators.
        EXPECT_LT (inParts * 2, atOnce) << inParts << " bytes in parts, " << atOnce << " whole";
    }

    auto tooDeep = std::string();
    // Wraps one more element around the text on each pass. Inside the root that makes
    // maxDocumentDepth + 1 levels, one more than is allowed.
    for (int i = 0; i < maxDocumentDepth; ++i)
        tooDeep = "<a>" + tooDeep + "</a>";
    const auto full = text (0, "", header, end);
    // Nine tenths of the text is still over 4 MB, so the cut-off document goes through the reading
    // in parts too.
    const auto cutOff = full.substr (0, full.size() * 9 / 10);
    // An empty why stands for pugixml's own message, with the byte position counted from the start
    // of the whole text. The two rows with a message are well-formed for pugixml and are refused
    // by the reader's own rules.
    struct Refusal { const char* what; std::string text; juce::String why; };
    const std::vector<Refusal> refusals {
        { "a wrong end tag at the start", text (first, "<a></b>", header, end), {} },
        { "a wrong end tag in the middle", text (middle, "<a></b>", header, end), {} },
        { "an end tag too many at the end", text (last, "</model>", header, end), {} },
        { "cut off in the middle", cutOff, {} },
        { "a second root", text (0, "", header, end + "<store/>"), "it holds more than one top element" },
        { "nested too deep in the middle", text (middle, tooDeep, header, end), "its elements are nested deeper than " + juce::String (maxDocumentDepth) },
    };
    for (const auto& r : refusals)
    {
        // A smaller text would be read in one go and the case would pass without testing the
        // parts.
        ASSERT_GT (r.text.size(), (size_t) 4 << 20) << "large enough to be read in parts";
        juce::ValueTree tree ("untouched");
        juce::String why;
        auto copy = r.text;
        EXPECT_FALSE (parseDocumentXml (copy, "store", tree, why)) << r.what;
        EXPECT_EQ (why, r.why.isNotEmpty() ? r.why : wholeWhy (r.text)) << r.what;
        EXPECT_EQ (tree.getType().toString(), "untouched") << r.what;
    }
}

TEST (DocumentXml, RefusesCutOffNestedTooDeepAndMisplacedDocuments)
{
    const auto whole = documentToXml (smallDocument(), XmlLayout::file);
    const auto endTag = whole.rfind ("</store>");
    // The last control is used so that nearly the whole document has been read before the fault
    // shows.
    const auto lastCtl = whole.rfind ("<ctl");
    // The offsets follow from the lengths of the marks: name=" has 6 characters, so 8 keeps two
    // more after the opening quote; <ctl has 4; and </store> has 8, so 7 leaves off its ">".
    const std::vector<std::pair<const char*, std::string>> refused {
        { "cut inside an attribute value", whole.substr (0, whole.find ("name=\"", lastCtl) + 8) },
        { "cut after an element's name", whole.substr (0, lastCtl + 4) },
        { "cut before the root's end tag", whole.substr (0, endTag) },
        { "cut inside the root's end tag", whole.substr (0, endTag + 7) },
        { "a second root", whole + "<store/>" },
        { "another root", "<playlist/>" },
        { "nested one level too deep", t4atest::deeplyNestedStore (maxDocumentDepth).toStdString() },
        { "nested 50,000 deep", t4atest::deeplyNestedStore().toStdString() },
    };
    for (const auto& [what, text] : refused)
    {
        juce::ValueTree tree ("untouched");
        auto copy = text;
        EXPECT_FALSE (parseDocumentXml (copy, "store", tree)) << what;
        EXPECT_EQ (tree.getType().toString(), "untouched") << what;
    }

    // Counterparts just inside the limits: the end tag's full 8 characters without the line end
    // after it, and one level less than the refused depth.
    const std::vector<std::pair<const char*, std::string>> accepted {
        { "without the final line end", whole.substr (0, endTag + 8) },
        { "nested as deep as allowed", t4atest::deeplyNestedStore (maxDocumentDepth - 1).toStdString() },
        { "an empty store", "<store/>" },
    };
    for (const auto& [what, text] : accepted)
        EXPECT_TRUE (read (text).isValid()) << what;
}

//==============================================================================
namespace
{
// Works on the settings file in the test's own folder, which the base class provides. options
// gives the storage options Settings uses with another format, so the framework's PropertiesFile
// can write and read the same file.
class HostFiles : public t4atest::OwnSettingsTest
{
protected:
    static juce::PropertiesFile::Options options (juce::PropertiesFile::StorageFormat format)
    {
        auto o = Settings::storageOptions();
        o.storageFormat = format;
        return o;
    }

};
} // namespace

TEST_F (HostFiles, TheRealSettingsFileIsWhereTheSystemKeepsApplicationData)
{
    // Only the path is worked out: no file is opened or made.
    Settings::setFolderForTesting ({});
    // The folder is cleared just for this one object and set again straight after, so nothing
    // later in the test can touch the real settings.
    const auto file = Settings().getSettingsFile();
    Settings::setFolderForTesting (folder.getFolder());

#if JUCE_WINDOWS
    const juce::File common ("C:\\ProgramData\\VexaLabs\\T4A\\T4A.conf");
    const juce::String perUser = "\\AppData\\Roaming\\VexaLabs\\T4A\\T4A.conf";
#else
    const juce::File common ("/var/VexaLabs/T4A/T4A.conf");
    const juce::String perUser = "/.config/VexaLabs/T4A/T4A.conf";
#endif
    // The file for all users when its folder can be made, else the user's own.
    auto existing = common;
    // A folder can be made if its nearest existing parent is writable. When /var/VexaLabs is not
    // there, for example, /var decides; the climb ends at the latest at the file system's root,
    // which exists.
    while (! existing.exists())
        existing = existing.getParentDirectory();
    if (existing.hasWriteAccess())
        EXPECT_EQ (file, common);
    else
        EXPECT_TRUE (file.getFullPathName().endsWith (perUser)) << file.getFullPathName();
}

TEST_F (HostFiles, FilesOfTheFrameworksOwnWritingRestoreAndKeepTheirOtherKeys)
{
    auto stored = t4atest::defaultDocumentCopy();
    // The edit makes the stored document differ from the defaults, so a Host that failed to read
    // it could not pass.
    stored.getControlOfSlot (9, 1, 1).setProperty (Tags::name, "Stored", nullptr);
    const auto xml = frameworkXml (stored.getState(), frameworkFormat (XmlLayout::singleLine));

    for (const auto format : { juce::PropertiesFile::storeAsCompressedBinary, juce::PropertiesFile::storeAsBinary })
    {
        SCOPED_TRACE ((int) format);
        // The second round must not start from what the first round's Host left in the globals.
        t4atest::resetProcessWideState();
        {
            // Lives in a block of its own, so the framework's object is gone before Host opens the
            // same file.
            juce::PropertiesFile old (settingsFile(), options (format));
            old.setValue (Settings::stateKey.toString(), juce::String::fromUTF8 (xml.data(), (int) xml.size()));
            old.setValue ("other", "kept");
            ASSERT_TRUE (old.save());
        }

        Host h;
        EXPECT_TRUE (sameTree (h.getCurrentMap(), stored.getState()));

        // Written back in the compressed format, with the other key, readable by the framework.
        h.getCtlStore().getControlOfSlot (9, 1, 1).setProperty (Tags::name, "Edited", nullptr);
        ASSERT_TRUE (h.saveSettings());
        juce::PropertiesFile again (settingsFile(), options (juce::PropertiesFile::storeAsCompressedBinary));
        EXPECT_EQ (again.getValue ("other"), "kept");
        // The state is compared as bytes, so the saved value must be what the framework itself
        // would have written for the edited document.
        EXPECT_EQ (again.getValue (Settings::stateKey.toString()).toStdString(),
                   frameworkXml (h.getCurrentMap(), frameworkFormat (XmlLayout::singleLine)));
    }
}

TEST_F (HostFiles, TheExitSaveWritesOnlyADocumentTheFileDoesNotHold)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows shows no inode number by which to tell a replaced file";
#else
    // Every write replaces the file by a new one (written beside it, then renamed).
    auto fileIdentity = [] {
        struct stat info {};
        return ::stat (settingsFile().getFullPathName().toRawUTF8(), &info) == 0 ? (long long) info.st_ino : -1LL;
    };
    // Tells whether this save replaced the file. Saving must report success either way: having
    // nothing to write is no failure.
    auto writes = [&fileIdentity] (Host& h) {
        const auto before = fileIdentity();
        EXPECT_TRUE (h.saveSettings());
        return fileIdentity() != before;
    };

    {
        // Each Host stays in its own block, so the next one starts from the file and not beside a
        // living predecessor.
        Host first;
        EXPECT_TRUE (writes (first)) << "no file: the defaults are written";
        EXPECT_FALSE (writes (first)) << "written and unchanged";
    }
    {
        Host restored;
        EXPECT_FALSE (writes (restored)) << "restored and unchanged";
        restored.getCtlStore().getControlOfSlot (3, 1, 1).setProperty (Tags::name, "Edited", nullptr);
        EXPECT_TRUE (writes (restored)) << "edited";
        // The document has not changed since the last save, so a record of edits alone would skip
        // this write; the save has to notice that the file is gone.
        settingsFile().deleteFile();
        EXPECT_TRUE (writes (restored)) << "file removed meanwhile";
        EXPECT_TRUE (settingsFile().existsAsFile());
    }
    Host again;
    EXPECT_EQ (again.getCtlStore().getControlOfSlot (3, 1, 1).getProperty (Tags::name).toString(), "Edited");
#endif
}

TEST_F (HostFiles, ADocumentOfAnotherVersionIsKeptAsAMappingFileAndToldOnce)
{
    auto old = t4atest::defaultDocumentCopy();
    old.getState().setProperty (Tags::version, "0.31", nullptr);
    old.getControlOfSlot (9, 1, 1).setProperty (Tags::name, "Old work", nullptr);
    // Stored through Settings as a one-line document, the form in which Host finds its state at
    // start.
    ASSERT_TRUE (Settings().storeDurably (Settings::stateKey.toString(), documentToXml (old.getState(), XmlLayout::singleLine)));

    juce::File kept;
    {
        Host h;
        EXPECT_TRUE (sameTree (h.getCurrentMap(), t4atest::defaultDocument()));
        const auto notice = h.getImpl().takeStartupNotice();
        // The kept file is named after the version found in the document and lies beside the
        // settings file.
        kept = settingsFile().getSiblingFile ("T4A version 0.31.rivo");
        EXPECT_TRUE (notice.contains (kept.getFullPathName())) << notice;
        // Taking the notice also clears it, so a second call in the same run has nothing to tell.
        EXPECT_TRUE (h.getImpl().takeStartupNotice().isEmpty());

        juce::ValueTree loaded;
        RepairReport repairs;
        ASSERT_TRUE (loadMappingFile (kept, loaded, repairs).wasOk());
        // Shows that the kept file holds the old edits and opens through the ordinary loading of
        // mapping files.
        EXPECT_EQ (CtlStore (loaded).getControlOfSlot (9, 1, 1).getProperty (Tags::name).toString(), "Old work");
    }
    Host next;
    EXPECT_TRUE (next.getImpl().takeStartupNotice().isEmpty());
    // Still one file after the second start: no further copy was made.
    EXPECT_EQ (kept.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.rivo").size(), 1);
}

TEST_F (HostFiles, DamagedOrTooDeepStatesGiveTheDefaults)
{
    const std::vector<std::pair<const char*, std::function<void()>>> cases {
        { "nested 50,000 deep", [] { Settings().storeDurably (Settings::stateKey.toString(), t4atest::deeplyNestedStore()); } },
        { "compressed data damaged", [] {
              juce::MemoryOutputStream bytes;
              // The mark of a compressed settings file, followed by bytes that are no compressed
              // stream. They come from a formula, so the damage is the same on each run.
              bytes.writeInt ((int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));
              for (int i = 0; i < 5000; ++i)
                  bytes.writeByte ((char) (i * 131 + 7));
              settingsFile().replaceWithData (bytes.getData(), bytes.getDataSize());
          } },
        { "a key without its value", [] {
              juce::MemoryOutputStream bytes;
              bytes.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
              // Announces one entry, but the file ends right after the five letters of its key: no
              // closing zero and no value follow, so a reader that trusts the count would run past
              // the end.
              bytes.writeInt (1);
              bytes.write ("state", 5);
              settingsFile().replaceWithData (bytes.getData(), bytes.getDataSize());
          } },
    };
    for (const auto& [what, write] : cases)
    {
        t4atest::resetProcessWideState();
        // The file is written directly here, without Settings, so its folder has to be there
        // first.
        settingsFile().getParentDirectory().createDirectory();
        write();
        Host h;
        EXPECT_TRUE (sameTree (h.getCurrentMap(), t4atest::defaultDocument())) << what;
    }
}

TEST_F (HostFiles, AStoredValueReadsBackWholeAndAFileCutShortReadsAsNothing)
{
    // A document, compressed as documents are; and a text that inflates to far more than
    // the room first given for what its file holds.
    const std::string texts[] { t4atest::defaultDocument().toXmlString().toStdString(), std::string (size_t { 8 } << 20, 'x') + "end" };
    settingsFile().getParentDirectory().createDirectory();
    for (const auto& text : texts)
    {
        ASSERT_TRUE (Settings().storeDurably (Settings::stateKey.toString(), text));
        juce::MemoryBlock whole;
        ASSERT_TRUE (settingsFile().loadFileAsData (whole));

        // Goes from the untouched file to half of it and then to one byte less. Even a single
        // missing byte must give nothing, since a shortened document could otherwise pass for the
        // stored one.
        for (const size_t kept : { whole.getSize(), whole.getSize() / 2, whole.getSize() - 1 })
        {
            SCOPED_TRACE (juce::String (text.size()) + " bytes in a file cut to " + juce::String (kept));
            settingsFile().replaceWithData (whole.getData(), kept);
            std::string read;
            Settings::OtherValues others;
            const bool found = Settings::readStoredValue (Settings::stateKey.toString(), read, settingsFile(), others);
            EXPECT_EQ (found, kept == whole.getSize());
            if (found)
                EXPECT_TRUE (read == text) << "read " << read.size() << " bytes of " << text.size();
        }
    }
}

// The start of a value is read from as little of the file as holds what is wanted: here,
// the value's text as far as "MARK".
TEST_F (HostFiles, TheStartOfAStoredValueIsReadWithoutInflatingTheRest)
{
    const auto state = Settings::stateKey.toString();
    std::minstd_rand random (7);
    // Lower-case letters throughout, so "MARK" cannot turn up by chance and stands just where it
    // is put.
    std::string letters (size_t { 3 } << 20, ' ');
    for (auto& c : letters)
        c = (char) ('a' + random() % 26); // about half as large compressed: a cut file loses text
    const std::string marked = "<head>MARK" + letters;
    const std::string markedLate = letters + "MARK<tail/>";
    // Writes through Settings itself; the values in before are handed over first, so that another
    // key is stored along with the state.
    const auto compressed = [state] (const std::string& value, Settings::OtherValues before = {}) {
        Settings settings;
        settings.keepOtherValues (std::move (before));
        return settings.storeDurably (state, value);
    };
    // Writes the uncompressed form by hand: the mark, the number of entries, then key and value
    // with a closing zero each, which is what the + 1 adds.
    const auto plain = [] (const std::vector<std::pair<std::string, std::string>>& entries) {
        juce::MemoryOutputStream bytes;
        bytes.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
        bytes.writeInt ((int) entries.size());
        for (const auto& [key, value] : entries)
        {
            bytes.write (key.c_str(), key.size() + 1);
            bytes.write (value.c_str(), value.size() + 1);
        }
        return settingsFile().replaceWithData (bytes.getData(), bytes.getDataSize());
    };
    // Keeps the given share of the file's first bytes; 0.5 leaves the first half.
    const auto cutTo = [] (double share) {
        juce::MemoryBlock whole;
        settingsFile().loadFileAsData (whole);
        return settingsFile().replaceWithData (whole.getData(), (size_t) ((double) whole.getSize() * share));
    };
    // The rows where another key holds "MARK" check that the search looks at the wanted key's
    // value and nowhere else.
    const struct
    {
        const char* what;
        std::function<bool()> write;
        const std::string* value; // what the start is the start of; null: nothing is found
        bool partOnly;            // the start is much shorter than the value
    } cases[] = {
        { "compressed, marked early", [&] { return compressed (marked); }, &marked, true },
        { "compressed, marked at the end", [&] { return compressed (markedLate); }, &markedLate, false },
        { "another key first, marked too", [&] { return compressed (markedLate, { { "other", "MARK" } }); }, &markedLate, false },
        { "not marked", [&] { return compressed (letters); }, nullptr, false },
        { "no such key", [&] { return plain ({ { "other", marked } }); }, nullptr, false },
        { "plain, after another key", [&] { return plain ({ { "other", "MARK" }, { "state", marked } }); }, &marked, false },
        { "cut short after the mark", [&] { return compressed (marked) && cutTo (0.5); }, &marked, true },
        { "cut short before the mark", [&] { return compressed (markedLate) && cutTo (0.5); }, nullptr, false },
        { "not a settings file", [] { return settingsFile().replaceWithText ("MARK"); }, nullptr, false },
        { "damaged compressed data", [&] { return compressed (marked) && settingsFile().replaceWithText ("CPRP" + juce::String::repeatedString ("MARK", 100)); }, nullptr, false },
    };
    settingsFile().getParentDirectory().createDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (c.write());
        // Filled beforehand, so a search that finds nothing is seen to empty it.
        std::string start = "left over";
        // Decides from the text read so far whether it already holds what is wanted; returning
        // true lets the reading stop there.
        const bool found = Settings::readStoredValueStart (state, settingsFile(), [] (std::string_view soFar) {
            return soFar.find ("MARK") != std::string_view::npos;
        }, start);
        EXPECT_EQ (found, c.value != nullptr);
        if (c.value == nullptr)
        {
            EXPECT_TRUE (start.empty());
            continue;
        }
        EXPECT_NE (start.find ("MARK"), std::string::npos);
        // Compares as much of the value as was returned, so the start may be of any length but
        // must match from the first character.
        EXPECT_EQ (c.value->compare (0, start.size(), start), 0) << "not the value's start";
        // For the 3 MB value this means less than some 786,000 characters, which a reading of the
        // whole could not meet.
        if (c.partOnly)
            EXPECT_LT (start.size(), c.value->size() / 4);
    }
}

TEST_F (HostFiles, MappingFilesNestedTooDeepAreRefusedAndChangeNothing)
{
    const auto deep = folder.file ("deep.rivo");
    ASSERT_TRUE (deep.replaceWithText (t4atest::deeplyNestedStore()));
    Host h;
    // An edit of its own, so that a failed load which fell back to the defaults would show in the
    // comparison.
    h.getCtlStore().getControlOfSlot (3, 1, 1).setProperty (Tags::name, "Keep me", nullptr);
    // Copied before the attempt, since getCurrentMap may hand out the living tree and would then
    // change with it.
    const auto before = h.getCurrentMap().createCopy();
    const auto result = h.openFile (deep);
    EXPECT_EQ (result.getErrorMessage(), juce::String (MappingFileText::cannotLoad) + ": its elements are nested deeper than "
                                             + juce::String (maxDocumentDepth));
    EXPECT_TRUE (sameTree (h.getCurrentMap(), before));
}
