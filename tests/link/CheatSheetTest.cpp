// The printable sheet: its layout (the texts at their places) and the PNG and PDF drawn from it.

#include "link/CheatSheet.h"
#include "link/CheatSheetRender.h"
#include "model/SurfaceLayout.h"
#include "model/UnitModels.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#if T4A_HAVE_CAIRO
 #include <cairo.h>
#endif
#include <gtest/gtest.h>

#include <memory>

using namespace NsT4a;

namespace
{
const juce::Time sheetDate (2026, 11, 13, 9, 30); // 13 December 2026

class CheatSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        store = t4atest::defaultDocumentCopy();
        // Slot 1 runs Cubase on every unit, as choosing it in the editor leaves it.
        for (int unit = 1; unit <= MyConf::numModels; ++unit)
            store.getSlot (1, unit).setProperty (Tags::current, CtlMode::cubase, nullptr);
    }

    CheatSheet layout (int unit = 1, int slot = 1, int mode = 0)
    {
        CheatSheet sheet;
        const auto result = layoutCheatSheet (store.getState(), unit, slot, sheetDate, sheet, mode);
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        return sheet;
    }

    /** The texts of a control of one kind. */
    static juce::StringArray textsOf (const CheatSheet& sheet, int cid, CheatSheet::TextKind kind)
    {
        juce::StringArray found;
        for (const auto* t : sheet.textsOf (cid))
            if (t->kind == kind)
                found.add (t->text);
        return found;
    }

    static const CheatSheet::Text& pictureText (const CheatSheet& sheet, int cid)
    {
        for (const auto* t : sheet.textsOf (cid))
            if (t->kind == CheatSheet::TextKind::control)
                return *t;
        static const CheatSheet::Text none;
        ADD_FAILURE() << "no text on the picture for cid " << cid;
        return none;
    }

    CtlStore store { juce::ValueTree (Tags::store) };
};

#if T4A_HAVE_CAIRO
/** A PNG read back, for probing its pixels. */
struct Png
{
    explicit Png (const juce::File& file)
        : surface (cairo_image_surface_create_from_png (file.getFullPathName().toRawUTF8()), cairo_surface_destroy) {}

    bool ok() const { return cairo_surface_status (surface.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width (surface.get()); }
    int height() const { return cairo_image_surface_get_height (surface.get()); }

    /** The darkest of a pixel's three channels. */
    int level (int x, int y) const
    {
        const auto* row = cairo_image_surface_get_data (surface.get()) + y * cairo_image_surface_get_stride (surface.get());
        const auto pixel = reinterpret_cast<const std::uint32_t*> (row)[x];
        return juce::jmin ((int) (pixel >> 16) & 0xFF, (int) (pixel >> 8) & 0xFF, (int) pixel & 0xFF);
    }

    /** Pixels darker than mid grey inside an area of the page (in points). */
    int darkPixels (const CheatSheet::Area& a) const
    {
        const double k = sheetPixelWidth / (double) CheatSheet::pageWidth;
        int dark = 0;
        for (int y = (int) std::ceil (a.y * k); y < (int) ((a.y + a.h) * k); ++y)
            for (int x = (int) std::ceil (a.x * k); x < (int) ((a.x + a.w) * k); ++x)
                dark += level (x, y) < 128 ? 1 : 0;
        return dark;
    }

    std::unique_ptr<cairo_surface_t, decltype (&cairo_surface_destroy)> surface;
};

CheatSheet::Area inner (const CheatSheet::Area& a) { return { a.x + 2, a.y + 2, a.w - 4, a.h - 4 }; }
#endif
} // namespace

TEST_F (CheatSheetTest, FactoryCubaseSlotWritesEachFunctionAtItsPlace)
{
    const auto sheet = layout();
    EXPECT_EQ (sheet.title, "T4-A, slot 1, Cubase, 2026-12-13");

    using K = CheatSheet::TextKind;
    struct Case { int cid; const char* shown; };
    for (const auto& c : { Case { 99, "REC 1" }, Case { 106, "REC 8" }, Case { 165, "SOLO1" }, Case { 188, "SEL 8" },
                           Case { 116, "CC 16" }, Case { 189, "MON 1" }, Case { 136, "PB 1" }, Case { 127, "Touch 1" },
                           Case { 126, "User B" } })
        EXPECT_EQ (textsOf (sheet, c.cid, K::control), juce::StringArray (c.shown)) << c.cid;

    // The controls stand where the editor has them: rows of channel buttons left to right,
    // the knobs over the channel block over the faders.
    const auto& rec1 = pictureText (sheet, 99);
    EXPECT_LT (rec1.area.x, pictureText (sheet, 106).area.x);
    EXPECT_NEAR (rec1.area.y, pictureText (sheet, 106).area.y, 0.01);
    EXPECT_LT (pictureText (sheet, 116).area.y, rec1.area.y);
    EXPECT_LT (rec1.area.y, pictureText (sheet, 165).area.y);
    EXPECT_LT (pictureText (sheet, 188).area.y, pictureText (sheet, 136).area.y);

    // The knob layers are listed, each knob with its push button; the master fader too.
    EXPECT_EQ (textsOf (sheet, 116, K::listEntry), juce::StringArray ("CC 16"));
    EXPECT_EQ (textsOf (sheet, 213, K::listEntry), juce::StringArray ("CC 16"));
    EXPECT_EQ (textsOf (sheet, 237, K::listEntry), juce::StringArray ("MON 1"));
    EXPECT_EQ (textsOf (sheet, 144, K::listEntry).size(), 1);

    // Every LCD button: its two display lines of eight, inside its box, the first above.
    ASSERT_EQ (sheet.lcdAreas.size(), (size_t) numLcdButtons);
    for (int cid = 1; cid <= numLcdButtons; ++cid)
    {
        const auto lines = sheet.textsOf (cid);
        ASSERT_EQ (lines.size(), 2u) << cid;
        const auto& box = sheet.lcdAreas[(size_t) cid - 1];
        for (const auto* line : lines)
        {
            EXPECT_EQ (line->kind, K::lcdLine);
            EXPECT_EQ (line->text.length(), 8) << cid;
            EXPECT_TRUE (box.contains (line->area.x, line->area.y) && box.contains (line->area.x + line->area.w - 0.01f, line->area.y + line->area.h - 0.01f)) << cid;
        }
        EXPECT_LT (lines[0]->area.y, lines[1]->area.y);
    }
    struct Lcd { int cid; const char* first; const char* second; };
    for (const auto& c : { Lcd { 1, "  Pan   ", "        " }, Lcd { 4, "  Dyn/  ", " Fx/Aux " }, Lcd { 56, "  Snap  ", " On/Off " } })
        EXPECT_EQ (textsOf (sheet, c.cid, K::lcdLine), juce::StringArray (c.first, c.second)) << c.cid;
}

TEST_F (CheatSheetTest, ShowsWhatTheUnitWouldShow)
{
    // A locked column shows the locking button's mapping; a name the display cannot show
    // shows as the unit shows it.
    store.getControlOfSlot (2, 1, 1).setProperty (Tags::lockedBy, 18, nullptr);
    store.getControlOfSlot (45, 1, 1).setProperty (Tags::name, juce::String::fromUTF8 ("Caf\xc3\xa9"), nullptr);
    auto sheet = layout();
    EXPECT_EQ (textsOf (sheet, 2, CheatSheet::TextKind::lcdLine), textsOf (sheet, 18, CheatSheet::TextKind::lcdLine));
    EXPECT_NE (textsOf (sheet, 2, CheatSheet::TextKind::lcdLine), textsOf (layout (1, 1, CtlMode::bitwig), 2, CheatSheet::TextKind::lcdLine));
    EXPECT_EQ (textsOf (sheet, 45, CheatSheet::TextKind::lcdLine)[0], "  Caf?  ");

    // Another slot and its own DAW; another DAW asked for.
    store.getSlot (3, 1).setProperty (Tags::current, CtlMode::reaper, nullptr);
    EXPECT_EQ (layout (1, 3).title, "T4-A, slot 3, Reaper, 2026-12-13");
    EXPECT_EQ (layout (1, 1, CtlMode::proTools).title, "T4-A, slot 1, Pro tools, 2026-12-13");
    EXPECT_EQ (textsOf (layout (1, 1, CtlMode::proTools), 116, CheatSheet::TextKind::control), juce::StringArray ("Pan 1"));

    // An extender has no LCD buttons.
    sheet = layout (3);
    EXPECT_EQ (sheet.title, "T4-B2, slot 1, Cubase, 2026-12-13");
    EXPECT_TRUE (sheet.lcdAreas.empty());
    EXPECT_TRUE (sheet.textsOf (1).empty());
    EXPECT_FALSE (sheet.textsOf (99).empty());
}

TEST_F (CheatSheetTest, RefusesWhatItCannotPrint)
{
    struct Case { int unit, slot; const char* reason; };
    for (const auto& c : { Case { 0, 1, "no unit 0 (units are 1..8)" }, Case { 9, 1, "no unit 9 (units are 1..8)" },
                           Case { 1, 4, "no slot 4 (slots are 1..3)" }, Case { 1, 2, "slot 2 of T4-A has no DAW" } })
    {
        CheatSheet sheet;
        EXPECT_EQ (layoutCheatSheet (store.getState(), c.unit, c.slot, sheetDate, sheet).getErrorMessage(), c.reason);
    }
}

#if T4A_HAVE_CAIRO
TEST_F (CheatSheetTest, PngIsA4At300DpiWithDarkTextInItsBoxes)
{
    const t4atest::TempFolder folder;
    const auto file = folder.file ("sheet.png");
    store.getControlOfSlot (46, 1, 1).setProperty (Tags::name, "WWWWWWWW", nullptr);
    const auto sheet = layout();
    ASSERT_TRUE (writeCheatSheet (sheet, file).wasOk());

    const Png png (file);
    ASSERT_TRUE (png.ok());
    EXPECT_EQ (png.width(), 2480);
    EXPECT_EQ (png.height(), 3508);

    // White margins all round.
    const float m = 20.0f, w = CheatSheet::pageWidth, h = CheatSheet::pageHeight;
    for (const CheatSheet::Area margin : { CheatSheet::Area { 0, 0, w, m }, CheatSheet::Area { 0, 0, m, h },
                                           CheatSheet::Area { w - m, 0, m, h }, CheatSheet::Area { 0, h - m, w, m } })
        EXPECT_EQ (png.darkPixels (margin), 0);

    // Dark text inside the boxes of LCD buttons with a text, none inside one without.
    const auto& lcd = sheet.lcdAreas;
    EXPECT_GT (png.darkPixels (inner (lcd[0])), 150);  // "Pan"
    EXPECT_GT (png.darkPixels (inner (lcd[45])), 600); // the name just given
    EXPECT_EQ (png.darkPixels (inner (lcd[44])), 0);   // nothing in the factory Cubase slot
    // The title and a channel button.
    EXPECT_GT (png.darkPixels ({ 28, 22, 200, 24 }), 1000);
    EXPECT_GT (png.darkPixels (inner (pictureText (sheet, 99).area)), 100);
}

TEST_F (CheatSheetTest, PdfIsOneA4PageAndOtherFormatsAreRefused)
{
    const t4atest::TempFolder folder;
    const auto sheet = layout();
    const auto pdf = folder.file ("sheet.pdf");
    ASSERT_TRUE (writeCheatSheet (sheet, pdf).wasOk());
    juce::MemoryBlock bytes;
    ASSERT_TRUE (pdf.loadFileAsData (bytes));
    const std::string text ((const char*) bytes.getData(), bytes.getSize()); // binary streams inside
    EXPECT_EQ (text.rfind ("%PDF-", 0), 0u);
    EXPECT_NE (text.find ("/Type /Page "), std::string::npos);
    EXPECT_NE (text.find ("/Count 1\n"), std::string::npos);
    EXPECT_NE (text.find ("/MediaBox [ 0 0 595.27"), std::string::npos);

    const auto jpeg = folder.file ("sheet.jpg");
    EXPECT_EQ (writeCheatSheet (sheet, jpeg).getErrorMessage(), "the sheet is written as .png or .pdf, not \".jpg\": " + jpeg.getFullPathName());
    EXPECT_FALSE (jpeg.exists());
    const auto nowhere = folder.file ("missing/sheet.png");
    EXPECT_TRUE (writeCheatSheet (sheet, nowhere).getErrorMessage().startsWith ("no such folder: "));
}
#else
// A build without the drawing library says so and writes nothing, rather than report success.
TEST_F (CheatSheetTest, ABuildThatCannotDrawTheSheetSaysSo)
{
    const t4atest::TempFolder folder;
    const auto sheet = layout();
    for (const auto* name : { "sheet.png", "sheet.pdf" })
    {
        const auto file = folder.file (name);
        const auto result = writeCheatSheet (sheet, file);
        EXPECT_TRUE (result.getErrorMessage().contains ("cannot draw the printable sheet")) << result.getErrorMessage();
        EXPECT_FALSE (file.exists());
    }
}
#endif
