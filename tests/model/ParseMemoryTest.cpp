// The XML parser's memory: blocks cut from regions of their own, each region given back
// to the system with the last block cut from it, and the parser using them.

#include "model/DocumentXml.h"
#include "model/ParseMemory.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace NsT4a;

TEST (ParseMemory, BlocksAreAlignedKeptApartAndGivenBackWithTheLastOfTheirRegion)
{
    if (! parseInRegionsOfItsOwn())
        GTEST_SKIP() << "the parser keeps the system's heap here";
    const auto before = parseRegionBytes();

    // Node pages of the parser's size and a few odd ones, one larger than a region.
    std::vector<std::size_t> sizes (300, 32 * 1024 - 40);
    for (std::size_t i = 0; i < sizes.size(); i += 7)
        sizes[i] = 1 + i * 131;
    sizes[150] = 9 * 1024 * 1024;

    std::vector<unsigned char*> blocks;
    std::size_t asked = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        auto* block = static_cast<unsigned char*> (allocateParseBlock (sizes[i]));
        ASSERT_NE (block, nullptr);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (block) % 16, 0u);
        std::memset (block, (int) (i & 0xff), sizes[i]);
        blocks.push_back (block);
        asked += sizes[i];
    }
    EXPECT_GE (parseRegionBytes() - before, asked);

    // No block overlaps another: each still holds its own byte.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_TRUE (std::all_of (blocks[i], blocks[i] + sizes[i], [i] (unsigned char b) { return b == (i & 0xff); })) << i;

    // Freed in any order, the regions stay while one block of theirs is left.
    std::vector<std::size_t> order (blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle (order.begin(), order.end(), std::mt19937 (7));
    for (std::size_t k = 0; k + 1 < order.size(); ++k)
        freeParseBlock (blocks[order[k]]);
    EXPECT_GT (parseRegionBytes(), before);
    freeParseBlock (blocks[order.back()]);
    EXPECT_EQ (parseRegionBytes(), before);
}

TEST (ParseMemory, TheParserTakesItsMemoryFromTheRegionsAndADroppedParseGivesItAllBack)
{
    if (! parseInRegionsOfItsOwn())
        GTEST_SKIP() << "the parser keeps the system's heap here";
    const auto before = parseRegionBytes();
    {
        pugi::xml_document parsed;
        ASSERT_TRUE (parsed.load_string ("<A><B x=\"1\"/><B x=\"2\"/></A>"));
        EXPECT_GT (parseRegionBytes(), before);
    }
    EXPECT_EQ (parseRegionBytes(), before);

    std::string text = "<DOC>";
    for (int i = 0; i < 20000; ++i)
        text += "<C id=\"" + std::to_string (i) + "\" name=\"control\"/>";
    text += "</DOC>";
    juce::ValueTree tree;
    ASSERT_TRUE (parseDocumentXml (text, "DOC", tree));
    EXPECT_EQ (tree.getNumChildren(), 20000);
    EXPECT_EQ (parseRegionBytes(), before);
}
